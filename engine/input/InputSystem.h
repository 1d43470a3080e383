#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

union SDL_Event;

namespace engine {

// Collects input events and turns them into each frame's state, at the start of the frame.
// The application feeds it the window's SDL events (pointer positions scaled from window
// points to drawing pixels, for HiDPI screens); the test harness posts events directly.
class InputSystem : public System {
public:
    InputSystem();
    ~InputSystem() override;
    static InputSystem* current();

    void handleSdlEvent(const SDL_Event& event);
    // Applied at the start of the next frame, in order.
    void post(const InputEvent& event);

    void beginFrame() override;

    Vec2 mousePosition() const { return mouse_; }
    Vec2 wheel() const { return wheel_; }
    bool held(int code) const { return held_.count(code) > 0; }
    bool wentDown(int code) const { return down_.count(code) > 0; }
    bool wentUp(int code) const { return up_.count(code) > 0; }
    bool anyHeld() const { return !held_.empty(); }
    // The first caller to take a key that went down this frame acts on it; later ones see it
    // taken (a board that used an arrow key leaves nothing for the interface's focus).
    bool takeDown(int code);
    bool taken(int code) const { return taken_.count(code) > 0; }
    // The pointer moved, or a button or finger went down, this frame.
    bool pointerActive() const { return pointerActive_; }
    const std::set<int>& downCodes() const { return down_; }
    const std::set<int>& upCodes() const { return up_; }
    const std::vector<Touch>& touches() const { return touches_; }
    // Files dropped onto the window this frame, by path.
    const std::vector<std::string>& droppedFiles() const { return dropped_; }
    // Text typed this frame (UTF-8, after the input method), and the text an input method is
    // composing now (empty when none).
    const std::string& typedText() const { return typed_; }
    const std::string& composition() const { return composition_; }
    // Text fields ask for typed text while they are edited (an on-screen keyboard or an input
    // method opens where there is one).
    void startTextInput();
    void stopTextInput();

    // An overlay that takes the pointer or the keyboard (the developer GUI) keeps presses from
    // the game while it has them; releases always pass, so nothing stays held.
    static void setCapture(std::function<bool()> pointer, std::function<bool()> keyboard);

    // Whether the device has a touch screen; tests may decide it.
    bool touchSupported() const;
    void setTouchSupported(std::optional<bool> supported) { touchSupported_ = supported; }

    // Opens SDL's game controller subsystem: controllers plugged in now or later send their
    // buttons as the Pad key codes (a window does this by itself; a headless test asks).
    bool enableControllers();
    int controllerCount() const { return int(controllers_.size()); }

private:
    // False when the event would change something already changed this frame.
    bool apply(const InputEvent& e, std::set<int>& changedKeys, std::set<int>& changedFingers);
    void releaseEverything();
    void controllerAdded(int deviceIndex);
    void controllerRemoved(int instanceId);
    // A Pad arrow held by the D-pad or the stick (bit 1, bit 2) of any controller.
    void padDirection(int code, int source, bool on);
    void stickMoved(int axis, int value);
    std::map<int, void*> controllers_;  // SDL instance id -> SDL_GameController
    std::map<int, int> padSources_;
    std::set<int> taken_;
    bool pointerActive_ = false;
    int fingerFor(int64_t sdlFinger, bool create);
    std::deque<InputEvent> queue_;
    std::vector<std::string> dropped_;
    std::string typed_, composition_;
    bool textInput_ = false;
    std::set<int> held_, down_, up_;
    Vec2 mouse_, wheel_;
    std::vector<Touch> touches_;
    std::map<int64_t, int> fingers_;  // SDL finger -> our finger id
    std::optional<bool> touchSupported_;
    static inline std::function<bool()> pointerCaptured_, keyboardCaptured_;
};

}  // namespace engine
