#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiTestScene.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISpriteCache.h"

using namespace engine;
using nlohmann::json;

namespace {
// Share of the 200 x 200 square at the centre that is drawn in the image's colour, and
// which of its quarters are (bit 0 bottom-left, 1 bottom-right, 2 top-left, 3 top-right).
struct Coverage {
    float share;
    int quarters;
};

Coverage coverage(const Texture& shot) {
    int hit = 0, total = 0;
    int q[4] = {0, 0, 0, 0};
    for (int y = -96; y < 96; y += 4)
        for (int x = -96; x < 96; x += 4) {
            ++total;
            if (!colorNear(designPixel(shot, float(x) + 2, float(y) + 2), kCoral, 20)) continue;
            ++hit;
            ++q[(x >= 0 ? 1 : 0) + (y >= 0 ? 2 : 0)];
        }
    int mask = 0;
    for (int i = 0; i < 4; ++i)
        if (q[i] > total / 4 * 0.9) mask |= 1 << i;
    return {float(hit) / float(total), mask};
}

struct FillCase {
    const char* method;
    int origin;
    bool clockwise;
    int quarters;
    float share = 0.25f;
};
// Test lists name the case, not its bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.method << " from " << c.origin << (c.clockwise ? " clockwise" : " anticlockwise");
}
}  // namespace

class FilledImage : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledImage, AQuarterFillCoversAQuarter) {
    const FillCase& c = GetParam();
    Harness h;
    buildUiScene(json::array({uiNode("Meter", {{"size", {200, 200}}},
                                     json::array({{{"type", "Image"}, {"color", "#E86F51"}, {"imageType", "Filled"}, {"fillMethod", c.method},
                                                   {"fillOrigin", c.origin}, {"fillClockwise", c.clockwise}, {"fillAmount", 0.25}}}))}));
    h.step();
    Coverage got = coverage(*h.screenshot());
    EXPECT_NEAR(got.share, c.share, 0.03) << c.method << " origin " << c.origin;
    if (c.quarters >= 0) {
        EXPECT_EQ(got.quarters, c.quarters) << c.method << " origin " << c.origin;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FilledImage,
                         ::testing::Values(FillCase{"Horizontal", 0, true, -1}, FillCase{"Horizontal", 1, true, -1},
                                           FillCase{"Vertical", 0, true, -1}, FillCase{"Vertical", 1, true, -1},
                                           // From 12 o'clock clockwise: the top-right quarter.
                                           FillCase{"Radial360", 2, true, 8},
                                           // From 6 o'clock clockwise: the bottom-left quarter.
                                           FillCase{"Radial360", 0, true, 1},
                                           // From 12 o'clock the other way: the top-left quarter.
                                           FillCase{"Radial360", 2, false, 4},
                                           // Fills sweep angles: from an edge's middle a quarter of 180 degrees
                                           // is an eighth of the square, from a corner 22.5 degrees a fifth.
                                           FillCase{"Radial180", 0, true, -1, 0.125f}, FillCase{"Radial90", 0, true, -1, 0.207f}),
                         [](const auto& info) {
                             const FillCase& c = info.param;
                             return std::string(c.method) + "_From" + std::to_string(c.origin) +
                                    (c.clockwise ? "_Clockwise" : "_Anticlockwise");
                         });

TEST(Image, FillAmountIsClampedAndEmptyDrawsNothing) {
    Harness h;
    buildUiScene(json::array({uiNode("Meter", {{"size", {200, 200}}},
                                     json::array({{{"type", "Image"}, {"color", "#E86F51"}, {"imageType", "Filled"}, {"fillAmount", 3}}}))}));
    auto image = h.find("Canvas/Meter")->getComponent<Image>();
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
    h.step();
    EXPECT_NEAR(coverage(*h.screenshot()).share, 1.0, 0.01);
    image->setFillAmount(0);
    EXPECT_NEAR(coverage(*h.screenshot()).share, 0.0, 0.01);
}

TEST(Image, SvgIsRasterisedAtTheSizeItIsDrawn) {
    Harness h(320, 568);
    buildUiScene(json::array({uiNode("Icon", {{"size", {128, 128}}}, json::array({{{"type", "Image"}, {"sprite", "Sprites/UI/icon_star"}}}))}));
    h.step();
    h.screenshot();
    auto image = h.find("Canvas/Icon")->getComponent<Image>();
    ASSERT_TRUE(image->mainTexture());
    // 128 design units at half scale: 64 device pixels, not the file's 64 units at full scale.
    EXPECT_EQ(image->mainTexture()->width(), 64);
    int before = UISpriteCache::rasterCount();
    h.step(3);
    h.screenshot();
    EXPECT_EQ(UISpriteCache::rasterCount(), before);
}

TEST(Image, SlicedPanelKeepsItsCornersWhenItGrows) {
    Harness h;
    buildUiScene(json::array({uiNode("Panel", {{"size", {500, 300}}},
                                     json::array({{{"type", "Image"}, {"sprite", "Sprites/UI/button_primary"}, {"imageType", "Sliced"}}}))}));
    h.step();
    auto shot = h.screenshot();
    h.saveScreenshot("ui_sliced_panel");
    // Inside the panel: the fill colour; just inside the corner's curve: the background.
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, 0), kCoral));
    EXPECT_TRUE(colorNear(designPixel(*shot, -240, 0), kCoral, 12));
    EXPECT_TRUE(colorNear(designPixel(*shot, -246, 142), kPaper, 12)) << "the rounded corner is not stretched";
    auto image = h.find("Canvas/Panel")->getComponent<Image>();
    EXPECT_EQ(image->mainTexture()->width(), 96);
}
