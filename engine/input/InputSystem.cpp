/*
 * Translates SDL events into InputEvents, queues them, and once a frame turns the queue into the
 * key, pointer, wheel and touch state that the getters read. handleSdlEvent and post leave that
 * state alone; it changes when beginFrame clears the last frame's changes and feeds the queue to
 * apply. When apply refuses an event, the drain stops, and that event and all behind it wait for
 * the next frame, which keeps their order.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
InputSystem* currentInput = nullptr;

// Gives the engine's key code for an SDL key, or 0 for a key without one, which handleSdlEvent
// drops. Printable ASCII keeps its own value, and the other keys are mapped by range or one by
// one.
int keyCodeOf(SDL_Keycode sym) {
    // Capitals fold to small letters, so 'A' (65) and 'a' (97) both give 97 and a letter has a
    // single code.
    if (sym >= 'A' && sym <= 'Z') return sym - 'A' + 'a';
    if (sym == SDLK_RETURN || sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE || sym == SDLK_TAB || sym == SDLK_DELETE) return sym;
    if (sym >= 32 && sym <= 126) return sym;
    // Both sides number these keys in one run, so F3 is F1 + 2. The order in KeyCode must stay as
    // it is for this to hold.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return int(KeyCode::F1) + (sym - SDLK_F1);
    // SDL puts keypad 0 after 9, not before 1, so Keypad0 has its own case below.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return int(KeyCode::Keypad1) + (sym - SDLK_KP_1);
    switch (sym) {
        case SDLK_UP: return int(KeyCode::UpArrow);
        case SDLK_DOWN: return int(KeyCode::DownArrow);
        case SDLK_RIGHT: return int(KeyCode::RightArrow);
        case SDLK_LEFT: return int(KeyCode::LeftArrow);
        case SDLK_INSERT: return int(KeyCode::Insert);
        case SDLK_HOME: return int(KeyCode::Home);
        case SDLK_END: return int(KeyCode::End);
        case SDLK_PAGEUP: return int(KeyCode::PageUp);
        case SDLK_PAGEDOWN: return int(KeyCode::PageDown);
        case SDLK_KP_0: return int(KeyCode::Keypad0);
        case SDLK_KP_PERIOD: return int(KeyCode::KeypadPeriod);
        case SDLK_KP_DIVIDE: return int(KeyCode::KeypadDivide);
        case SDLK_KP_MULTIPLY: return int(KeyCode::KeypadMultiply);
        case SDLK_KP_MINUS: return int(KeyCode::KeypadMinus);
        case SDLK_KP_PLUS: return int(KeyCode::KeypadPlus);
        case SDLK_KP_ENTER: return int(KeyCode::KeypadEnter);
        case SDLK_KP_EQUALS: return int(KeyCode::KeypadEquals);
        case SDLK_RSHIFT: return int(KeyCode::RightShift);
        case SDLK_LSHIFT: return int(KeyCode::LeftShift);
        case SDLK_RCTRL: return int(KeyCode::RightControl);
        case SDLK_LCTRL: return int(KeyCode::LeftControl);
        case SDLK_RALT: return int(KeyCode::RightAlt);
        case SDLK_LALT: return int(KeyCode::LeftAlt);
        default: return 0;
    }
}

// SDL counts left, middle, right, while Mouse1 is the right button and Mouse2 the middle one, so
// adding the number to Mouse0 would swap them. Other buttons give 0 and are dropped.
int mouseButtonCode(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return int(KeyCode::Mouse0);
        case SDL_BUTTON_RIGHT: return int(KeyCode::Mouse1);
        case SDL_BUTTON_MIDDLE: return int(KeyCode::Mouse2);
        default: return 0;
    }
}

// Window points (origin top-left) to drawing pixels (origin bottom-left).
Vec2 fromWindowPoint(float x, float y) {
    // At 2 pixels per point on a screen 1000 pixels high, the window point (10, 20) becomes (20,
    // 960). Without a device, points count as pixels.
    RenderDevice* d = RenderDevice::current();
    Vec2 scale = d ? d->pixelsPerPoint() : Vec2{1, 1};
    return {x * scale.x, float(Screen::height()) - y * scale.y};
}
}  // namespace

InputSystem::InputSystem() {
    currentInput = this;
    World::get().addSystem(this);
}

InputSystem::~InputSystem() {
    World::get().removeSystem(this);
    // A newer instance may have taken the slot since; only the registered one clears it.
    if (currentInput == this) currentInput = nullptr;
}

InputSystem* InputSystem::current() { return currentInput; }

bool InputSystem::touchSupported() const {
    // A value given to setTouchSupported wins. Otherwise SDL is asked, and only while its video
    // part is running.
    if (touchSupported_) return *touchSupported_;
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0;
}

void InputSystem::post(const InputEvent& e) { queue_.push_back(e); }

// Finds the small id kept for an SDL finger. Only a landing finger may get a new one; for an
// unknown finger that moves or lifts the result is -1, and the caller drops the event.
int InputSystem::fingerFor(int64_t sdlFinger, bool create) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id not in use, as fingers are numbered on phones.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; })) ++id;
    // With ids 0 and 2 in use, the search above settles on 1.
    fingers_[sdlFinger] = id;
    return id;
}

void InputSystem::setCapture(std::function<bool()> pointer, std::function<bool()> keyboard) {
    pointerCaptured_ = std::move(pointer);
    keyboardCaptured_ = std::move(keyboard);
}

void InputSystem::handleSdlEvent(const SDL_Event& e) {
    const bool pointerTaken = pointerCaptured_ && pointerCaptured_();
    // Only presses are held back here; motion and the wheel still pass. A finger whose landing is
    // withheld gets no id, so its later motion and lift are dropped as well.
    if (pointerTaken && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN)) return;
    if (e.type == SDL_KEYDOWN && keyboardCaptured_ && keyboardCaptured_()) return;
    InputEvent ev;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            ev.kind = InputEvent::Kind::PointerMove;
            ev.position = fromWindowPoint(float(e.motion.x), float(e.motion.y));
            post(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ev.code = mouseButtonCode(e.button.button);
            if (!ev.code) break;
            // The press happens where the button is; move there first.
            post({InputEvent::Kind::PointerMove, 0, fromWindowPoint(float(e.button.x), float(e.button.y)), {}});
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            post(ev);
            break;
        case SDL_MOUSEWHEEL:
            ev.kind = InputEvent::Kind::Wheel;
            ev.wheel = {e.wheel.preciseX, e.wheel.preciseY};
            // A flipped wheel reports both axes with the opposite sign; this turns them back.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ev.wheel = ev.wheel * -1.f;
            post(ev);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL sends further key-down events while a key is held; only the first is a change.
            if (e.key.repeat) break;
            ev.code = keyCodeOf(e.key.keysym.sym);
            if (!ev.code) break;
            ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            post(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            // The id is free as soon as the lift is queued, so a finger landing right after may
            // get the same one. apply then puts that landing off to the next frame, because the id
            // has already changed in this one.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            ev.code = id;
            ev.kind = e.type == SDL_FINGERDOWN   ? InputEvent::Kind::TouchDown
                      : e.type == SDL_FINGERUP   ? InputEvent::Kind::TouchUp
                                                 : InputEvent::Kind::TouchMove;
            // Finger positions come as fractions of the window.
            ev.position = {e.tfinger.x * float(Screen::width()), (1.f - e.tfinger.y) * float(Screen::height())};
            post(ev);
            break;
        }
        case SDL_WINDOWEVENT:
            // Keys released while another window has the focus would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
            break;
        default: break;
    }
}

// Posts releases instead of emptying held_ and touches_, so the game sees an ordinary key up and a
// Canceled phase when the queue is drained. Since fingers_ is emptied at once, later motion of
// those fingers finds no id and is ignored.
void InputSystem::releaseEverything() {
    for (int code : held_) post({InputEvent::Kind::KeyUp, code, mouse_, {}});
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            post({InputEvent::Kind::TouchCancel, t.fingerId, t.position, {}});
    fingers_.clear();
}

// Brings one event into the frame's state. An event that changes nothing still returns true, so it
// is taken off the queue; returning false for it would block everything behind it.
bool InputSystem::apply(const InputEvent& e, std::set<int>& changedKeys, std::set<int>& changedFingers) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
        case K::KeyUp: {
            // If a key's press and release are both queued, the first frame takes the press and
            // stops here at the release. The next frame starts with empty sets and takes it, so
            // the key is seen down, then up.
            if (changedKeys.count(e.code)) return false;
            bool down = e.kind == K::KeyDown;
            if (down == held(e.code)) return true;  // no change (a lost event, or a repeat)
            changedKeys.insert(e.code);
            if (down) {
                held_.insert(e.code);
                down_.insert(e.code);
            } else {
                held_.erase(e.code);
                up_.insert(e.code);
            }
            return true;
        }
        case K::PointerMove: mouse_ = e.position; return true;
        case K::Wheel: wheel_ = wheel_ + e.wheel; return true;
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel: {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.code; });
            bool live = it != touches_.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled;
            if (e.kind == K::TouchMove) {
                if (!live) return true;
                // Adds up over the frame: moves from x 10 to 13 and then to 18 leave a delta of 8.
                it->deltaPosition = it->deltaPosition + (e.position - it->position);
                it->position = e.position;
                // A finger that landed this frame stays Began even if it has already moved, so the
                // landing is not hidden.
                if (it->phase != TouchPhase::Began && (it->deltaPosition.x != 0 || it->deltaPosition.y != 0))
                    it->phase = TouchPhase::Moved;
                return true;
            }
            if (changedFingers.count(e.code)) return false;
            if (e.kind == K::TouchDown) {
                if (live) return true;
                if (it != touches_.end()) touches_.erase(it);
                changedFingers.insert(e.code);
                touches_.push_back({e.code, e.position, {}, TouchPhase::Began});
                return true;
            }
            if (!live) return true;
            changedFingers.insert(e.code);
            // The last stretch up to the lifting point still counts as movement of this frame.
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            it->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
    }
    return true;
}

// The order matters: the last frame's changes and finished touches go first, the remaining touches
// are set to Stationary with no movement, and only then do queued events mark what is new. An
// ended touch is thus visible for exactly one frame.
void InputSystem::beginFrame() {
    down_.clear();
    up_.clear();
    wheel_ = {};
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::set<int> changedKeys, changedFingers;
    // A second change of the same key or finger waits for the next frame, with all after it.
    while (!queue_.empty() && apply(queue_.front(), changedKeys, changedFingers)) queue_.pop_front();
}

}  // namespace engine
