/*
 * Keeps game time as a sum of frame deltas, apart from the steady real-time clock measured from
 * processStart.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

namespace {
const auto processStart = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}

void Time::advance(double delta) {
    delta_ = float(delta);
    time_ += delta;
    // Each frame starts with no wake request, so whatever counts time must ask again in every
    // frame.
    wakeWithin_ = 1e9;
    ++frame_;
}

void Time::reset() {
    delta_ = 0;
    time_ = 0;
    frame_ = 0;
    targetFrameRate_ = 60;
    vsync_ = true;
    wakeWithin_ = 1e9;
}

double Time::fixedStep() { return 1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : 60); }

}  // namespace engine
