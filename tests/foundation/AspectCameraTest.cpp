/*
 * Checks a camera that keeps the visible world as wide as a 9:16 band on differing screens, the
 * second camera that paints the bars beside it, and a mover that eases its size and position.
 * mainCamera() sets only the wanted size; the viewport and half height follow from it during a
 * step, so the tests step before they read the camera. The mover works on the same size field and
 * transform, and the camera picks the new size up from there.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "foundation/AspectCamera.h"
#include "foundation/AspectCameraMover.h"

using namespace engine;
using Quillory::AspectCamera;
using Quillory::AspectCameraMover;

namespace {
// The band is cleared to white and the bars to (30, 60, 90), so a screenshot tells them apart.
Ref<AspectCamera> mainCamera(float size) {
    auto o = GameObject::create("Main Camera");
    o->setTag("MainCamera");
    o->transform().setLocalPosition({0, 0, -10});
    auto cam = o->addComponent<Camera>();
    cam->backgroundColor = {1, 1, 1, 1};
    auto aspect = o->addComponent<AspectCamera>();
    aspect->size = size;
    aspect->backgroundColor = {30, 60, 90, 255};
    return aspect;
}
}  // namespace

TEST(AspectCamera, ViewportAndHalfHeightFollowTheScreensShape) {
    struct Case {
        const char* screen;
        int width, height;
        Rect viewport;
        float orthographicSize;
    };
    // The share of the screen width that a 9:16 band fills: (4/3) / (16/9) = 0.75 on the tablet,
    // which leaves 0.125 on each side.
    const float tablet = (1024.f / 768.f) / (16.f / 9.f);
    const float design = (1136.f / 640.f) / (16.f / 9.f);
    // Two cases: a screen wider than 9:16 keeps the half height and narrows the viewport, while a
    // taller one keeps the full viewport and raises the half height, here to 4.8 x 19.5 / 16 =
    // 5.85.
    const std::vector<Case> cases = {
        {"9:16, the design shape", 720, 1280, {0, 0, 1, 1}, 4.8f},
        {"3:4 tablet", 768, 1024, {(1 - tablet) / 2, 0, tablet, 1}, 4.8f},
        {"9:19.5 tall phone", 720, 1560, {0, 0, 1, 1}, 4.8f * 19.5f / 16.f},
        {"640 x 1136, a hair wider than 9:16", 640, 1136, {(1 - design) / 2, 0, design, 1}, 4.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Harness h(c.width, c.height);
        auto aspect = mainCamera(4.8f);
        h.step();
        EXPECT_FLOAT_EQ(aspect->aspectRate, 9.f / 16.f);
        Rect r = aspect->_camera->rect;
        EXPECT_NEAR(r.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(r.y, c.viewport.y, 1e-5f);
        EXPECT_NEAR(r.width, c.viewport.width, 1e-5f);
        EXPECT_NEAR(r.height, c.viewport.height, 1e-5f);
        EXPECT_NEAR(aspect->_camera->orthographicSize, c.orthographicSize, 1e-5f);
        // Whatever the screen, the visible world is as wide as the design's 9:16 band.
        EXPECT_NEAR(aspect->_camera->orthographicSize * aspect->_camera->aspect(), 4.8f * 9.f / 16.f, 1e-3f);
    }
}

TEST(AspectCamera, ABarCameraPaintsTheSidesOfAWideScreen) {
    Harness h(768, 1024);
    auto aspect = mainCamera(6);
    h.step();
    // The test does not create this object; it has to exist by that name after the first step.
    auto bars = GameObject::findGlobal("Background Color Camera");
    ASSERT_TRUE(bars);
    auto back = bars->getComponent<Camera>();
    ASSERT_TRUE(back);
    // The low depth draws it before the main camera, and the empty culling mask leaves it nothing
    // to draw but its clear colour.
    EXPECT_EQ(back->depth, -99.f);
    EXPECT_EQ(back->cullingMask, 0);
    EXPECT_TRUE(back->clearSolid);
    EXPECT_EQ(Color32::fromColor(back->backgroundColor), (Color32{30, 60, 90, 255}));
    EXPECT_EQ(aspect->_backgroundCamera.get(), back.get());

    // The band is 0.75 x 768 = 576 pixels wide, with 96 left over on each side.
    auto shot = h.screenshot();
    h.saveScreenshot("aspect_camera_3x4");
    EXPECT_EQ(shot->getPixel(20, 500), (Color32{30, 60, 90, 255}));   // left bar
    EXPECT_EQ(shot->getPixel(750, 500), (Color32{30, 60, 90, 255}));  // right bar
    EXPECT_EQ(shot->getPixel(384, 500), (Color32{255, 255, 255, 255}));  // the main camera's band
    EXPECT_EQ(shot->getPixel(100, 500), (Color32{255, 255, 255, 255}));  // band: x from 96 to 672
}

TEST(AspectCamera, ASizeSetBySceneCodeTakesEffectOnTheNextFrame) {
    Harness h(720, 1560);
    auto aspect = mainCamera(3);
    h.step();
    EXPECT_NEAR(aspect->_camera->orthographicSize, 3 * 19.5f / 16.f, 1e-5f);
    aspect->size = 6.2f;
    h.step();
    EXPECT_NEAR(aspect->_camera->orthographicSize, 6.2f * 19.5f / 16.f, 1e-5f);
    // A resize (a rotated or resized window) is picked up the same way.
    h.resize(768, 1024);
    h.step();
    // 3:4 is wider than 9:16, so the half height falls back to the plain size and the viewport
    // becomes narrower than the screen.
    EXPECT_NEAR(aspect->_camera->orthographicSize, 6.2f, 1e-5f);
    EXPECT_LT(aspect->_camera->rect.width, 1.f);
}

TEST(AspectCamera, ScreenPointsOnTheLetterboxedCameraRoundTrip) {
    Harness h(768, 1024);
    auto aspect = mainCamera(4.8f);
    // Moved off the origin so that the conversions must take the camera's position into account.
    aspect->transform().setLocalPosition({-1, -1, -10});
    h.step();
    auto& cam = *aspect->_camera;
    // All three points lie inside the band, which reaches 2.7 units sideways and 4.8 up and down
    // from the camera; x = -3.5 is 2.5 to its left.
    for (Vec3 world : {Vec3{-1, -1, 0}, Vec3{-3.5f, 1.5f, 0}, Vec3{0.5f, -3.5f, 0}}) {
        Vec3 s = cam.worldToScreenPoint(world);
        EXPECT_GE(s.x, cam.pixelRect().x);
        EXPECT_LE(s.x, cam.pixelRect().xMax());
        Vec3 back = cam.screenToWorldPoint(s);
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
    }
    // The camera's own position maps to the middle of the whole screen, since the viewport begins
    // at 96 and 96 + 576 / 2 = 384.
    Vec3 centre = cam.worldToScreenPoint({-1, -1, 0});
    EXPECT_NEAR(centre.x, 384, 1e-2f);
    EXPECT_NEAR(centre.y, 512, 1e-2f);
}

TEST(AspectCameraMover, EasesSizeAndPositionAtThreeUnitsASecondAndLandsOnTheTargets) {
    Harness h(720, 1280);
    // A fixed rate turns frame counts into time: ten frames are a third of a second.
    Time::setTargetFrameRate(30);
    auto aspect = mainCamera(3);
    auto mover = aspect->gameObject().addComponent<AspectCameraMover>();
    h.step(5);
    EXPECT_EQ(aspect->size, 3.f);  // no targets: at rest
    EXPECT_EQ(aspect->transform().position(), (Vec3{0, 0, -10}));
    mover->animateSize(4.8f);
    mover->animatePos({3, 4});
    h.step(10);  // 1/3 s: 1 unit each
    EXPECT_NEAR(aspect->size, 4.f, 1e-4f);
    // The speed holds along the straight line, not for each axis: the target is 5 units away, so
    // one unit of travel gives (3/5, 4/5).
    EXPECT_NEAR(aspect->transform().position().x, 0.6f, 1e-4f);
    EXPECT_NEAR(aspect->transform().position().y, 0.8f, 1e-4f);
    // Two seconds allow 6 units, more than the 4 still to go. The exact comparisons show that the
    // mover lands on the target without overshooting, and z keeps its -10.
    h.step(60);
    EXPECT_EQ(aspect->size, 4.8f);
    EXPECT_EQ(aspect->transform().position(), (Vec3{3, 4, -10}));
    mover->animateSize(2);
    // 4.8 down to 2 is 2.8 units, just under the 3 that one second allows.
    h.step(30);
    EXPECT_EQ(aspect->size, 2.f);
}
