/*
 * Turns SDL events into InputEvents, queues them, and once a frame applies the queue to the state
 * that the getters read. handleSdlEvent translates and posts; beginFrame clears the per-frame sets
 * and then lets apply consume the queue from the front until an event must wait. Controller
 * buttons and stick directions go through the same queue as key codes, so they behave like keys.
 * Releases made up here, for a lost focus or an unplugged controller, are posted as well rather
 * than written into the state.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
InputSystem* currentInput = nullptr;

// Maps an SDL key to a KeyCode number, or 0 for a key the game does not know, which the caller
// drops. Printable ASCII and a few control keys keep SDL's own value; F1 to F12 and keypad 1 to 9
// are shifted as runs, so KeyCode must number those in the same order as SDL. For example SDLK_F3
// becomes F1 + 2.
int keyCodeOf(SDL_Keycode sym) {
    if (sym >= 'A' && sym <= 'Z') return sym - 'A' + 'a';
    if (sym == SDLK_RETURN || sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE || sym == SDLK_TAB || sym == SDLK_DELETE) return sym;
    if (sym >= 32 && sym <= 126) return sym;
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return int(KeyCode::F1) + (sym - SDLK_F1);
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
        // Keypad 0 is apart from the run above because SDL numbers it after keypad 9, not before
        // keypad 1.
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

// SDL counts the middle button as 2 and the right one as 3, while here Mouse1 is right and Mouse2
// is middle, so the codes are mapped one by one. Other buttons give 0 and are dropped.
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
    RenderDevice* d = RenderDevice::current();
    Vec2 scale = d ? d->pixelsPerPoint() : Vec2{1, 1};
    // Scaling comes before the flip, since the screen height is in pixels. With 2 pixels per point
    // and a height of 1440, the point (100, 50) becomes (200, 1340).
    return {x * scale.x, float(Screen::height()) - y * scale.y};
}
}  // namespace

InputSystem::InputSystem() {
    // The system made last is the current one.
    currentInput = this;
    World::get().addSystem(this);
}

InputSystem::~InputSystem() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    controllers_.clear();
    World::get().removeSystem(this);
    // A newer system may have taken the place already; only clear the pointer if it is still ours.
    if (currentInput == this) currentInput = nullptr;
}

InputSystem* InputSystem::current() { return currentInput; }

bool InputSystem::touchSupported() const {
    // A value set through setTouchSupported wins over what SDL reports.
    if (touchSupported_) return *touchSupported_;
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0;
}

// Only queues: held, wentDown and the other getters do not change until the next beginFrame.
void InputSystem::post(const InputEvent& e) { queue_.push_back(e); }

// Taking a key does not alter wentDown, so callers that do not use takeDown still see the press.
// The mark lasts until beginFrame clears it.
bool InputSystem::takeDown(int code) {
    if (!wentDown(code) || taken_.count(code)) return false;
    taken_.insert(code);
    return true;
}

bool InputSystem::enableControllers() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::warning(std::string("Game controllers are not available: ") + SDL_GetError());
        return false;
    }
    // Controllers already plugged in announce themselves with an added event, as later ones do.
    return true;
}

void InputSystem::controllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::warning(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // The added event carries a device index, which shifts as devices come and go. Later button,
    // axis and removal events carry the instance id, so that is the key of the map.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (controllers_.count(id)) {
        // SDL counts the opens of a controller, so this close only gives back the extra one and
        // the stored handle stays open.
        SDL_GameControllerClose(pad);
        return;
    }
    controllers_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::log(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void InputSystem::controllerRemoved(int instanceId) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    controllers_.erase(it);
    Log::log("Game controller disconnected");
    // Its buttons can no longer be released; let go of every Pad key it may have held.
    for (int code = int(KeyCode::PadA); code <= int(KeyCode::PadRight); ++code)
        if (held(code)) post({InputEvent::Kind::KeyUp, code, mouse_, {}, {}});
    padSources_.clear();
}

// Each direction keeps a bit mask of what holds it, and a key event is posted only when the mask
// goes from zero to non-zero or back. With the D-pad down (1), pushing the stick gives 3 and posts
// nothing; letting go of the D-pad leaves 2, still held; centring the stick gives 0 and posts the
// KeyUp.
void InputSystem::padDirection(int code, int source, bool on) {
    int before = padSources_[code];
    int after = on ? (before | source) : (before & ~source);
    padSources_[code] = after;
    if ((before != 0) != (after != 0))
        post({after ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, code, mouse_, {}, {}});
}

void InputSystem::stickMoved(int axis, int value) {
    // Past half-way it is a press; it lets go under a third, so a wobble does not repeat it.
    auto side = [&](int code, bool positive) {
        // The value is flipped for the negative side so one pair of limits serves both. As an int,
        // -32768 can be negated without overflow. A reading of 20000 presses, 12000 keeps the key
        // down, and 10000 releases it.
        int v = positive ? value : -value;
        // Looks at the stick's own bit only, so a direction held by the D-pad does not hide a
        // stick press.
        bool on = padSources_[code] & 2;
        if (!on && v > 16384) padDirection(code, 2, true);
        else if (on && v < 10923) padDirection(code, 2, false);
    };
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        side(int(KeyCode::PadRight), true);
        side(int(KeyCode::PadLeft), false);
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // SDL's y axis points down.
        side(int(KeyCode::PadDown), true);
        side(int(KeyCode::PadUp), false);
    }
}

// Gives the small finger id for an SDL finger, or -1 when it is unknown and create is false. With
// fingers 0 and 1 down, lifting 0 frees that id, and the next finger to land gets 0 again while
// the other stays 1.
int InputSystem::fingerFor(int64_t sdlFinger, bool create) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id not in use, as fingers are numbered on phones.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; })) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void InputSystem::setCapture(std::function<bool()> pointer, std::function<bool()> keyboard) {
    pointerCaptured_ = std::move(pointer);
    keyboardCaptured_ = std::move(keyboard);
}

// Translates one SDL event and posts the result; no frame state changes here. While an overlay has
// the pointer or keyboard, only the presses are dropped. Moves, wheel steps and releases still
// pass, and a release without a known press does nothing in apply.
void InputSystem::handleSdlEvent(const SDL_Event& e) {
    const bool pointerTaken = pointerCaptured_ && pointerCaptured_();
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
            post({InputEvent::Kind::PointerMove, 0, fromWindowPoint(float(e.button.x), float(e.button.y)), {}, {}});
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            post(ev);
            break;
        case SDL_MOUSEWHEEL:
            ev.kind = InputEvent::Kind::Wheel;
            ev.wheel = {e.wheel.preciseX, e.wheel.preciseY};
            // SDL reports a flipped direction when the system reverses scrolling; negating brings
            // the steps back to one sign convention.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ev.wheel = ev.wheel * -1.f;
            post(ev);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is not a new press, so a key held down gives one KeyDown.
            if (e.key.repeat) break;
            ev.code = keyCodeOf(e.key.keysym.sym);
            if (!ev.code) break;
            ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            post(ev);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may create an id. A finger whose press was captured by an
            // overlay therefore stays unknown, and its moves and lift are skipped.
            int id = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            // The id is free from here on, even though the TouchUp still waits in the queue. A new
            // finger may reuse it at once; apply then holds its TouchDown back until the frame
            // after the lift.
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
        case SDL_CONTROLLERDEVICEADDED: controllerAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: controllerRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!controllers_.count(e.cbutton.which)) break;
            int button = e.cbutton.button;
            // The Pad codes must follow SDL's button order from A to D-pad right for the addition
            // below to hold. Buttons beyond that range have no code and are ignored.
            if (button < 0 || button > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) break;
            int code = int(KeyCode::PadA) + button;
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            // The four D-pad codes come last and are shared with the left stick, so they go
            // through the mask instead of being posted directly.
            if (code >= int(KeyCode::PadUp)) {
                padDirection(code, 1, down);
                break;
            }
            post({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, code, mouse_, {}, {}});
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (controllers_.count(e.caxis.which)) stickMoved(e.caxis.axis, e.caxis.value);
            break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                ev.kind = InputEvent::Kind::FileDrop;
                ev.text = e.drop.file;
                post(ev);
                // SDL hands over ownership of the dropped path, so it is freed once copied into
                // the event.
                SDL_free(e.drop.file);
            }
            break;
        case SDL_TEXTINPUT:
            ev.kind = InputEvent::Kind::Text;
            ev.text = e.text.text;
            post(ev);
            break;
        case SDL_TEXTEDITING:
            ev.kind = InputEvent::Kind::Composition;
            ev.text = e.edit.text;
            post(ev);
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window has the focus would otherwise stay held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseEverything();
            break;
        default: break;
    }
}

void InputSystem::releaseEverything() {
    // post does not touch held_, so the set can be walked while the releases are queued.
    for (int code : held_) post({InputEvent::Kind::KeyUp, code, mouse_, {}, {}});
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            post({InputEvent::Kind::TouchCancel, t.fingerId, t.position, {}, {}});
    // Forgets the SDL fingers, so further moves or lifts of the cancelled ones are ignored until
    // they touch down anew.
    fingers_.clear();
}

// Applies one event to the frame's state. True means it is used up, even if it changed nothing;
// false leaves it at the front of the queue and ends this frame's processing. Moves, wheel steps,
// text and drops never wait: they accumulate or overwrite.
bool InputSystem::apply(const InputEvent& e, std::set<int>& changedKeys, std::set<int>& changedFingers) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::FileDrop: dropped_.push_back(e.text); return true;
        case K::Text: typed_ += e.text; return true;
        case K::Composition: composition_ = e.text; return true;
        case K::KeyDown:
        case K::KeyUp: {
            // Keeps wentDown and wentUp from both being true for one key in a frame. If a press
            // and release arrive together, the first frame applies the press and stops at the
            // release, and the next frame applies the release.
            if (changedKeys.count(e.code)) return false;
            bool down = e.kind == K::KeyDown;
            if (down == held(e.code)) return true;  // no change (a lost event, or a repeat)
            changedKeys.insert(e.code);
            if (down) {
                if (e.code >= int(KeyCode::Mouse0) && e.code <= int(KeyCode::Mouse2)) pointerActive_ = true;
                held_.insert(e.code);
                down_.insert(e.code);
            } else {
                held_.erase(e.code);
                up_.insert(e.code);
            }
            return true;
        }
        case K::PointerMove:
            // Only a real change of position counts as activity; the move posted ahead of each
            // click often repeats the current position.
            if (!(e.position == mouse_)) pointerActive_ = true;
            mouse_ = e.position;
            return true;
        case K::Wheel: wheel_ = wheel_ + e.wheel; return true;
        case K::TouchDown:
        case K::TouchMove:
        case K::TouchUp:
        case K::TouchCancel: {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.code; });
            // An ended or cancelled touch stays in the list for the rest of its frame so the game
            // can see it, but it no longer accepts moves.
            bool live = it != touches_.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled;
            if (e.kind == K::TouchMove) {
                if (!live) return true;
                // Several moves in one frame add up: from x 10 to 14 and then 11, the delta is 4
                // and then 1, the whole distance since the frame began.
                it->deltaPosition = it->deltaPosition + (e.position - it->position);
                it->position = e.position;
                // A touch that lands and moves in the same frame stays Began, so the game does not
                // miss its start.
                if (it->phase != TouchPhase::Began && (it->deltaPosition.x != 0 || it->deltaPosition.y != 0))
                    it->phase = TouchPhase::Moved;
                return true;
            }
            if (changedFingers.count(e.code)) return false;
            if (e.kind == K::TouchDown) {
                if (live) return true;
                if (it != touches_.end()) touches_.erase(it);
                changedFingers.insert(e.code);
                pointerActive_ = true;
                touches_.push_back({e.code, e.position, {}, TouchPhase::Began});
                return true;
            }
            if (!live) return true;
            changedFingers.insert(e.code);
            // The lift can be at a new position, so its last step is added to the delta too.
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            it->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
    }
    return true;
}

// The flag makes repeated calls harmless and is kept even without SDL video, where there is no
// input method to start.
void InputSystem::startTextInput() {
    if (textInput_) return;
    textInput_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputSystem::stopTextInput() {
    if (!textInput_) return;
    textInput_ = false;
    // No further composition event need arrive after stopping, so the half-written text is dropped
    // here.
    composition_.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

// Builds the new frame's state. What lasts one frame is cleared first, then the queue is applied;
// the other way round, the fresh changes would be wiped. Held keys, the pointer position and the
// composed text carry over.
void InputSystem::beginFrame() {
    dropped_.clear();
    typed_.clear();
    down_.clear();
    up_.clear();
    taken_.clear();
    pointerActive_ = false;
    wheel_ = {};
    // Touches that ended last frame have been visible for that frame and go now, before new
    // events, so that a reused finger id starts as a fresh touch.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        // Surviving touches begin as Stationary with no delta; a TouchMove from the queue turns
        // them into Moved.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    std::set<int> changedKeys, changedFingers;
    // A second change of the same key or finger waits for the next frame, with all after it.
    while (!queue_.empty() && apply(queue_.front(), changedKeys, changedFingers)) queue_.pop_front();
}

}  // namespace engine
