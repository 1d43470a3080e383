/*
 * Runs the store review as a routine in two steps, request and then launch, looking once a frame
 * whether each is done. The launch needs the request's result, so a request that ends in an error
 * stops the routine there.
 */
#include "services/ReviewAndroidManager.h"

#include "engine/core/Log.h"
#include "engine/platform/StoreReview.h"
#include "foundation/Singletons.h"

namespace Quillory {

using engine::StoreReview;

engine::Ref<ReviewAndroidManager> ReviewAndroidManager::getInstance() {
    // init is handed over here because it creates reviewManager; without that object review() ends
    // before its first log line.
    return Plover::namedInstance<ReviewAndroidManager>(instance_, "REVIEW_ANDROID_MANAGER", false, &ReviewAndroidManager::init);
}

void ReviewAndroidManager::init() { reviewManager = std::make_shared<StoreReview>(); }

void ReviewAndroidManager::showReview() { startRoutine(review()); }

engine::Routine ReviewAndroidManager::review() {
    if (!reviewManager) co_return;
    Log::log("REVIEW START " + reviewManager->description());
    // Held by the routine across frames, so the request can be asked again each frame until it is
    // done.
    auto request = reviewManager->requestReviewFlow();
    while (!request->isDone) co_await engine::nextFrame();
    Log::log(std::string("REVIEW REQUEST ") + StoreReview::name(request->error));
    if (request->error != StoreReview::ErrorCode::NoError) co_return;
    auto launch = reviewManager->launchReviewFlow(request->result);
    Log::log(std::string("REVIEW LAUNCH ") + StoreReview::name(launch->error));
    while (!launch->isDone) co_await engine::nextFrame();
    if (launch->error == StoreReview::ErrorCode::NoError) Log::log("REVIEW FINISH");
}

}  // namespace Quillory
