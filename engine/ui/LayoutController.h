#pragma once
#include "engine/core/Component.h"

namespace engine {

// A component that sets rectangles when its canvas lays out: size fitters (their own size)
// first, then layout groups (their children's).
class LayoutController : public Component {
public:
    using Family = LayoutController;
    LayoutController() { joinFamily(this); }

    virtual int layoutPhase() const = 0;
    virtual void applyLayout() = 0;
};

}  // namespace engine
