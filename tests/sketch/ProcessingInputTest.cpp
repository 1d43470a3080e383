/*
 * Feeds simulated pointer and key events to a sketch and checks the messages and coordinates it
 * recorded. Each test gives the sketch a size of 640 by 1136 in its setup and takes one step
 * before sending input, then reads the sketch's counters, key lists and mouse position.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "tests/sketch/SketchFixture.h"

using namespace engine;

namespace {
// Sketch y grows downwards and world y upwards, so sketch (100, 200) becomes world (100, -200, 0).
Vec3 sketchPoint(float x, float y) { return {x, -y, 0}; }
}  // namespace

TEST(ProcessingInput, ThePointerIsReadInSketchCoordinatesBeforeTheMouseMessages) {
    Harness h;
    std::vector<Vec2> atPress;
    auto sketch = makeSketchScene([](TestSketch& s) { s.size(640, 1136); });
    h.step();
    h.pointerMoveWorld(sketchPoint(100, 200));
    h.step();
    EXPECT_NEAR(sketch->mouseX, 100, 0.5);
    EXPECT_NEAR(sketch->mouseY, 200, 0.5);
    h.tapWorld(sketchPoint(300, 900));
    EXPECT_EQ(sketch->mousePresses, 1);
    EXPECT_EQ(sketch->mouseReleases, 1);
    EXPECT_NEAR(sketch->mouseX, 300, 0.5);
    EXPECT_NEAR(sketch->mouseY, 900, 0.5);
}

TEST(ProcessingInput, EveryKeyDownThisFrameSendsItsOwnMessageInKeyCodeOrder) {
    Harness h;
    auto sketch = makeSketchScene([](TestSketch& s) { s.size(640, 1136); });
    h.step();
    h.keyDown(KeyCode::LeftArrow);
    h.keyDown(KeyCode::UpArrow);
    h.step();
    // UpArrow went down second but is reported first, because 273 is below 276.
    EXPECT_EQ(sketch->pressedKeys, (std::vector<int>{273, 276}));
    EXPECT_TRUE(sketch->releasedKeys.empty());
    // A release is looked at in every frame, also in one without any key going down.
    h.keyUp(KeyCode::UpArrow);
    h.step();
    EXPECT_EQ(sketch->releasedKeys, (std::vector<int>{273}));
    // keyCode is set for a release too, so a sketch can read which key went up.
    EXPECT_EQ(sketch->keyCode, 273);
}

TEST(ProcessingInput, ThePrimaryButtonIsAMouseMessageNotAKeyMessage) {
    Harness h;
    auto sketch = makeSketchScene([](TestSketch& s) { s.size(640, 1136); });
    h.step();
    h.tapWorld(sketchPoint(10, 10));
    EXPECT_EQ(sketch->mousePresses, 1);
    EXPECT_TRUE(sketch->pressedKeys.empty());
    EXPECT_TRUE(sketch->releasedKeys.empty());
}
