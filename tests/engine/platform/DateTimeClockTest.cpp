/*
 * DateTime is tested as a value with a bounded range, and Clock as a process-wide source of the
 * current time that can be frozen or shifted. Clock's state is static and outlives a test, so a
 * test that changes it must finish with useSystemTime.
 */
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"

using engine::Clock;
using engine::DateTime;

TEST(DateTime, DefaultIsTheEarliestMomentYearOne) {
    DateTime never;
    EXPECT_EQ(never, DateTime::minValue());
    EXPECT_EQ(never.year(), 1);
    EXPECT_EQ(never.month(), 1);
    EXPECT_EQ(never.day(), 1);
    EXPECT_EQ(never.hour(), 0);
    EXPECT_EQ(never.toString(), "0001-01-01 00:00:00");
}

TEST(DateTime, CivilPartsRoundTripAcrossLeapDaysAndYears) {
    struct Case { int y, mo, d, h, mi, s; };
    // 2024 and 2000 are leap years but 1900 is not, so its 1 March directly follows 28 February.
    // The years 1 and 9999 probe both ends of the range.
    const Case cases[] = {{2024, 2, 29, 23, 59, 59}, {2000, 1, 1, 0, 0, 0}, {1900, 3, 1, 12, 0, 0},
                          {9999, 12, 31, 23, 59, 59}, {1, 1, 1, 0, 0, 1}, {2023, 12, 31, 7, 8, 9}};
    for (const auto& c : cases) {
        DateTime t = DateTime::fromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.mo);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
    }
    EXPECT_EQ(DateTime::fromCivil(2024, 2, 29, 12, 3, 0).toString(), "2024-02-29 12:03:00");
}

TEST(DateTime, ArithmeticCarriesAndClampsToTheRange) {
    DateTime noon = DateTime::fromCivil(2024, 12, 31, 23, 59, 30);
    DateTime later = noon.addSeconds(45);
    EXPECT_EQ(later.toString(), "2025-01-01 00:00:15");
    EXPECT_DOUBLE_EQ(later.secondsSince(noon), 45.0);
    EXPECT_DOUBLE_EQ(noon.secondsSince(later), -45.0);
    EXPECT_EQ(noon.addSeconds(0.25).microsecond(), 250000);
    // Results outside the range stop at its ends instead of wrapping. 1e300 seconds fits no
    // integer count of microseconds, so the limit has to apply before any conversion to one.
    EXPECT_EQ(DateTime().addSeconds(-10), DateTime::minValue());
    EXPECT_EQ(DateTime::maxValue().addSeconds(10), DateTime::maxValue());
    EXPECT_EQ(DateTime().addSeconds(1e300), DateTime::maxValue());
    EXPECT_EQ(DateTime::fromMicroseconds(-5), DateTime::minValue());
    // A month past December carries into the next year.
    EXPECT_EQ(DateTime::fromCivil(2024, 13, 1), DateTime::fromCivil(2025, 1, 1));
    EXPECT_LT(noon, later);
}

TEST(Clock, CanBeFrozenShiftedAndReleased) {
    DateTime at = DateTime::fromCivil(2024, 5, 1, 12, 0, 0);
    Clock::set(at);
    EXPECT_TRUE(Clock::isFrozen());
    EXPECT_EQ(Clock::now(), at);
    // On a frozen clock a shift moves the fixed moment: 181 seconds are 3 minutes and 1 second.
    Clock::shift(181);
    EXPECT_EQ(Clock::now().toString(), "2024-05-01 12:03:01");
    Clock::useSystemTime();
    EXPECT_FALSE(Clock::isFrozen());
    DateTime system = Clock::systemNow();
    EXPECT_GE(system.year(), 2020);
    Clock::shift(3600);
    // On a running clock the shift is an offset from system time. The two readings are taken at
    // different moments, hence the tolerance of five seconds.
    EXPECT_NEAR(Clock::now().secondsSince(Clock::systemNow()), 3600.0, 5.0);
    Clock::useSystemTime();
    EXPECT_NEAR(Clock::now().secondsSince(Clock::systemNow()), 0.0, 5.0);
}
