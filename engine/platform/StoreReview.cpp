/*
 * Answers both review calls at once with an operation that is already done and carries an error,
 * so a routine polling it never waits. No operation made here has a result.
 */
#include "engine/platform/StoreReview.h"

#include "engine/platform/Device.h"

namespace engine {

const char* StoreReview::name(ErrorCode code) {
    switch (code) {
        case ErrorCode::NoError: return "NoError";
        case ErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case ErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
        case ErrorCode::NoFlowRequested: return "NoFlowRequested";
        case ErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn about
    // an enumerator left out.
    return "ErrorUnknown";
}

std::string StoreReview::description() const { return "StoreReview(" + Device::platformName() + ", no store)"; }

std::shared_ptr<StoreReview::Operation> StoreReview::requestReviewFlow() {
    auto op = std::make_shared<Operation>();
    op->isDone = true;
    op->error = ErrorCode::PlayStoreNotFound;
    return op;
}

std::shared_ptr<StoreReview::Operation> StoreReview::launchReviewFlow(const std::shared_ptr<ReviewInfo>& info) {
    auto op = std::make_shared<Operation>();
    op->isDone = true;
    // Passing on the null result of requestReviewFlow() therefore gives NoFlowRequested.
    op->error = info ? ErrorCode::ErrorLaunchingFlow : ErrorCode::NoFlowRequested;
    return op;
}

}  // namespace engine
