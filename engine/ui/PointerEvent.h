#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class GameObject;

// One pointer's state as the event system hands it to widgets. Positions are screen pixels
// with the origin bottom-left.
struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // since the last event of this press
    const Camera* camera = nullptr;  // the camera of the canvas that was hit
    Ref<GameObject> pressed;         // the object that took the press, if any
    bool dragging = false;
};

}  // namespace engine
