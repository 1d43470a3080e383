#pragma once
#include "engine/platform/DateTime.h"

namespace engine {

// The device's local wall clock, which every stored time of the game is taken from. Tests
// freeze it at a moment or shift it, so that timed rules can be checked at exact instants.
class Clock {
public:
    // The system's local date and time plus the shift, or the frozen moment.
    static DateTime now();
    // Freezes the clock at `moment` until useSystemTime().
    static void set(DateTime moment);
    // Moves the clock by `seconds`: the frozen moment, or the offset over system time.
    static void shift(double seconds);
    // Back to the system's own time without any shift.
    static void useSystemTime();
    static bool isFrozen();

    // The system's local time, ignoring any freeze or shift.
    static DateTime systemNow();
};

}  // namespace engine
