/*
 * Lays out small canvases described in JSON and compares the resulting rectangles with numbers
 * worked out by hand. A scene is built, the harness is stepped so that layout runs, and only then
 * are positions and sizes read from the RectTransforms. Anchors are checked in a parent of fixed
 * size, layout groups by their children's centres. A later change to text or visibility needs
 * another step before it shows.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiTestScene.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using nlohmann::json;

namespace {
// Takes the middle of the rect, not the transform's position, which is the pivot and may lie off
// centre. A design unit is a hundredth of a world unit: 1.2 in the world comes back as 120. The
// path must name an object with a RectTransform.
Vec2 centreOf(Harness& h, const std::string& path) {
    auto rt = h.find(path)->getComponent<RectTransform>();
    Vec3 c = rt->transform().transformPoint({rt->rect().center().x, rt->rect().center().y, 0});
    // Back into design units around the canvas centre.
    return {c.x * 100, c.y * 100};
}

json box(const std::string& name, float w, float h) { return uiNode(name, {{"size", {w, h}}}, json::array({{{"type", "Image"}}})); }
}  // namespace

struct AnchorCase {
    const char* name;
    json rect;
    Rect expected;  // in the 400 x 200 parent, origin at its centre
};

class RectAnchors : public ::testing::TestWithParam<AnchorCase> {};
// Test lists name the case, not its bytes.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

TEST_P(RectAnchors, PlaceTheRectangleInItsParent) {
    const AnchorCase& c = GetParam();
    Harness h;
    buildUiScene(json::array({uiNode("Parent", {{"size", {400, 200}}}, json::array(), json::array({uiNode("Child", c.rect, json::array())}))}));
    h.step();
    auto rt = h.find("Canvas/Parent/Child")->getComponent<RectTransform>();
    Vec3 p = rt->transform().localPosition();
    Rect r = rt->rect();
    // The rect is relative to the pivot, so adding the pivot's local position gives the lower-left
    // corner. For "bottom right" the pivot lands at (200 - 8, -100 + 8) = (192, -92) and the rect
    // starts 40 to its left, at 152.
    Rect inParent{p.x + r.x, p.y + r.y, r.width, r.height};
    EXPECT_NEAR(inParent.x, c.expected.x, 1e-3) << c.name;
    EXPECT_NEAR(inParent.y, c.expected.y, 1e-3) << c.name;
    EXPECT_NEAR(inParent.width, c.expected.width, 1e-3) << c.name;
    EXPECT_NEAR(inParent.height, c.expected.height, 1e-3) << c.name;
}

// Insets run left, bottom, right, top: 10 and 30 leave 360 of the width, 20 and 40 leave 140 of
// the height. On a stretched axis the size is added to the parent's, so -20 gives 380.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectAnchors,
    ::testing::Values(AnchorCase{"centre", {{"size", {100, 50}}}, {-50, -25, 100, 50}},
                      AnchorCase{"stretch", {{"anchors", "stretch"}, {"size", {0, 0}}}, {-200, -100, 400, 200}},
                      AnchorCase{"insets", {{"anchors", "stretch"}, {"insets", {10, 20, 30, 40}}}, {-190, -80, 360, 140}},
                      AnchorCase{"top edge", {{"anchors", "stretchTop"}, {"pivot", {0.5, 1}}, {"size", {-20, 50}}}, {-190, 50, 380, 50}},
                      AnchorCase{"bottom right", {{"anchors", "bottomRight"}, {"pivot", {1, 0}}, {"position", {-8, 8}}, {"size", {40, 40}}},
                                 {152, -92, 40, 40}}),
    [](const auto& info) {
        // GoogleTest accepts no spaces in parameter names: "top edge" becomes top_edge.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST(RectTransform, ATweenOfTheTransformMovesTheRectangle) {
    Harness h;
    buildUiScene(json::array({box("Box", 50, 50)}));
    h.step();
    // From here on the variable hides the box() helper.
    auto box = h.find("Canvas/Box");
    Tween::localMove(box, {120, -40, 0}, 0.2f);
    h.stepSeconds(0.3);
    auto rt = box->getComponent<RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition().x, 120, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, -40, 1e-3);
    // The tween is over by now, so these frames show whether layout agrees with the new position
    // or puts the old one back.
    h.step(2);
    EXPECT_NEAR(box->transform().localPosition().x, 120, 1e-3) << "the canvas's layout keeps it there";
}

TEST(LayoutGroup, HorizontalRowWithSpacingAndAlignment) {
    Harness h;
    buildUiScene(json::array({uiNode("Row", {{"size", {500, 100}}},
                                     json::array({{{"type", "HorizontalLayoutGroup"}, {"spacing", 20}, {"padding", 10}, {"childAlignment", "MiddleCenter"}}}),
                                     json::array({box("A", 100, 50), box("B", 100, 80), box("C", 100, 50)}))}));
    h.step();
    // 340 wide in all, centred in the 500: starts at -170.
    EXPECT_NEAR(centreOf(h, "Canvas/Row/A").x, -120, 0.01);
    EXPECT_NEAR(centreOf(h, "Canvas/Row/B").x, 0, 0.01);
    EXPECT_NEAR(centreOf(h, "Canvas/Row/C").x, 120, 0.01);
    EXPECT_NEAR(centreOf(h, "Canvas/Row/B").y, 0, 0.01);
    // A hidden child takes no room.
    h.find("Canvas/Row/B")->setActive(false);
    h.step();
    // Two boxes and one gap make 220, so the row starts at -110 and A's centre is 50 further on.
    EXPECT_NEAR(centreOf(h, "Canvas/Row/A").x, -60, 0.01);
}

TEST(LayoutGroup, GridFillsRowsOfCells) {
    Harness h;
    json children = json::array();
    for (int i = 0; i < 5; ++i) children.push_back(box("Cell" + std::to_string(i), 10, 10));
    buildUiScene(json::array({uiNode("Grid", {{"size", {400, 400}}},
                                     json::array({{{"type", "GridLayoutGroup"}, {"cellSize", {100, 80}}, {"spacing", 10},
                                                   {"constraint", "FixedColumnCount"}, {"constraintCount", 3}},
                                                  {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}}),
                                     children)}));
    h.step();
    // Five cells in three columns take two rows: 2 * 80 and one gap of 10.
    EXPECT_NEAR(h.find("Canvas/Grid")->getComponent<RectTransform>()->size().y, 170, 0.01);
    Vec2 first = centreOf(h, "Canvas/Grid/Cell0"), fourth = centreOf(h, "Canvas/Grid/Cell3"), third = centreOf(h, "Canvas/Grid/Cell2");
    EXPECT_NEAR(third.x - first.x, 220, 0.01);
    EXPECT_NEAR(first.y - fourth.y, 90, 0.01);
    EXPECT_NEAR(fourth.x, first.x, 0.01);
    // The cells were built 10 wide; the group gives them cellSize instead.
    EXPECT_NEAR(h.find("Canvas/Grid/Cell4")->getComponent<RectTransform>()->size().x, 100, 0.01);
}

TEST(LayoutGroup, FitterSizesALabelToItsText) {
    Harness h;
    buildUiScene(json::array({uiNode("Label", {{"size", {10, 10}}},
                                     json::array({{{"type", "Text"}, {"text", "Fitted"}, {"wrap", false}},
                                                  {{"type", "ContentSizeFitter"}, {"horizontalFit", "PreferredSize"}, {"verticalFit", "PreferredSize"}}}))}));
    h.step();
    auto rt = h.find("Canvas/Label")->getComponent<RectTransform>();
    auto text = h.find("Canvas/Label")->getComponent<Text>();
    EXPECT_NEAR(rt->size().x, text->textSize().x, 1.01);
    // Well above the 10 the label was built with, so the fitter must have resized it.
    EXPECT_GT(rt->size().x, 40);
    text->setText("Fitted, and longer");
    h.step();
    EXPECT_GT(rt->size().x, 150);
}
