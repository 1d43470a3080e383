/*
 * Clips a 400 x 400 coral picture with a smaller mask and checks that drawing and tap hits stop at
 * the same outline. Pixels are sampled in design units from the canvas centre, y upwards, while
 * raycasts take screen points with that centre at {320, 568}. The samples outside the mask still
 * lie within the picture, so paper colour there shows that the mask did the clipping.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"

using namespace engine;
using nlohmann::json;

namespace {
// The mask's own graphic is hidden, so coral can only come from the child. Tests may still edit
// the returned JSON, such as its rect, before building the scene.
json masked(const char* shape) {
    json child = uiNode("Picture", {{"size", {400, 400}}}, json::array({{{"type", "Image"}, {"color", "#E86F51"}}}));
    return uiNode("Mask", {{"size", {200, 200}}}, json::array({{{"type", "Mask"}, {"shape", shape}, {"showMaskGraphic", false}}, {{"type", "Image"}}}),
                  json::array({child}));
}
}  // namespace

TEST(Mask, RectangleClipsDrawingAndHits) {
    Harness h;
    buildUiScene(json::array({masked("rectangle")}));
    h.step();
    auto shot = h.screenshot();
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, 0), kCoral));
    EXPECT_TRUE(colorNear(designPixel(*shot, 95, 95), kCoral));
    EXPECT_TRUE(colorNear(designPixel(*shot, 150, 0), kPaper));
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, -150), kPaper));
    auto* events = EventSystem::current();
    EXPECT_EQ(events->raycastAll({320, 568}).front().gameObject->name(), "Picture");
    EXPECT_TRUE(events->raycastAll({320 + 150, 568}).empty()) << "the clipped part takes no taps";
}

TEST(Mask, EllipseClipsToARoundShape) {
    Harness h;
    buildUiScene(json::array({masked("ellipse")}));
    h.step();
    auto shot = h.screenshot();
    h.saveScreenshot("ui_circle_mask");
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, 0), kCoral));
    EXPECT_TRUE(colorNear(designPixel(*shot, 95, 0), kCoral));
    // About 120 from the centre, beyond the radius of 100, yet inside the 200 x 200 square that a
    // rectangle mask would keep.
    EXPECT_TRUE(colorNear(designPixel(*shot, 85, 85), kPaper)) << "the square's corner is outside the circle";
    EXPECT_TRUE(EventSystem::current()->raycastAll({320 + 85, 568 + 85}).empty());
}

TEST(Mask, ArchKeepsSquareFeetUnderAHalfRoundCrown) {
    Harness h;
    json m = masked("arch");
    m["rect"]["size"] = {200, 300};
    buildUiScene(json::array({m}));
    h.step();
    auto shot = h.screenshot();
    // The crown is a half circle of radius 100 centred 50 units above the middle.
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, 145), kCoral)) << "the top of the crown";
    EXPECT_TRUE(colorNear(designPixel(*shot, 95, -145), kCoral)) << "a square bottom corner";
    EXPECT_TRUE(colorNear(designPixel(*shot, 95, 45), kCoral)) << "the side below the spring line";
    // 85 across and 85 up from the crown's centre at y 50, so again about 120 away.
    EXPECT_TRUE(colorNear(designPixel(*shot, 85, 135), kPaper)) << "a top corner, outside the crown";
    EXPECT_TRUE(EventSystem::current()->raycastAll({320 + 85, 568 + 135}).empty());
    EXPECT_FALSE(EventSystem::current()->raycastAll({320 + 95, 568 - 145}).empty());
}

TEST(Mask, RotatedMaskClipsAlongItsEdges) {
    Harness h;
    json m = masked("rectangle");
    m["rect"]["rotation"] = 45;
    buildUiScene(json::array({m}));
    h.step();
    auto shot = h.screenshot();
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, 130), kCoral)) << "the diamond's top corner";
    // Turned by 45 degrees, the square reaches 141 along the axes but only 100 along the
    // diagonals. Unrotated, both samples would give the opposite colour.
    EXPECT_TRUE(colorNear(designPixel(*shot, 95, 95), kPaper));
}
