#pragma once
#include <deque>
#include <vector>

#include "engine/core/Component.h"

namespace Brakken {

// Keeps the scene objects that drawing calls use. A frame hands every object back with
// reset(); the next frame takes them again from the front in the same order, so the n-th call
// of a frame reuses the object of the n-th call of the last one. Objects are never destroyed
// here; they go with the scene.
class Pooler : public engine::Component {
public:
    static engine::Ref<Pooler> getInstance();

    engine::Ref<engine::GameObject> getSpriteObject();
    engine::Ref<engine::GameObject> getCanvasObject();
    void reset();

    const std::vector<engine::Ref<engine::GameObject>>& spriteObjects() const { return spriteObjects_; }
    const std::vector<engine::Ref<engine::GameObject>>& canvasObjects() const { return canvasObjects_; }
    size_t pooledSpriteCount() const { return pooledSpriteObjects_.size(); }
    size_t pooledCanvasCount() const { return pooledCanvasObjects_.size(); }
    // Objects made from the templates so far (the pool's size).
    size_t madeCount() const { return made_; }

private:
    engine::Ref<engine::GameObject> makeSpriteObject();
    engine::Ref<engine::GameObject> makeCanvasObject();
    engine::Ref<engine::GameObject> make(const char* templatePath, const char* name);
    static engine::Ref<engine::GameObject> take(std::deque<engine::Ref<engine::GameObject>>& pooled,
                                                std::vector<engine::Ref<engine::GameObject>>& out);

    std::vector<engine::Ref<engine::GameObject>> spriteObjects_, canvasObjects_;
    std::deque<engine::Ref<engine::GameObject>> pooledSpriteObjects_, pooledCanvasObjects_;
    size_t made_ = 0;
    static inline engine::Ref<Pooler> instance_;
};

}  // namespace Brakken
