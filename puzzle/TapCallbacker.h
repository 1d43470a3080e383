#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/FocusTarget.h"

namespace Quillory {

// Calls an action whenever a gesture names its own object, whatever the gesture's type
// (the bonus game's cards). The keyboard's focus stops on it too, and a press there (Enter,
// Space, the controller's A) is a tap.
class TapCallbacker : public engine::Component, public engine::FocusTarget {
public:
    std::function<void()> callback;

    // Stores the action and listens on "onGesture".
    void init(std::function<void()> action);

    const engine::Component& focusComponent() const override { return *this; }
    bool focusReachable() const override;
    engine::Rect focusScreenRect() const override;
    void focusSubmit() override;
    // The things to tap are what their screen is for: the focus starts on the first of them.
    bool focusFirst() const override { return true; }

protected:
    void awake() override;
};

}  // namespace Quillory
