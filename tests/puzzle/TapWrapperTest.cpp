/*
 * Checks the pointer state that TapWrapper reports for mouse and touch input, frame by frame. A
 * test feeds input to the Harness, steps a frame and then reads the wrapper. The two devices
 * differ: a mouse press counts as Began and Moved at once and a held mouse stays Moved, whereas a
 * finger starts with Began alone and rests as Stationary.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "puzzle/TapWrapper.h"

using namespace engine;
using Quillory::TapWrapper;

namespace {
struct Phases {
    bool began, moved, stationary, ended, held;
    int fingers;
};

// Takes all six answers within one frame, so that a check compares the whole state and an
// unexpected extra phase also fails.
Phases read() {
    return {TapWrapper::isPhaze(TouchPhase::Began), TapWrapper::isPhaze(TouchPhase::Moved), TapWrapper::isPhaze(TouchPhase::Stationary),
            TapWrapper::isPhaze(TouchPhase::Ended), TapWrapper::getMouseButton(), TapWrapper::getFingerCount()};
}

// The label goes into the failure text, because one test may call this for several frames.
void expectPhases(const Phases& got, const Phases& want, const char* when) {
    EXPECT_EQ(got.began, want.began) << when;
    EXPECT_EQ(got.moved, want.moved) << when;
    EXPECT_EQ(got.stationary, want.stationary) << when;
    EXPECT_EQ(got.ended, want.ended) << when;
    EXPECT_EQ(got.held, want.held) << when;
    EXPECT_EQ(got.fingers, want.fingers) << when;
}
}  // namespace

TEST(TapWrapper, WithoutTouchTheMouseStandsIn) {
    Harness h;
    h.setTouchSupported(false);
    h.step();
    expectPhases(read(), {false, false, false, false, false, 0}, "idle");
    h.pointerDown({100, 200});
    h.step();
    expectPhases(read(), {true, true, false, false, true, 1}, "down frame");
    EXPECT_TRUE(TapWrapper::getMouseButtonDown());
    EXPECT_FLOAT_EQ(TapWrapper::getMousePosition().x, 100);
    h.step();
    expectPhases(read(), {false, true, false, false, true, 1}, "held");
    h.pointerUp({120, 200});
    h.step();
    // On the up frame the pointer already counts as released: Ended is true while held is false
    // and the finger count is 0.
    expectPhases(read(), {false, false, false, true, false, 0}, "up frame");
    EXPECT_TRUE(TapWrapper::getMouseButtonUp());
}

TEST(TapWrapper, WithTouchTheFirstFingerCounts) {
    Harness h;
    h.setTouchSupported(true);
    h.step();
    expectPhases(read(), {false, false, false, false, false, 0}, "no finger");
    h.touchDown(0, {300, 400});
    h.step();
    expectPhases(read(), {true, false, false, false, true, 1}, "finger down");
    EXPECT_FLOAT_EQ(TapWrapper::getMousePosition().y, 400);
    h.step();
    EXPECT_TRUE(TapWrapper::isPhaze(TouchPhase::Stationary));
    EXPECT_TRUE(TapWrapper::getMouseButton());
    h.touchMove(0, {310, 420});
    h.step();
    EXPECT_TRUE(TapWrapper::isPhaze(TouchPhase::Moved));
    EXPECT_FLOAT_EQ(TapWrapper::getMousePosition().x, 310);
    h.touchUp(0, {310, 420});
    h.step();
    EXPECT_TRUE(TapWrapper::getMouseButtonUp());
    EXPECT_FALSE(TapWrapper::getMouseButton());
}

// A touch screen does not take the mouse away: it plays whenever no finger is down, and a
// finger down takes the pointer from it until lifted.
TEST(TapWrapper, OnATouchScreenTheMousePlaysWhileNoFingerIsDown) {
    for (bool touchScreen : {false, true}) {
        SCOPED_TRACE(touchScreen ? "touch screen" : "no touch screen");
        // The Harness is made anew in each pass, so no button state carries over from one setting
        // to the other.
        Harness h;
        h.setTouchSupported(touchScreen);
        h.pointerDown({5, 6});
        h.step();
        expectPhases(read(), {true, true, false, false, true, 1}, "mouse down");
        EXPECT_FLOAT_EQ(TapWrapper::getMousePosition().y, 6);
        h.pointerUp({5, 6});
        h.step();
        expectPhases(read(), {false, false, false, true, false, 0}, "mouse up");
    }
}

TEST(TapWrapper, AFingerDownTakesThePointerFromTheMouse) {
    Harness h;
    h.setTouchSupported(true);
    // Both go down before the same step. The finger wins: the position is 300, not 5, and Moved
    // stays false, which a mouse press would have set.
    h.pointerDown({5, 5});
    h.touchDown(0, {300, 400});
    h.step();
    expectPhases(read(), {true, false, false, false, true, 1}, "finger and mouse down");
    EXPECT_FLOAT_EQ(TapWrapper::getMousePosition().x, 300);
    h.touchUp(0, {300, 400});
    h.step();
    // The finger's end is reported; the mouse, still held, plays again from the next frame.
    EXPECT_TRUE(TapWrapper::getMouseButtonUp());
    EXPECT_FLOAT_EQ(TapWrapper::getMousePosition().x, 300);
    h.step();
    // Began stays false because the mouse was pressed frames ago. It takes over as held, and the
    // position goes from 300 back to 5.
    expectPhases(read(), {false, true, false, false, true, 1}, "mouse still held");
    EXPECT_FLOAT_EQ(TapWrapper::getMousePosition().x, 5);
}
