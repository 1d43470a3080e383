#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"

namespace engine {
class Text;
}

namespace Quillory {

// Counts down to a moment on a text label, refreshing about once a second with the minutes
// and seconds left ("MM:SS"); it stays at 00:00 once the moment has passed.
class CountDownTimer : public engine::Component {
public:
    // Adds a timer to the label's object and starts it towards `to`.
    static engine::Ref<CountDownTimer> setTimer(engine::Ref<engine::Text> label, engine::DateTime to);
    // Destroys the timer on the label's object.
    static void removeTimer(engine::Ref<engine::Text> label);

    // Takes the label on its own object; the first refresh happens on the next frame.
    void init(engine::DateTime to);

    // The moment counted down to.
    engine::DateTime to;
    engine::Ref<engine::Text> label;
    // Seconds since the last refresh.
    float t = 0;

    // The whole seconds left from `now` to `to`, not below 0, as "MM:SS".
    static std::string format(engine::DateTime to, engine::DateTime now);

protected:
    void update() override;
};

}  // namespace Quillory
