#pragma once
#include "engine/core/Component.h"

namespace Quillory {

// The in-app review on whichever store the device has. On "REVIEW_MOBILE_MANAGER".
class ReviewMobileManager : public engine::Component {
public:
    static engine::Ref<ReviewMobileManager> getInstance();
    // Asks the iOS manager, then starts the Android manager's review.
    void showReview();

private:
    static inline engine::Ref<ReviewMobileManager> instance_;
};

}  // namespace Quillory
