#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// What the player does this frame: the mouse, touches and keys. Positions are screen pixels
// with the origin bottom-left, the space of Camera::screenToWorldPoint. "Down" and "up" are
// true only in the frame of the change; a press and release within one frame are seen in two
// frames, so no tap is lost.
class Input {
public:
    static Vec3 mousePosition();
    // Buttons: 0 primary, 1 secondary, 2 middle.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vec2 mouseScrollDelta();

    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    static bool getKey(int code) { return getKey(KeyCode(code)); }
    static bool getKeyDown(int code) { return getKeyDown(KeyCode(code)); }
    static bool getKeyUp(int code) { return getKeyUp(KeyCode(code)); }
    // True for the first caller in a frame that the key went down in; false for later callers.
    static bool takeKeyDown(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // The keys that went down (up) this frame, in ascending key code.
    static std::vector<KeyCode> keysDown();
    static std::vector<KeyCode> keysUp();

    static bool touchSupported();
    static int touchCount();
    // The touch at `index` (0 is the first finger down); a default touch when out of range.
    static Touch getTouch(int index);
};

}  // namespace engine
