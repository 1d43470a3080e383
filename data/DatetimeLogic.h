#pragma once
#include <string>

#include "engine/platform/DateTime.h"

namespace Quillory {

// The game's one clock for stored times, and its two minute-and-second formats.
class DatetimeLogic {
public:
    // The local date and time of the engine clock.
    static engine::DateTime getNow();
    // "MM:SS" of the time within the hour: whole minutes of (seconds mod 3600), whole seconds
    // of (seconds mod 60); hours are dropped.
    static std::string toCountDownStr(double seconds);
    // "HH:MM": whole hours, then whole minutes of (seconds mod 3600).
    static std::string toStr(double seconds);
};

}  // namespace Quillory
