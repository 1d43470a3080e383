/*
 * Builds a clipped vertical list, fills it with button rows and drives it by drag, wheel, tap and
 * direct setting of its position. The content's anchored y is 0 at the top and grows as the list
 * scrolls towards its end, while the normalized position is 1 at the top and falls. Ten rows make
 * 1110 units of content in a 400-unit viewport, which leaves 710 to scroll. Drags leave a velocity
 * behind, so tests let time pass before they check where the list rests.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using nlohmann::json;

namespace {
// A vertical list, 400 x 400, whose content grows with its rows.
json scrollView() {
    // With the pivot on the top edge the content grows downwards as rows are added, and the first
    // row stays put. The fitter supplies the height, the stretched anchors the width.
    json content = uiNode("Content", {{"anchors", "stretchTop"}, {"pivot", {0.5, 1}}, {"size", {0, 0}}},
                          json::array({{{"type", "VerticalLayoutGroup"}, {"spacing", 10}, {"padding", 10}, {"childControlWidth", true},
                                        {"childForceExpandWidth", true}},
                                       {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}}));
    json viewport = uiNode("Viewport", {{"anchors", "stretch"}, {"size", {0, 0}}}, json::array({{{"type", "RectMask2D"}}, {{"type", "Image"}, {"color", "#FFFFFF"}}}),
                           json::array({content}));
    // Both paths are relative to the ScrollView, so they must follow the names and nesting of the
    // nodes above.
    return uiNode("ScrollView", {{"size", {400, 400}}},
                  json::array({{{"type", "ScrollRect"}, {"content", "Viewport/Content"}, {"viewport", "Viewport"}, {"horizontal", false}}}),
                  json::array({viewport}));
}

// The width of 0 is a placeholder that the list's group replaces. The label is no raycast target,
// so a tap on the text reaches the row and its Button.
json row(int i) {
    return uiNode("Row" + std::to_string(i), {{"size", {0, 100}}},
                  json::array({{{"type", "Image"}, {"color", "#E86F51"}}, {{"type", "Button"}}}),
                  json::array({uiNode("Label", {{"anchors", "stretch"}, {"size", {0, 0}}},
                                      json::array({{{"type", "Text"}, {"text", "Row " + std::to_string(i)}, {"raycastTarget", false}}}))}));
}

// The harness is declared first, so it exists before the scene is built and outlives both
// references.
struct ScrollFixture {
    Harness h;
    Ref<ScrollRect> scroll;
    Ref<RectTransform> content;
    explicit ScrollFixture(int rows) {
        buildUiScene(json::array({scrollView()}));
        auto contentObject = h.find("Canvas/ScrollView/Viewport/Content");
        for (int i = 0; i < rows; ++i) LayoutBuilder::build(row(i), contentObject);
        scroll = h.find("Canvas/ScrollView")->getComponent<ScrollRect>();
        content = contentObject->getComponent<RectTransform>();
        // Rows were added after the canvas was built; sizes hold only once this step has laid them
        // out.
        h.step();
    }
};
}  // namespace

TEST(ScrollRect, ContentGrowsWithItsRowsAndStartsAtTheTop) {
    ScrollFixture f(10);
    // Ten rows of 100 with 10 between them and 10 of padding around.
    EXPECT_NEAR(f.content->size().y, 10 * 100 + 9 * 10 + 20, 0.01);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, 1e-4);
    auto first = f.h.find("Canvas/ScrollView/Viewport/Content/Row0")->getComponent<RectTransform>();
    // The viewport's 400 less 10 of padding on either side.
    EXPECT_NEAR(first->size().x, 380, 0.01) << "the group gives rows the content's width";
}

TEST(ScrollRect, RowsOutsideTheViewportAreClippedAndCannotBeTapped) {
    ScrollFixture f(10);
    auto shot = f.h.screenshot();
    f.h.saveScreenshot("ui_scroll_list");
    // The fourth row lies below the 400-unit viewport: not drawn, not hit.
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, 150), kCoral));
    // The viewport ends at -200, so this sample and the raycast below fall 50 units beneath it.
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, -250), kPaper));
    auto hits = EventSystem::current()->raycastAll({320, 568 - 250});
    EXPECT_TRUE(hits.empty());
}

TEST(ScrollRect, DragMovesTheListAndAFlingSlowsDown) {
    ScrollFixture f(10);
    float start = f.content->anchoredPosition().y;
    f.h.dragScroll("Canvas/ScrollView", {0, 300}, 6);
    float released = f.content->anchoredPosition().y;
    EXPECT_GT(released - start, 250);
    float speed = f.scroll->velocity().y;
    EXPECT_GT(speed, 100) << "a fling carries on after the release";
    f.h.stepSeconds(0.25);
    EXPECT_GT(f.content->anchoredPosition().y, released);
    EXPECT_LT(f.scroll->velocity().y, speed);
    f.h.stepSeconds(4);
    // This comparison leaves practically no tolerance at 0: the fling must come to a real stop,
    // not merely become very slow.
    EXPECT_FLOAT_EQ(f.scroll->velocity().y, 0);
    float end = f.content->anchoredPosition().y;
    EXPECT_LE(end, 1110 - 400 + 0.5f) << "it stops at the list's end";
}

TEST(ScrollRect, OverDraggedListSpringsBack) {
    ScrollFixture f(10);
    f.h.dragScroll("Canvas/ScrollView", {0, -300}, 6);
    EXPECT_LT(f.content->anchoredPosition().y, -20) << "pulled past the top, it gives a little";
    EXPECT_GT(f.content->anchoredPosition().y, -300) << "but less than the finger moved";
    f.h.stepSeconds(1.5);
    EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.5);
}

TEST(ScrollRect, ResetPutsTheListBackAtItsStart) {
    ScrollFixture f(10);
    f.h.dragScroll("Canvas/ScrollView", {0, 400}, 4);
    f.h.stepSeconds(2);
    EXPECT_LT(f.scroll->verticalNormalizedPosition(), 0.9f);
    f.scroll->setVerticalNormalizedPosition(1);
    // Read without a step in between: the setter moves the content at once. The frames that follow
    // would reveal any velocity it had left.
    EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.01);
    f.h.step(30);
    EXPECT_NEAR(f.content->anchoredPosition().y, 0, 0.01) << "no fling left over after a reset";
}

TEST(ScrollRect, ADragOverARowScrollsWithoutClickingIt) {
    ScrollFixture f(10);
    int clicks = 0;
    f.h.find("Canvas/ScrollView/Viewport/Content/Row1")->getComponent<Button>()->onClick.addListener([&] { ++clicks; });
    Vec2 at;
    ASSERT_TRUE(f.h.uiScreenPoint("Canvas/ScrollView/Viewport/Content/Row1", at));
    f.h.drag(at, at + Vec2{0, 120}, 5);
    EXPECT_EQ(clicks, 0);
    f.h.stepSeconds(2);
    // Brings Row1 back into view once the fling is over. The tap then proves that the listener
    // works, so the zero clicks above were due to the drag.
    f.scroll->setVerticalNormalizedPosition(1);
    ASSERT_TRUE(f.h.tapUI("Canvas/ScrollView/Viewport/Content/Row1"));
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollRect, WheelScrollsTheListUnderThePointer) {
    ScrollFixture f(10);
    EventSystem::current()->processScroll({320, 568}, {0, -2});
    // A wheel delta of -2 moves the list 80 units towards its end, 40 for each unit of delta, with
    // no frame needed in between.
    EXPECT_NEAR(f.content->anchoredPosition().y, 80, 0.01);
}
