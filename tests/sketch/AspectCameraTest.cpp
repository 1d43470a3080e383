/*
 * Tests how the main camera fits a sketch of a given size to the screen's safe area: where the
 * viewport sits and how much of the sketch's world it shows. Each test builds a scene whose sketch
 * calls size(), steps a frame so that the camera adjusts, and reads the result. The safe area is
 * set through static calls and cleared again after use.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "sketch/AspectCamera.h"
#include "tests/sketch/SketchFixture.h"

using namespace engine;
using Brakken::AspectCamera;

namespace {

struct ScreenCase {
    const char* name;
    Rect safeArea;
    Rect viewport;
    float halfHeight;
};

int countObjects(const std::string& name) {
    int n = 0;
    for (GameObject* root : World::get().roots())
        if (root->name() == name) ++n;
    return n;
}

}  // namespace

TEST(SketchAspectCamera, FitsTheWidthOrPillarboxesByTheSafeArea) {
    // Worked through: 1386 / 640 * 568 / (1136 / 640) is 693, half of 1386, as one sketch unit is
    // one pixel there. On the square screen the picture takes 640 / 1136, about 0.563 of the
    // width, leaving about 0.218 on either side.
    const ScreenCase cases[] = {
        // The sketch's own shape: the whole screen, half the sketch height.
        {"640x1136", {0, 0, 640, 1136}, {0, 0, 1, 1}, 568},
        // Taller than the sketch: the whole width, more seen above and below.
        {"640x1386", {0, 0, 640, 1386}, {0, 0, 1, 1}, 1386.f / 640 * 568 / (1136.f / 640)},
        // Wider: the full height with bars at the sides.
        {"1136x1136", {0, 0, 1136, 1136}, {(1 - 640.f / 1136) / 2, 0, 640.f / 1136, 1}, 568},
        // Only the safe area's shape counts, not the screen's.
        {"notch", {0, 100, 640, 1136}, {0, 0, 1, 1}, 568},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Screen::setSafeArea(c.safeArea);
        auto sketch = makeSketchScene([](TestSketch& s) { s.size(640, 1136); });
        h.step();
        auto camera = Camera::main();
        ASSERT_TRUE(camera);
        EXPECT_NEAR(camera->rect.x, c.viewport.x, 1e-5);
        EXPECT_NEAR(camera->rect.width, c.viewport.width, 1e-5);
        EXPECT_NEAR(camera->rect.height, c.viewport.height, 1e-5);
        EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-2);
        Vec3 p = camera->transform().position();
        // The camera sits over the middle of the 640 by 1136 sketch; sketch y grows down and world
        // y up, hence -568.
        EXPECT_EQ(p, (Vec3{320, -568, -10}));
        Screen::clearSafeArea();
    }
}

TEST(SketchAspectCamera, EverySizeCallMakesABarCameraThatDrawsNoObjects) {
    Harness h;
    auto sketch = makeSketchScene([](TestSketch& s) {
        s.size(640, 1136);
        s.size(320, 568);
    });
    h.step();
    EXPECT_EQ(countObjects("BACKGROUND_CAMERA"), 2);
    auto aspect = AspectCamera::getInstance();
    ASSERT_TRUE(aspect);
    // Both bar cameras remain, but the later size call sets the shape.
    EXPECT_EQ(aspect->aspect, (Vec2{320, 568}));
    EXPECT_FLOAT_EQ(sketch->width, 320);
    EXPECT_FLOAT_EQ(sketch->height, 568);
    auto bar = aspect->backgroundCameraObject->getComponent<Camera>();
    ASSERT_TRUE(bar);
    // A mask of 0 selects no layer, so this camera gives only its solid clear colour.
    EXPECT_EQ(bar->cullingMask, 0);
    EXPECT_EQ(bar->depth, -99);
    EXPECT_TRUE(bar->clearSolid);
    EXPECT_EQ(AspectCamera::getInstance()->gameObject().tag(), "MainCamera");
}

TEST(SketchAspectCamera, FollowsTheScreenEveryFrame) {
    Harness h;
    makeSketchScene([](TestSketch& s) { s.size(640, 1136); });
    h.step();
    Screen::setSafeArea({0, 0, 1136, 1136});
    h.step();
    EXPECT_LT(Camera::main()->rect.width, 1);
    Screen::clearSafeArea();
    h.step();
    EXPECT_FLOAT_EQ(Camera::main()->rect.width, 1);
}
