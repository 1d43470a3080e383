#include "puzzle/TapWrapper.h"

#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;

namespace Quillory {

bool TapWrapper::isTouchSupported() { return Input::touchSupported(); }

engine::Vec3 TapWrapper::getMousePosition() {
    if (isTouchSupported() && Input::touchCount() > 0) {
        engine::Vec2 p = Input::getTouch(0).position;
        return {p.x, p.y, 0};
    }
    engine::Vec3 m = Input::mousePosition();
    return {m.x, m.y, 0};
}

bool TapWrapper::isPhaze(TouchPhase phase) {
    if (isTouchSupported()) {
        if (Input::touchCount() == 0) return false;
        return Input::getTouch(0).phase == phase;
    }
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
    if (isTouchSupported()) return Input::touchCount();
    return Input::getMouseButton(0) ? 1 : 0;
}

}  // namespace Quillory
