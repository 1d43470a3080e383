#pragma once
#include "engine/core/Math.h"
#include "engine/input/TouchPhase.h"

namespace engine {

// One finger on the screen this frame, in screen pixels with the origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
