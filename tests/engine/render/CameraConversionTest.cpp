#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}
}  // namespace

TEST(CameraConversion, WorldScreenAndViewportRoundTripWithALetterboxedViewport) {
    // A 3:4 screen with a centred 9:16 band, as on a tablet.
    Harness h(768, 1024);
    auto o = GameObject::create("Main Camera");
    o->transform().setLocalPosition({-1, -1, -10});
    auto cam = o->addComponent<Camera>();
    float r = (1024.f / 768.f) / (16.f / 9.f);
    cam->rect = {(1 - r) / 2, 0, r, 1};
    cam->orthographicSize = 4.8f;
    Rect px = cam->pixelRect();
    EXPECT_NEAR(px.width / px.height, 9.f / 16.f, 1e-4f);
    EXPECT_NEAR(cam->aspect(), 9.f / 16.f, 1e-4f);

    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    float halfW = 4.8f * 9.f / 16.f;
    std::vector<Case> cases = {
        {{-1, -1, 0}, {384, 512, 0}},                                  // the camera's centre
        {{-1 - halfW, -1 - 4.8f, 0}, {px.x, 0, 0}},                    // bottom-left of the band
        {{-1 + halfW, -1 + 4.8f, 0}, {px.x + px.width, 1024, 0}},      // top-right of the band
        {{-1, -1 + 2.4f, 0}, {384, 768, 0}},
    };
    for (const Case& c : cases) {
        Vec3 s = cam->worldToScreenPoint(c.world);
        expectNear(s, c.screen, 0.05f);
        expectNear(cam->screenToWorldPoint(s), c.world);
        Vec3 v = cam->worldToViewportPoint(c.world);
        expectNear(cam->viewportToWorldPoint(v), c.world);
        expectNear(cam->screenToViewportPoint(s), v);
    }
    // A point on the bar left of the band lies outside the viewport and left of the world seen.
    Vec3 bar = cam->screenToViewportPoint({10, 512, 0});
    EXPECT_LT(bar.x, 0.f);
    EXPECT_LT(cam->screenToWorldPoint({10, 512, 0}).x, -1 - halfW);
}

TEST(CameraConversion, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Harness h;
    auto other = GameObject::create("Other")->addComponent<Camera>();
    EXPECT_FALSE(Camera::main());
    auto o = GameObject::create("Main Camera");
    o->setTag("MainCamera");
    auto cam = o->addComponent<Camera>();
    EXPECT_EQ(Camera::main().get(), cam.get());
    o->setActive(false);
    EXPECT_FALSE(Camera::main());
}
