/*
 * Checks the text that times and numbers turn into: countdowns, hour and minute strings, short
 * numbers with a unit letter, and strings cut to a length. Those cases are tables of input and
 * expected text, so a new case is one more row. The timer tests run on the shared fixture instead:
 * `setNow` moves the clock, `h.step` runs frames, and the label is read between the two to see
 * when it gets rewritten.
 */
#include "DataTest.h"
#include "data/CountDownTimer.h"
#include "data/DatetimeLogic.h"
#include "data/UnitLogic.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
// engine::Text holds its layout through a pointer to a type that only this header completes;
// making a label with addComponent needs it.
#include "engine/ui/TextLayout.h"

using namespace Quillory;

TEST(DatetimeLogic, CountDownAndHourMinuteFormats) {
    // The second column is minutes and seconds with hours dropped and fractions cut: 3725 s is 1 h
    // 2 min 5 s and gives 02:05, 3599.9 gives 59:59. The third is hours and minutes, and its hours
    // run past a day: 450000 s is exactly 125 h.
    const std::tuple<double, const char*, const char*> cases[] = {
        {125.7, "02:05", "00:02"}, {3725, "02:05", "01:02"}, {59, "00:59", "00:00"},
        {0, "00:00", "00:00"},     {450000, "00:00", "125:00"}, {3599.9, "59:59", "00:59"},
    };
    for (auto [seconds, countDown, hoursMinutes] : cases) {
        EXPECT_EQ(DatetimeLogic::toCountDownStr(seconds), countDown) << seconds;
        EXPECT_EQ(DatetimeLogic::toStr(seconds), hoursMinutes) << seconds;
    }
}

TEST(DatetimeLogic, NowIsTheEngineClock) {
    auto t = engine::DateTime::fromCivil(2030, 1, 2, 3, 4, 5);
    engine::Clock::set(t);
    EXPECT_EQ(DatetimeLogic::getNow(), t);
    // The clock is global, so a fixed time left in place would reach later tests. EXPECT above,
    // unlike ASSERT, lets this line run even after a mismatch.
    engine::Clock::useSystemTime();
}

TEST(UnitLogic, ShortNumbersChooseTheLetterBeforeRounding) {
    // 999999 is below a million, so it stays with k and then rounds to 1000k. 1e27 finds no letter
    // above S, and a negative number gets none at all. 0.125 and 0.375 are exact halves in binary
    // and go to the even digit.
    const std::pair<double, const char*> cases[] = {
        {950, "950"},          {1000, "1k"},        {1234, "1.23k"},    {1500000, "1.5m"},
        {999999, "1000k"},     {2.5, "2.5"},        {0, "0"},           {1235, "1.24k"},
        {1005, "1k"},          {3019898880, "3.02b"}, {1e24, "1S"},     {1e27, "1000S"},
        {-5000, "-5000"},      {0.125, "0.12"},     {0.375, "0.38"},    {251658240, "251.66m"},
    };
    for (auto [num, text] : cases) EXPECT_EQ(UnitLogic::toUnit(num), text) << num;
    EXPECT_EQ(UnitLogic::getUnits().size(), 9u);
    EXPECT_EQ(UnitLogic::getUnits()[6], "Q");
}

TEST(UnitLogic, SubstringCutsBackToTheLastSpace) {
    // The length limits the text before the dots, so a result can be longer than it. A text that
    // fits comes back unchanged, without dots.
    const std::tuple<std::string, int, std::string> cases[] = {
        {"abc defgh ijklmnopq", 12, "abc defgh..."},  // spaces after the 3rd and 9th characters
        {"short", 5, "short"},
        {"short", 9, "short"},
        {"nospacesatall", 6, "nospac..."},
        {" leading", 4, " lea..."},                   // a space at the start does not count
        {"静かな 美術館の 午後", 6, "静かな..."},        // characters, not bytes
        {"静かな美術館の午後", 4, "静かな美..."},
    };
    for (const auto& [text, length, shortened] : cases) EXPECT_EQ(UnitLogic::substring(text, length), shortened) << text;
}

using CountDownTimerTest = DataTest;

TEST_F(CountDownTimerTest, RefreshesOnTheFirstFrameThenAboutOnceASecond) {
    engine::Time::setTargetFrameRate(30);
    auto label = engine::GameObject::create("Label")->addComponent<engine::Text>();
    label->setText("--:--");
    auto timer = CountDownTimer::setTimer(label, at(12, 2, 5));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->label, label);
    // setTimer attaches the component but leaves the text alone until a frame has run.
    EXPECT_EQ(label->text(), "--:--");
    h.step(1);
    EXPECT_EQ(label->text(), "02:05");
    // The refresh came on frame 1, and 29 more frames at 30 a second are still short of a full
    // second. Two more pass it, and 12:02:05 less 12:00:10 leaves 01:55.
    setNow(at(12, 0, 10));
    h.step(29);
    EXPECT_EQ(label->text(), "02:05") << "not yet a second since the last refresh";
    h.step(2);
    EXPECT_EQ(label->text(), "01:55");
    setNow(at(13, 0, 0));
    h.stepSeconds(1.1);
    EXPECT_EQ(label->text(), "00:00") << "a passed moment stays at 00:00";
    CountDownTimer::removeTimer(label);
    h.step(1);
    EXPECT_FALSE(label->gameObject().getComponent<CountDownTimer>());
    // At 12:00:00 a live timer would write 02:05 again within 1.1 s, so an unchanged 00:00 proves
    // the removal.
    setNow(at(12, 0, 0));
    h.stepSeconds(1.1);
    EXPECT_EQ(label->text(), "00:00") << "a removed timer writes nothing more";
}

TEST_F(CountDownTimerTest, AMomentAlreadyPastShowsZeroFromTheFirstFrame) {
    auto label = engine::GameObject::create("Label")->addComponent<engine::Text>();
    CountDownTimer::setTimer(label, at(11, 0, 0));
    h.step(1);
    EXPECT_EQ(label->text(), "00:00");
    // The target comes first and the current time second. Exactly one hour has no minutes or
    // seconds left over, and 59.9 s is cut to 59, not rounded up.
    EXPECT_EQ(CountDownTimer::format(at(13, 0, 0), at(12, 0, 0)), "00:00") << "hours are dropped";
    EXPECT_EQ(CountDownTimer::format(at(12, 0, 59).addSeconds(0.9), at(12, 0, 0)), "00:59");
}
