/*
 * Holds a moment as one count of microseconds since 0001-01-01, so that comparing and subtracting
 * are plain integer work. daysFromCivil and civilFromDays translate between calendar dates and
 * days from 1970, and EPOCH_DAYS shifts between that count and the one kept in us_. The factories
 * and addSeconds limit their result to 0..MAX_US. The getters rely on this: with us_ never
 * negative, / and % cut out each part without rounding the wrong way.
 */
#include "engine/platform/DateTime.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr int64_t US_PER_SECOND = 1'000'000;
constexpr int64_t US_PER_DAY = 86'400 * US_PER_SECOND;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day comes last in its year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March is month 0 and (153 * month + 2) / 5 gives the days before a month: for May, month 2,
    // that is 308 / 5 = 61, March's 31 and April's 30.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

// The inverse of daysFromCivil.
Civil civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing. Day 1460 is the leap day ending year 3: 1459 / 365
    // is 3, where 1460 / 365 would already give 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

// Comes to -719162. It must stay above MAX_US, whose initialiser uses it.
const int64_t EPOCH_DAYS = daysFromCivil(1, 1, 1);
const int64_t MAX_US = (daysFromCivil(10000, 1, 1) - EPOCH_DAYS) * US_PER_DAY - 1;

int64_t clampUs(int64_t us) { return us < 0 ? 0 : (us > MAX_US ? MAX_US : us); }

}  // namespace

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second, int microsecond) {
    // Months are carried into years first so that daysFromCivil sees 1..12.
    int64_t m0 = int64_t(month) - 1;
    // Division rounded down, so month 0 gives m0 = -1, a carry of -1 and then m0 = 11: December of
    // the year before.
    int64_t y = int64_t(year) + (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
    m0 -= (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12) * 12;
    // The day is added to the first of the month, so day 32 of January becomes 1 February.
    int64_t days = daysFromCivil(y, m0 + 1, 1) + (int64_t(day) - 1) - EPOCH_DAYS;
    // Extreme int arguments would overflow int64_t here, so the sum is floating point and is cast
    // only after the bounds are checked.
    long double us = (long double)days * US_PER_DAY + (long double)hour * 3600 * US_PER_SECOND +
                     (long double)minute * 60 * US_PER_SECOND + (long double)second * US_PER_SECOND + microsecond;
    if (us < 0) return DateTime(0);
    if (us > (long double)MAX_US) return DateTime(MAX_US);
    return DateTime(int64_t(us));
}

DateTime DateTime::fromMicroseconds(int64_t microseconds) { return DateTime(clampUs(microseconds)); }

DateTime DateTime::maxValue() { return DateTime(MAX_US); }

int DateTime::year() const { return int(civilFromDays(us_ / US_PER_DAY + EPOCH_DAYS).year); }
int DateTime::month() const { return civilFromDays(us_ / US_PER_DAY + EPOCH_DAYS).month; }
int DateTime::day() const { return civilFromDays(us_ / US_PER_DAY + EPOCH_DAYS).day; }
int DateTime::hour() const { return int(us_ % US_PER_DAY / (3600 * US_PER_SECOND)); }
int DateTime::minute() const { return int(us_ % (3600 * US_PER_SECOND) / (60 * US_PER_SECOND)); }
int DateTime::second() const { return int(us_ % (60 * US_PER_SECOND) / US_PER_SECOND); }
int DateTime::microsecond() const { return int(us_ % US_PER_SECOND); }

DateTime DateTime::addSeconds(double seconds) const {
    // NaN would pass every comparison below as false, so it leaves the moment unchanged.
    if (std::isnan(seconds)) return *this;
    // Beyond a few hundred thousand years any step lands on a bound; keep llround in range.
    if (std::fabs(seconds) > 1e13) return DateTime(seconds < 0 ? 0 : MAX_US);
    long double us = (long double)us_ + (long double)std::llround((long double)seconds * US_PER_SECOND);
    if (us < 0) return DateTime(0);
    if (us > (long double)MAX_US) return DateTime(MAX_US);
    return DateTime(int64_t(us));
}

// A double has 53 bits, so spans beyond about 285 years can lose single microseconds.
double DateTime::secondsSince(DateTime earlier) const { return double(us_ - earlier.us_) / double(US_PER_SECOND); }

std::string DateTime::toString() const {
    char text[48];
    int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(),
                          second());
    // Continues at n, over the terminator of the first part.
    if (microsecond() != 0) std::snprintf(text + n, sizeof text - size_t(n), ".%06d", microsecond());
    return text;
}

}  // namespace engine
