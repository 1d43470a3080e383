/*
 * Checks that a changed scene is redrawn only around the change, and that the result matches a
 * whole redraw. Each listed change is applied to one shared card scene; the frame is then stepped,
 * its damage rectangles are measured, and the pixels are compared with those of a full redraw.
 * Further tests cover the cases at the edges: nothing drawn when nothing changed, and everything
 * drawn after lost pixels, a resize, a very large change or with partial redraw off. Drawing has
 * to be switched on first, and the scene given two frames to settle, so that the damage read
 * belongs to the change alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "UiTestScene.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using nlohmann::json;

namespace {

// A card with a label, a badge, a masked picture, a faded group, and two overlapping squares,
// each of which a case below changes in its own way.
json cardScene() {
    // At 300 x 300 the picture is larger than its 120 x 120 mask, so switching the mask off
    // uncovers new pixels.
    json picture = uiNode("Picture", {{"size", {300, 300}}}, json::array({{{"type", "Image"}, {"color", "#E86F51"}}}));
    json mask = uiNode("Window", {{"position", {-150, -150}}, {"size", {120, 120}}},
                       json::array({{{"type", "Mask"}, {"showMaskGraphic", false}}, {{"type", "Image"}}}), json::array({picture}));
    json group = uiNode("Group", {{"position", {150, -150}}, {"size", {120, 120}}},
                        json::array({{{"type", "CanvasGroup"}, {"alpha", 0.5}}, {{"type", "Image"}, {"color", "#2E9C9A"}}}));
    // Back and Front are 140 wide with centres 60 apart, so they share a strip 80 wide; that
    // overlap is what re-ordering them changes.
    json back = uiNode("Back", {{"position", {-120, 250}}, {"size", {140, 140}}}, json::array({{{"type", "Image"}, {"color", "#22304A"}}}));
    json front = uiNode("Front", {{"position", {-60, 250}}, {"size", {140, 140}}}, json::array({{{"type", "Image"}, {"color", "#E2B44B"}}}));
    json label = uiNode("Label", {{"position", {0, 80}}, {"size", {400, 60}}},
                        json::array({{{"type", "Text"}, {"text", "Quiet pictures"}, {"fontSize", 32}, {"color", "#22304A"}}}));
    json badge = uiNode("Badge", {{"position", {150, 250}}, {"size", {60, 60}}}, json::array({{{"type", "Image"}, {"color", "#5B7FD6"}}}));
    // A veil over the badge's corner: what is below it must still show its changes.
    json veil = uiNode("Veil", {{"position", {170, 270}}, {"size", {80, 80}}},
                       json::array({{{"type", "Image"}, {"color", "#FFFFFF80"}}}));
    // The order matters: later entries are drawn over earlier ones, so Front covers Back and the
    // veil covers the badge.
    return json::array({mask, group, back, front, label, badge, veil});
}

struct ChangeCase {
    const char* kind;
    std::function<void(Harness&)> change;
    // Each of these frames must draw something, so the change has to go on for at least as many.
    int frames = 1;  // frames drawn after the change (a tween runs for several)
};

// GoogleTest finds this by the argument's namespace, so it has to stay in the one that holds
// ChangeCase.
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.kind; }

// The path is relative to the canvas and must name an object that exists and has a T, since the
// result is used directly.
template <typename T>
Ref<T> part(Harness& h, const char* path) {
    return h.find(std::string("Canvas/") + path)->getComponent<T>();
}

// The kinds become test names with other characters turned to underscores, so they must still
// differ after that: "mask moved" becomes "mask_moved". Each change must also stay small enough
// for the area limit in the test.
const ChangeCase kChanges[] = {
    {"moved", [](Harness& h) { part<RectTransform>(h, "Badge")->setAnchoredPosition({100, 200}); }},
    {"resized", [](Harness& h) { part<RectTransform>(h, "Badge")->setSizeDelta({90, 40}); }},
    {"recoloured", [](Harness& h) { part<Image>(h, "Badge")->color = Color{0.9f, 0.4f, 0.3f, 1}; }},
    {"faded", [](Harness& h) { part<CanvasGroup>(h, "Group")->alpha = 0.2f; }},
    {"unmasked", [](Harness& h) { part<Mask>(h, "Window")->setEnabled(false); }},
    {"mask moved", [](Harness& h) { part<RectTransform>(h, "Window")->setAnchoredPosition({-120, -170}); }},
    {"deactivated", [](Harness& h) { h.find("Canvas/Front")->setActive(false); }},
    {"re-ordered", [](Harness& h) { h.find("Canvas/Back")->setAsLastSibling(); }},
    {"re-texted", [](Harness& h) { part<Text>(h, "Label")->setText("Quiet music"); }},
    {"tweened", [](Harness& h) { Tween::localMoveX(h.find("Canvas/Back"), -200.f, 0.2f); }, 8},
    {"changed below the veil", [](Harness& h) { part<Image>(h, "Badge")->color = Color{0.1f, 0.8f, 0.2f, 1}; }},
};

class PartialRedrawOfAChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PartialRedrawOfAChange, DrawsOnlyAroundItAndEqualsTheWholeFrame) {
    Harness h;
    RenderDevice& device = h.app().renderer().device();
    h.app().renderer().setDrawing(true);
    buildUiScene(cardScene());
    h.step(2);
    // Taken once, before the change, and not renewed in the loop, so each frame of a tween is
    // compared with the untouched scene.
    auto before = device.readPixels();
    GetParam().change(h);
    for (int f = 0; f < GetParam().frames; ++f) {
        h.step();
        ASSERT_TRUE(h.app().renderer().drewLastFrame()) << "the change drew nothing";
        ASSERT_FALSE(device.lastDamage().empty()) << "drawn whole, not in part";
        float area = 0;
        for (const Rect& r : device.lastDamage()) area += r.width * r.height;
        // The limit is a fifth of the window, about 145,400 pixels. Taking the mask away uncovers
        // a 300 x 300 picture, 90,000 pixels, and still fits.
        EXPECT_LT(area, 0.2f * 640 * 1136) << "a small change redraws a small part of the window";
        // The partial picture has to be read first, because redrawWhole draws over it.
        auto partial = device.readPixels();
        auto whole = device.redrawWhole();
        int off = 0;
        for (int i = 0; i < 640 * 1136; ++i) {
            const Color32 a = partial->data()[i], b = whole->data()[i];
            // Adds one for a pixel whose largest channel difference is above 2; smaller ones pass
            // as blending and rounding noise.
            off += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2;
        }
        EXPECT_EQ(off, 0) << "pixels that differ from the whole redraw, frame " << f;
        // And the change is on the screen: a frame unlike the one before it.
        bool changed = false;
        for (int i = 0; i < 640 * 1136 && !changed; ++i) changed = !(partial->data()[i] == before->data()[i]);
        EXPECT_TRUE(changed);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PartialRedrawOfAChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             std::string name;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (const char* c = info.param.kind; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(PartialRedraw, AChangeBelowAStillVeilShowsInTheSameFrame) {
    Harness h;
    h.app().renderer().setDrawing(true);
    buildUiScene(cardScene());
    h.step(2);
    RenderDevice& device = h.app().renderer().device();
    part<Image>(h, "Badge")->color = Color{0, 0, 0, 1};
    h.step();
    ASSERT_FALSE(device.lastDamage().empty());
    auto shot = device.readPixels();
    // The badge's corner below the half-white veil: black under white at half is mid grey.
    const Color32 under = designPixel(*shot, 175, 275);
    EXPECT_TRUE(colorNear(under, {128, 128, 128, 255}, 12)) << int(under.r) << "," << int(under.g) << "," << int(under.b);
}

TEST(PartialRedraw, AStillFrameDrawsNothingAndAResizeOrAnExposeDrawsWhole) {
    Harness h;
    h.app().renderer().setDrawing(true);
    buildUiScene(cardScene());
    h.step(2);
    RenderDevice& device = h.app().renderer().device();
    h.step();
    EXPECT_FALSE(h.app().renderer().drewLastFrame()) << "nothing changed";
    // Alone, this small change would be redrawn in part; the empty damage below therefore comes
    // from the invalidate that follows.
    part<Image>(h, "Badge")->color = Color{0, 0, 0, 1};
    device.invalidate();  // the window's pixels were lost
    h.step();
    EXPECT_TRUE(h.app().renderer().drewLastFrame());
    EXPECT_TRUE(device.lastDamage().empty()) << "an exposed window is drawn whole";
    h.resize(360, 640);
    // A change again, so that there is something to draw in the frame after the resize.
    part<Image>(h, "Badge")->color = Color{1, 1, 1, 1};
    h.step();
    EXPECT_TRUE(h.app().renderer().drewLastFrame());
    EXPECT_TRUE(device.lastDamage().empty()) << "a resized window is drawn whole";
}

TEST(PartialRedraw, MoreThanHalfTheWindowChangedIsDrawnWhole) {
    Harness h;
    h.app().renderer().setDrawing(true);
    // The sheet covers 600 x 1000 of 640 x 1136, about 83 percent, so recolouring it passes the
    // half at which a whole redraw takes over.
    buildUiScene(json::array({uiNode("Sheet", {{"size", {600, 1000}}}, json::array({{{"type", "Image"}, {"color", "#FFFFFF"}}}))}));
    h.step(2);
    RenderDevice& device = h.app().renderer().device();
    part<Image>(h, "Sheet")->color = Color{0.9f, 0.9f, 0.8f, 1};
    h.step();
    // Checked along with the damage: an empty list should mean a whole redraw, not a frame that
    // was skipped.
    EXPECT_TRUE(h.app().renderer().drewLastFrame());
    EXPECT_TRUE(device.lastDamage().empty());
    // Off, even a small change is drawn whole.
    device.setPartialRedraw(false);
    part<RectTransform>(h, "Sheet")->setSizeDelta({590, 1000});
    h.step();
    EXPECT_TRUE(h.app().renderer().drewLastFrame());
    EXPECT_TRUE(device.lastDamage().empty());
}

}  // namespace
