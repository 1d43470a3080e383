#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace engine {

// A local wall-clock date and time (no time zone) with microsecond resolution, from
// 0001-01-01 00:00:00 to 9999-12-31 23:59:59.999999. The default value is the earliest moment,
// which stored records use for "never set".
class DateTime {
public:
    constexpr DateTime() = default;
    // Out-of-range parts are carried (minute 60 is the next hour); the result is clamped.
    static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int microsecond = 0);
    // Microseconds since 0001-01-01 00:00:00, clamped to the range.
    static DateTime fromMicroseconds(int64_t microseconds);
    static constexpr DateTime minValue() { return DateTime(); }
    static DateTime maxValue();

    int64_t microseconds() const { return us_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;

    // Clamped to the range, like every other way of making a DateTime.
    DateTime addSeconds(double seconds) const;
    // Seconds from `earlier` to this moment; negative when this one is earlier.
    double secondsSince(DateTime earlier) const;

    // "2024-05-01 12:03:00", with ".123456" when there are microseconds.
    std::string toString() const;

    auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(int64_t us) : us_(us) {}
    int64_t us_ = 0;
};

}  // namespace engine
