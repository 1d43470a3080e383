#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

// One change of input, already in screen pixels (origin bottom-left): what the window's events
// become, and what the test harness sends in their place.
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, PointerMove, Wheel, TouchDown, TouchMove, TouchUp, TouchCancel, FileDrop, Text, Composition };
    Kind kind = Kind::PointerMove;
    int code = 0;       // key code (mouse buttons are keys from 323 on) or finger id
    Vec2 position;      // pointer or finger position
    Vec2 wheel;         // scroll steps, y up
    std::string text;   // a dropped file's path; typed text, or the text being composed, in UTF-8
};

}  // namespace engine
