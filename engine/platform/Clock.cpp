/*
 * Serves the local date and time from state shared by the whole process: a frozen moment with its
 * flag, and an offset in seconds. A freeze takes precedence over the offset, and going back to
 * system time clears both.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
bool frozen = false;
DateTime frozenAt;
double offsetSeconds = 0;
}  // namespace

DateTime Clock::systemNow() {
    auto now = std::chrono::system_clock::now();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    int64_t secs = us / 1'000'000;
    int64_t frac = us % 1'000'000;
    // Division truncates toward zero, so a time before 1970 can leave a negative remainder: -1
    // microsecond becomes second -1 plus 999,999.
    if (frac < 0) {
        frac += 1'000'000;
        --secs;
    }
    std::time_t t = std::time_t(secs);
    std::tm local{};
    localtime_r(&t, &local);
    return DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec, int(frac));
}

DateTime Clock::now() {
    if (frozen) return frozenAt;
    return offsetSeconds == 0 ? systemNow() : systemNow().addSeconds(offsetSeconds);
}

void Clock::set(DateTime moment) {
    frozen = true;
    frozenAt = moment;
}

void Clock::shift(double seconds) {
    if (frozen)
        frozenAt = frozenAt.addSeconds(seconds);
    else
        offsetSeconds += seconds;
}

void Clock::useSystemTime() {
    frozen = false;
    offsetSeconds = 0;
}

bool Clock::isFrozen() { return frozen; }

}  // namespace engine
