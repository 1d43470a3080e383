#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DateTime.h"

namespace Quillory {

// Counts down to a moment on the object of a text label, refreshing about once a second with
// the minutes and seconds left ("MM:SS"); it stays at 00:00 once the moment has passed.
class CountDownTimer : public engine::Component {
public:
    // Adds a timer to the label's object and starts it towards `to`.
    static engine::Ref<CountDownTimer> setTimer(engine::Ref<engine::GameObject> label, engine::DateTime to);
    static void removeTimer(engine::Ref<engine::GameObject> label);

    // The first refresh happens on the next frame.
    void init(engine::DateTime to);

    // The moment counted down to.
    engine::DateTime to;
    // Seconds since the last refresh.
    float t = 0;

    // What the label shows now; empty before the first refresh.
    const std::string& text() const { return text_; }
    // The whole seconds left from `now` to `to`, not below 0, as "MM:SS".
    static std::string format(engine::DateTime to, engine::DateTime now);

protected:
    void update() override;

private:
    std::string text_;
};

}  // namespace Quillory
