#pragma once
#include "engine/core/Math.h"

namespace engine {

class Component;

// Something the keyboard or a controller can focus that is not an interface widget: a board
// played in the world, a row of cards. It takes part in the focus order beside the buttons;
// what a press or a direction does there is its own.
class FocusTarget {
public:
    FocusTarget();
    virtual ~FocusTarget();
    FocusTarget(const FocusTarget&) = delete;
    FocusTarget& operator=(const FocusTarget&) = delete;

    // The component this target is (its object's active flag decides whether it counts).
    virtual const Component& focusComponent() const = 0;
    // Whether a tap could reach it now (no dialog over it).
    virtual bool focusReachable() const = 0;
    // Where it is, in screen pixels with the origin bottom-left.
    virtual Rect focusScreenRect() const = 0;
    // A press of Enter, Space or the controller's A while it has the focus.
    virtual void focusSubmit() {}
    // It shows the focus itself (a cursor of its own), so no ring is drawn around it.
    virtual bool drawsOwnFocus() const { return false; }
    // The focus starts here when a screen opens.
    virtual bool focusFirst() const { return false; }
};

}  // namespace engine
