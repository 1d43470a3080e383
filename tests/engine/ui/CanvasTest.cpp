/*
 * Checks how a canvas fits windows of different shapes, how its elements map to world and screen
 * positions, and what order they are drawn and hit in. Scenes are built from JSON and stepped
 * once; after that, geometry is read from the rectangles and the camera, and drawing is judged by
 * single pixels of a screenshot, given in design units from the centre. The design measures 640 x
 * 1136, and most expected numbers are ratios to that. The last test reads the shipped layouts from
 * disk without running them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using nlohmann::json;

namespace {
// An element with one plain coloured image, so a pixel's colour tells which element is on top
// there.
json block(const std::string& name, json rect, const char* color) {
    return uiNode(name, std::move(rect), json::array({{{"type", "Image"}, {"color", color}}}));
}
}  // namespace

TEST(Canvas, CoversTheCameraAtTheDesignSize) {
    // Half the design size in both directions, so the scale is 0.5 and the canvas keeps its 640 x
    // 1136 units.
    Harness h(320, 568);
    auto canvas = buildUiScene(json::array());
    h.step();
    auto c = canvas->getComponent<Canvas>();
    c->updateLayout();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
    EXPECT_NEAR(c->size().x, 640, 0.01);
    EXPECT_NEAR(c->size().y, 1136, 0.01);
    // 100 design units are one world unit with this camera.
    EXPECT_NEAR(canvas->transform().lossyScale().x, 0.01, 1e-5);
}

TEST(Canvas, TallerScreensGrowTheCanvasInHeight) {
    // The width allows a scale of 720 / 640 = 1.125 and the height about 1.37. The smaller one
    // wins, so the width stays 640 and the height grows to 1560 / 1.125, about 1387.
    Harness h(720, 1560);
    auto canvas = buildUiScene(json::array({block("Header", {{"anchors", "stretchTop"}, {"pivot", {0.5, 1}}, {"size", {0, 96}}}, "#E86F51")}));
    h.step();
    auto c = canvas->getComponent<Canvas>();
    c->updateLayout();
    EXPECT_NEAR(c->size().x, 640, 0.01);
    EXPECT_NEAR(c->size().y, 1560 * 640.0 / 720, 0.1);
    // A header anchored to the top stays at the top edge of the taller canvas.
    auto header = h.find("Canvas/Header")->getComponent<RectTransform>();
    // Corner 0 is the lower left, 1 the upper left and 2 the upper right. Screen y grows upwards,
    // so the top edge lies at the window's height.
    Vec3 corners[4];
    header->worldCorners(corners);
    Vec3 top = Camera::main()->worldToScreenPoint(corners[1]);
    EXPECT_NEAR(top.y, 1560, 0.5);
}

// In a window wider than 9:16 the whole design still shows: the canvas is as tall as the
// design and wider than it, so a centred design-wide panel keeps its margins and a stretched
// background reaches both edges.
TEST(Canvas, WideWindowsKeepTheWholeDesignInside) {
    struct Case {
        int w, h;
    };
    // All three are wider than 640:1136, so the height sets the scale. At 800 x 600 it is about
    // 0.528, and the canvas becomes about 1515 units wide.
    for (const Case& c : {Case{800, 600}, Case{768, 1024}, Case{1280, 1400}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Each size gets its own harness, which is gone before the next one starts.
        Harness h(c.w, c.h);
        auto canvas = buildUiScene(json::array({block("Paper", {{"anchors", "stretch"}, {"size", {0, 0}}}, "#F4EFE6"),
                                                block("Design", {{"size", {640, 1136}}}, "#E86F51")}));
        h.step();
        auto cv = canvas->getComponent<Canvas>();
        cv->updateLayout();
        EXPECT_NEAR(cv->scaleFactor(), c.h / 1136.0, 1e-4);
        EXPECT_NEAR(cv->size().y, 1136, 0.01);
        EXPECT_NEAR(cv->size().x, c.w * 1136.0 / c.h, 0.1);
        Vec3 corners[4];
        h.find("Canvas/Design")->getComponent<RectTransform>()->worldCorners(corners);
        // Two opposite corners are enough to show that the panel lies inside the window; half a
        // pixel is left for rounding.
        Vec3 low = Camera::main()->worldToScreenPoint(corners[0]), high = Camera::main()->worldToScreenPoint(corners[2]);
        EXPECT_GE(low.x, -0.5);
        EXPECT_GE(low.y, -0.5);
        EXPECT_LE(high.x, c.w + 0.5);
        EXPECT_LE(high.y, c.h + 0.5);
        // Stretched with size 0, the background must touch both sides exactly, not merely lie
        // inside.
        h.find("Canvas/Paper")->getComponent<RectTransform>()->worldCorners(corners);
        EXPECT_NEAR(Camera::main()->worldToScreenPoint(corners[0]).x, 0, 0.5);
        EXPECT_NEAR(Camera::main()->worldToScreenPoint(corners[2]).x, c.w, 0.5);
    }
}

TEST(CanvasScaler, MatchModes) {
    // The factor depends only on the scaler's settings and the given size, so no canvas or scene
    // is needed.
    CanvasScaler s;
    // The width ratio is 1280 / 640 = 2 and the height ratio 1136 / 1136 = 1. Expand takes the
    // smaller and Shrink the larger; matching takes the width's at 0 and the height's at 1.
    EXPECT_FLOAT_EQ(s.factorFor({1280, 1136}), 1.f) << "Expand by default: the height limits";
    EXPECT_FLOAT_EQ(s.factorFor({640, 2272}), 1.f) << "a tall window matches the width";
    s.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(s.factorFor({1280, 1136}), 2.f);
    s.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    s.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(s.factorFor({1280, 1136}), 2.f);
    s.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(s.factorFor({1280, 1136}), 1.f);
}

TEST(Canvas, ElementWorldPositionsLineUpWithTheCamera) {
    Harness h;
    buildUiScene(json::array({block("Box", {{"position", {-265, -500}}, {"size", {10, 10}}}, "#000000")}));
    h.step();
    auto box = h.find("Canvas/Box");
    // The canvas is centred on the world origin with 100 units to one world unit, so -265 becomes
    // -2.65.
    EXPECT_NEAR(box->transform().position().x, -2.65, 1e-4);
    EXPECT_NEAR(box->transform().position().y, -5, 1e-4);
    // Screens place elements by world position; the rectangle follows.
    box->transform().setPosition({1, 2, 0});
    // The same scale backwards: a world position of (1, 2) gives an anchored position of (100,
    // 200).
    EXPECT_NEAR(box->getComponent<RectTransform>()->anchoredPosition().x, 100, 1e-3);
    EXPECT_NEAR(box->getComponent<RectTransform>()->anchoredPosition().y, 200, 1e-3);
}

TEST(Canvas, SiblingIndexDecidesDrawingAndHits) {
    Harness h;
    buildUiScene(json::array({block("Back", {{"size", {200, 200}}}, "#E86F51"), block("Front", {{"size", {100, 100}}}, "#2E9C9A")}));
    h.step();
    auto shot = h.screenshot();
    // The front square reaches 50 units from the centre and the back one 100. So 0 lies in both,
    // 80 only in the back one and 120 in neither.
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, 0), kTeal));
    EXPECT_TRUE(colorNear(designPixel(*shot, 80, 0), kCoral));
    EXPECT_TRUE(colorNear(designPixel(*shot, 120, 0), kPaper));
    // (320, 568) is the middle of the harness's default window. The first hit is the topmost
    // element, so picking must agree with what is drawn.
    EXPECT_EQ(EventSystem::current()->raycastAll({320, 568}).front().gameObject->name(), "Front");

    // 999 is past the end: the element becomes the last child, drawn over the others.
    h.find("Canvas/Back")->setSiblingIndex(999);
    // With two children the last index is 1.
    EXPECT_EQ(h.find("Canvas/Back")->siblingIndex(), 1);
    h.step();
    shot = h.screenshot();
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, 0), kCoral));
    EXPECT_EQ(EventSystem::current()->raycastAll({320, 568}).front().gameObject->name(), "Back");
}

TEST(Canvas, SortingOrderPutsOneCanvasOverAnother) {
    Harness h;
    // The canvas with the higher order is built first, so neither the order of building nor the
    // names can give the expected result by chance.
    buildUiScene(json::array({block("Low", {{"size", {200, 200}}}, "#E86F51")}), {{"sortingOrder", 5}});
    // The second canvas is written out in full and built beside the first. Its smaller block
    // covers the centre and would show there if the sorting order were ignored.
    json high = {{"name", "High"},
                 {"components", json::array({{{"type", "Canvas"}, {"sortingOrder", 1}}, {{"type", "CanvasScaler"}}})},
                 {"children", json::array({block("Top", {{"size", {100, 100}}}, "#2E9C9A")})}};
    LayoutBuilder::build(high, {});
    h.step();
    auto shot = h.screenshot();
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, 0), kCoral)) << "order 5 draws over order 1";
    EXPECT_EQ(EventSystem::current()->raycastAll({320, 568}).front().gameObject->name(), "Low");
}

TEST(Canvas, GroupAlphaFadesTheSubtree) {
    Harness h;
    buildUiScene(json::array({uiNode("Group", {{"size", {200, 200}}}, json::array({{{"type", "CanvasGroup"}, {"alpha", 0.5}}}),
                                     json::array({block("Inner", {{"size", {200, 200}}}, "#000000")}))}));
    h.step();
    auto shot = h.screenshot();
    Color32 mid = designPixel(*shot, 0, 0);
    // Black at half alpha over the paper colour leaves half of its red: 244 / 2 = 122, give or
    // take 3.
    EXPECT_NEAR(mid.r, 0xF4 / 2, 3);
    // A fade tween drives the group's alpha.
    Tween::fade(h.find("Canvas/Group")->getComponent<CanvasGroup>(), 0.f, 0.5f);
    // Slightly longer than the fade, which starts from the 0.5 set in the layout. At alpha 0 only
    // the paper is left.
    h.stepSeconds(0.6);
    shot = h.screenshot();
    EXPECT_TRUE(colorNear(designPixel(*shot, 0, 0), kPaper));
}

// Every screen keeps its whole design in any window: no shipped scene or template picks a
// scaler mode that lets a wide window cut the design.
TEST(CanvasScaler, EveryShippedScreenFitsTheWholeDesign) {
    namespace fs = std::filesystem;
    int scalers = 0;
    // A std::function, because the walk has to call itself by name for nested nodes; the capture
    // by reference makes that possible.
    std::function<void(const json&, const std::string&)> visit = [&](const json& node, const std::string& file) {
        if (node.is_object()) {
            if (node.value("type", std::string()) == "CanvasScaler") {
                ++scalers;
                // A scaler without this key counts as Expand, which is also the default of the
                // component.
                EXPECT_EQ(node.value("screenMatchMode", std::string("Expand")), "Expand") << file;
                EXPECT_NE(node.value("mode", std::string()), "ConstantPixelSize") << file;
            }
            // Goes into each value and not just the children, so a scaler is found at whatever
            // depth it stands.
            for (const auto& [key, value] : node.items()) visit(value, file);
        } else if (node.is_array()) {
            for (const auto& value : node) visit(value, file);
        }
    };
    for (const char* folder : {"Scenes", "Prefabs"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(QUILLORY_SOURCE_DIR) / "resources" / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // With exceptions turned off, bad JSON comes back as a discarded value, and the check
            // below can then name the file.
            json doc = json::parse(in, nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << entry.path();
            visit(doc, entry.path().filename().string());
        }
    }
    // Without this the test would also pass if the walk found no scaler at all and so compared
    // nothing.
    EXPECT_GT(scalers, 0);
}
