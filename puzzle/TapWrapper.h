#pragma once
#include "engine/core/Math.h"
#include "engine/input/TouchPhase.h"

namespace Quillory {

// One face for the finger and the mouse: whether the primary pointer is held and where it
// is. While a finger is down the first touch counts; otherwise the left mouse button stands
// in for it, on any computer.
class TapWrapper {
public:
    // Screen position (pixels, origin bottom-left) of the first touch while a finger is down,
    // else of the mouse.
    static engine::Vec3 getMousePosition();
    // Whether the primary pointer is in `phase` this frame. The mouse knows only began (went
    // down this frame), moved (is down) and ended (went up this frame).
    static bool isPhaze(engine::TouchPhase phase);
    // Held: began, stationary or moved.
    static bool getMouseButton();
    static bool getMouseButtonDown();
    static bool getMouseButtonUp();
    // Fingers down, or 1 / 0 for the left mouse button.
    static int getFingerCount();
    static bool isTouchSupported();
};

}  // namespace Quillory
