/*
 * Provides the instance on which ReviewMobileManager calls showReview, an empty method in this
 * build.
 */
#include "services/ReviewIOSManager.h"

#include "foundation/Singletons.h"

namespace Quillory {

engine::Ref<ReviewIOSManager> ReviewIOSManager::getInstance() {
    return Plover::namedInstance<ReviewIOSManager>(instance_, "REVIEW_IOS_MANAGER", false);
}

}  // namespace Quillory
