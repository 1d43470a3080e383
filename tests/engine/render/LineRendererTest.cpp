/*
 * Renders lines through an orthographic camera and probes single pixels of a screenshot to check
 * their shape, colour and placement. Each test makes its Harness first, which fixes a 100 x 200
 * screen, then the camera, then a line whose world points map to known pixels. The probes sit a
 * few pixels inside or outside an expected edge, so they do not depend on how the edge itself is
 * rasterised.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// 10 pixels a world unit, world (0, 0) at pixel (50, 100).
void camera() {
    auto o = GameObject::create("Main Camera");
    o->setTag("MainCamera");
    auto cam = o->addComponent<Camera>();
    cam->orthographicSize = 10;
    cam->backgroundColor = Color::black();
}
bool lit(Color32 c) { return c.r > 0 || c.g > 0 || c.b > 0; }
}  // namespace

TEST(LineRenderer, DrawsAPolylineOfItsWidth) {
    Harness h(100, 200);
    camera();
    auto line = GameObject::create("LINE")->addComponent<LineRenderer>();
    line->setPositions({{-3, 0, 0}, {3, 0, 0}, {3, 5, 0}});
    line->setWidth(1);
    line->setColor({1, 1, 1, 1});
    auto shot = h.screenshot();
    EXPECT_TRUE(lit(shot->getPixel(50, 100)));   // on the first segment
    // Width 1 is 10 pixels, 5 on each side of y 100: 104 falls inside and 107 outside.
    EXPECT_TRUE(lit(shot->getPixel(50, 104)));   // within half the width
    EXPECT_FALSE(lit(shot->getPixel(50, 107)));  // beyond it
    EXPECT_TRUE(lit(shot->getPixel(80, 130)));   // on the second segment
    EXPECT_TRUE(lit(shot->getPixel(83, 102)));   // the mitred corner is filled
    EXPECT_FALSE(lit(shot->getPixel(20, 130)));
}

TEST(LineRenderer, ColourAndWidthRunFromStartToEnd) {
    Harness h(100, 200);
    camera();
    auto line = GameObject::create("LINE")->addComponent<LineRenderer>();
    line->setPositions({{-4, 0, 0}, {4, 0, 0}});
    line->startWidth = 0.2f;
    line->endWidth = 2.f;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 1};
    auto shot = h.screenshot();
    // The line spans x 10 to 90, so these probes sit about 3% in from each end. The width there is
    // near 0.25 units (1 pixel either side) and 1.95 units (almost 10 either side).
    Color32 left = shot->getPixel(12, 100), right = shot->getPixel(88, 100);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 50);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 50);
    EXPECT_FALSE(lit(shot->getPixel(12, 105)));  // thin at the start
    EXPECT_TRUE(lit(shot->getPixel(88, 108)));   // wide at the end
}

TEST(LineRenderer, LocalPointsFollowTheObjectAndAnEmptyLineDrawsNothing) {
    Harness h(100, 200);
    camera();
    auto o = GameObject::create("LINE");
    o->transform().setLocalPosition({0, 5, 0});
    auto line = o->addComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->setPositions({{-2, 0, 0}, {2, 0, 0}});
    line->setWidth(0.6f);
    auto shot = h.screenshot();
    EXPECT_TRUE(lit(shot->getPixel(50, 150)));
    EXPECT_FALSE(lit(shot->getPixel(50, 100)));
    line->setPositions({});
    // The earlier shot holds the frame from before the change, so a new one is taken.
    EXPECT_FALSE(lit(h.screenshot()->getPixel(50, 150)));
}
