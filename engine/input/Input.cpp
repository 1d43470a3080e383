/*
 * Answers the game's input questions from the current InputSystem. The getters read the state its
 * last beginFrame built, so their answers hold until the next one; takeKeyDown also marks the key
 * as taken there. With no InputSystem, a query gives a neutral answer: false, zero, an empty list
 * or a default touch.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputSystem* sys() { return InputSystem::current(); }
// Mouse buttons share the key code space, so held, wentDown and wentUp serve them too: button 2
// becomes the code two above Mouse0.
int mouseCode(int button) { return int(KeyCode::Mouse0) + button; }
}  // namespace

Vec3 Input::mousePosition() { return sys() ? Vec3(sys()->mousePosition()) : Vec3{}; }
bool Input::getMouseButton(int b) { return sys() && sys()->held(mouseCode(b)); }
bool Input::getMouseButtonDown(int b) { return sys() && sys()->wentDown(mouseCode(b)); }
bool Input::getMouseButtonUp(int b) { return sys() && sys()->wentUp(mouseCode(b)); }
Vec2 Input::mouseScrollDelta() { return sys() ? sys()->wheel() : Vec2{}; }

bool Input::getKey(KeyCode k) { return sys() && sys()->held(int(k)); }
bool Input::getKeyDown(KeyCode k) { return sys() && sys()->wentDown(int(k)); }
bool Input::getKeyUp(KeyCode k) { return sys() && sys()->wentUp(int(k)); }
bool Input::takeKeyDown(KeyCode k) { return sys() && sys()->takeDown(int(k)); }
bool Input::anyKey() { return sys() && sys()->anyHeld(); }
bool Input::anyKeyDown() { return sys() && !sys()->downCodes().empty(); }

std::vector<KeyCode> Input::keysDown() {
    std::vector<KeyCode> out;
    if (sys())
        for (int c : sys()->downCodes()) out.push_back(KeyCode(c));
    return out;
}

std::vector<KeyCode> Input::keysUp() {
    std::vector<KeyCode> out;
    if (sys())
        for (int c : sys()->upCodes()) out.push_back(KeyCode(c));
    return out;
}

bool Input::touchSupported() { return sys() && sys()->touchSupported(); }
int Input::touchCount() { return sys() ? int(sys()->touches().size()) : 0; }

Touch Input::getTouch(int index) {
    // The negative test comes before the cast, which would turn -1 into a huge size_t.
    if (!sys() || index < 0 || size_t(index) >= sys()->touches().size()) return {};
    return sys()->touches()[size_t(index)];
}

}  // namespace engine
