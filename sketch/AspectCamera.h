#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Brakken {

// Fits the sketch area to the screen's safe area: the whole width stays visible, and a screen
// wider than the sketch gets bars at the sides, painted by a second camera behind the main one.
class AspectCamera : public engine::Component {
public:
    // The component on the main camera's object, added there on first use.
    static engine::Ref<AspectCamera> getInstance();

    // The sketch's design shape; creates a bar camera and fits the viewport at once.
    void init(float x, float y);
    void setBackgroundColor(engine::Color c);
    void CreateBackgroundCamera(engine::Color backgroundColor);
    void UpdateScreenRate();

    engine::Vec2 aspect{9, 16};
    engine::Ref<engine::GameObject> backgroundCameraObject;

protected:
    void update() override;

private:
    static inline engine::Ref<AspectCamera> instance;
};

}  // namespace Brakken
