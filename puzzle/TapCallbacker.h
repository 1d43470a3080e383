#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace Quillory {

// Calls an action whenever a gesture names its own object, whatever the gesture's type
// (the bonus game's cards).
class TapCallbacker : public engine::Component {
public:
    std::function<void()> callback;

    // Stores the action and listens on "onGesture".
    void init(std::function<void()> action);

protected:
    void awake() override;
};

}  // namespace Quillory
