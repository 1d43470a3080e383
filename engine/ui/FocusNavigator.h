#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class FocusTarget;
class RenderDevice;

// Keyboard and controller play of every screen. The arrow keys (the controller's D-pad and
// stick) move the focus to the nearest element that can be pressed now in that direction,
// Tab and Shift+Tab go through them in reading order, Enter, Space and A press, and Escape
// and B press the back or close button in front. What a dialog covers cannot be focused, so
// a dialog takes the focus while it is up and gives it back to where it was when it closes.
// The ring shows from the first key or controller press on and hides when the pointer moves;
// the first press only shows it.
class FocusNavigator : public System {
public:
    // The one navigator, in the frame loop from the first canvas on.
    static void ensure();
    static FocusNavigator* current();
    // Forgets the focus, hides the ring and leaves the frame loop until the next canvas, as at
    // the start of a run: the test harness starts many runs in one process, and none may begin
    // with the last one's ring, nor with the navigator ahead of the new run's input in the loop.
    static void forgetRun();

    // The frame's keys, after the game's updates (a board that used a key took it).
    void layout() override;
    // The pointer moved: the ring goes before anything updates (after the input's own start).
    void beginFrame() override;
    void sceneUnloaded() override;

    bool ringShown() const { return shown_; }
    // The focused element: a Selectable or a FocusTarget's component; absent when none.
    Ref<Component> focused() const { return focused_; }
    // Whether `c` has the focus, choosing the start first when nothing has it yet.
    bool hasFocus(const Component* c);
    void setFocus(Component* c);
    // A target that acted on a key itself shows the focus as the navigator would.
    void reveal();
    // Presses the back or close control in front; false when none is visible.
    bool back();
    // Whether a tap could press `c` now: shown, usable and not under a dialog.
    bool canPress(Component* c) const { return reachable(c, nullptr); }

    // The ring's rectangle in screen pixels (origin bottom-left); false when none is drawn.
    bool ringRect(Rect& out) const;
    void drawRing(RenderDevice& device) const;

    struct Candidate {
        Component* component = nullptr;
        FocusTarget* target = nullptr;
        Rect screen;
        float cameraDepth = 0;
        int sortingOrder = 0, depth = 0;
    };
    // Everything that can be focused now, in reading order.
    std::vector<Candidate> candidates() const;

private:
    FocusNavigator() = default;
    bool reachable(Component* c, Candidate* out) const;
    void ensureFocus();
    void moveFocus(int dx, int dy);
    void tab(int step);
    void submit();
    void remember(Component* c);
    bool stepSlider(int dx, int dy);
    void followInScroll();
    Ref<Component> focused_;
    std::vector<Ref<Component>> history_;
    bool shown_ = false;
    // The focus fell back on the first element in reading order, for want of a start: a
    // screen's start that shows later (buttons that appear after an animation) takes it over.
    bool provisional_ = false;
    Component* startIfReachable() const;
};

}  // namespace engine
