/*
 * Shows the time left until a moment on a text label. setTimer adds the component to the label's
 * object and calls init; after that update gathers frame time and rewrites the text whenever more
 * than a second has built up. The time left comes from the clock at each refresh, so uneven frames
 * add no drift.
 */
#include "data/CountDownTimer.h"

#include <cmath>

#include "data/DatetimeLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Quillory {

engine::Ref<CountDownTimer> CountDownTimer::setTimer(engine::Ref<engine::Text> label, engine::DateTime to) {
    if (!label) return {};
    auto timer = label->gameObject().addComponent<CountDownTimer>();
    timer->init(to);
    return timer;
}

void CountDownTimer::removeTimer(engine::Ref<engine::Text> label) {
    if (!label) return;
    if (auto timer = label->gameObject().getComponent<CountDownTimer>())
        engine::GameObject::destroy(engine::Ref<engine::Component>(timer));
}

void CountDownTimer::init(engine::DateTime moment) {
    to = moment;
    label = getComponent<engine::Text>();
    // Starts far above the one-second limit that update tests, so the label does not wait a second
    // for its first text.
    t = 999;
}

std::string CountDownTimer::format(engine::DateTime to, engine::DateTime now) {
    // Fractions are cut, not rounded: 59.9 seconds left count as 59.
    double left = std::trunc(to.secondsSince(now));
    return DatetimeLogic::toCountDownStr(left < 0 ? 0 : left);
}

void CountDownTimer::update() {
    t += engine::Time::deltaTime();
    if (!(t > 1.0f)) return;
    t = 0;
    if (label) label->setText(format(to, DatetimeLogic::getNow()));
}

}  // namespace Quillory
