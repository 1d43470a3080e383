#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Quillory {

// Lets a drag that starts on the play area slide the camera sideways, with a fling that
// slows down, between two x limits. It does nothing until activated.
class ScrollCamera : public engine::Component {
public:
    float maxX = 9999;
    float minX = -9999;
    bool is_active = false;
    bool isDragging = false;
    engine::Vec2 mouseInitPosSceen;
    engine::Vec2 dragVelocity;

    // Sets the limits, switches it on and listens on "onGesture".
    void activate(float min, float max);

protected:
    void awake() override;
    void update() override;
};

}  // namespace Quillory
