/*
 * Passes one review request to both store managers without a platform check. The iOS showReview is
 * empty, so the Android routine is what does the work.
 */
#include "services/ReviewMobileManager.h"

#include "foundation/Singletons.h"
#include "services/ReviewAndroidManager.h"
#include "services/ReviewIOSManager.h"

namespace Quillory {

engine::Ref<ReviewMobileManager> ReviewMobileManager::getInstance() {
    return Plover::namedInstance<ReviewMobileManager>(instance_, "REVIEW_MOBILE_MANAGER", false);
}

void ReviewMobileManager::showReview() {
    ReviewIOSManager::getInstance()->showReview();
    ReviewAndroidManager::getInstance()->showReview();
}

}  // namespace Quillory
