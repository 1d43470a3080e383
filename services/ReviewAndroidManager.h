#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class StoreReview;
}

namespace Quillory {

// The store's in-app review flow; every outcome is only logged. On "REVIEW_ANDROID_MANAGER",
// dying with its scene.
class ReviewAndroidManager : public engine::Component {
public:
    static engine::Ref<ReviewAndroidManager> getInstance();

    std::shared_ptr<engine::StoreReview> reviewManager;

    void init();
    void showReview();
    engine::Routine review();

private:
    static inline engine::Ref<ReviewAndroidManager> instance_;
};

}  // namespace Quillory
