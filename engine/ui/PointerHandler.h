#pragma once
#include "engine/ui/PointerEvent.h"

namespace engine {

// What a widget answers to. The event system sends each event to the nearest object, from
// the one hit upwards, whose component takes that kind of event.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool takesPress() const { return false; }
    virtual bool takesDrag() const { return false; }
    virtual bool takesScroll() const { return false; }
    virtual void onPointerDown(PointerEvent&) {}
    virtual void onPointerUp(PointerEvent&) {}
    virtual void onPointerClick(PointerEvent&) {}
    virtual void onBeginDrag(PointerEvent&) {}
    virtual void onDrag(PointerEvent&) {}
    virtual void onEndDrag(PointerEvent&) {}
    // Mouse wheel steps over the element (y up).
    virtual void onScroll(PointerEvent&, Vec2) {}
    // A press that a drag elsewhere took over ends without a click.
    virtual void onPressCancelled(PointerEvent&) {}
};

}  // namespace engine
