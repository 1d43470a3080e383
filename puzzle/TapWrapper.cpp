#include "puzzle/TapWrapper.h"

#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;

namespace Quillory {

bool TapWrapper::isTouchSupported() { return Input::touchSupported(); }

namespace {
// A finger down takes the pointer; otherwise the mouse plays, on a touch screen too (a
// laptop with a touch panel still has its mouse and touchpad).
bool fingerDown() { return Input::touchCount() > 0; }
}  // namespace

engine::Vec3 TapWrapper::getMousePosition() {
    if (fingerDown()) {
        engine::Vec2 p = Input::getTouch(0).position;
        return {p.x, p.y, 0};
    }
    engine::Vec3 m = Input::mousePosition();
    return {m.x, m.y, 0};
}

bool TapWrapper::isPhaze(TouchPhase phase) {
    if (fingerDown()) return Input::getTouch(0).phase == phase;
    switch (phase) {
        case TouchPhase::Began: return Input::getMouseButtonDown(0);
        case TouchPhase::Moved: return Input::getMouseButton(0);
        case TouchPhase::Ended: return Input::getMouseButtonUp(0);
        case TouchPhase::Stationary:
        case TouchPhase::Canceled: return false;
    }
    return false;
}

bool TapWrapper::getMouseButton() {
    return isPhaze(TouchPhase::Began) || isPhaze(TouchPhase::Stationary) || isPhaze(TouchPhase::Moved);
}

bool TapWrapper::getMouseButtonDown() { return isPhaze(TouchPhase::Began); }

bool TapWrapper::getMouseButtonUp() { return isPhaze(TouchPhase::Ended); }

int TapWrapper::getFingerCount() {
    if (fingerDown()) return Input::touchCount();
    return Input::getMouseButton(0) ? 1 : 0;
}

}  // namespace Quillory
