#pragma once
#include "engine/core/Component.h"

namespace Quillory {

// The iOS review request; this build has none. On "REVIEW_IOS_MANAGER".
class ReviewIOSManager : public engine::Component {
public:
    static engine::Ref<ReviewIOSManager> getInstance();
    void showReview() {}

private:
    static inline engine::Ref<ReviewIOSManager> instance_;
};

}  // namespace Quillory
