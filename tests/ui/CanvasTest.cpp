/*
 * Builds small UI scenes from JSON in a harness with a chosen screen size and checks the canvas's
 * scale, the order in which images are drawn and the drawing of text. Draw order is judged by
 * reading screenshot pixels at places where only certain images can show.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using nlohmann::json;

namespace {
// Screen pixel (origin bottom-left) of a texture taken by the harness.
Color32 at(const Texture& t, int x, int y) { return t.getPixel(x, y); }
// Compares red, green and blue, each within the tolerance, and leaves alpha out.
bool near(Color32 a, Color32 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
}  // namespace

TEST(Canvas, CoversTheCameraAtTheDesignSize) {
    Harness h(320, 568);
    auto canvas = buildUiScene(json::array());
    h.step(1);
    auto c = canvas->getComponent<Canvas>();
    ASSERT_TRUE(c);
    c->updateLayout();
    // The screen is half the design width, 320 / 640 = 0.5, while the canvas's own size stays in
    // design units.
    EXPECT_FLOAT_EQ(c->scaleFactor(), 0.5f);
    EXPECT_NEAR(c->size().x, 640, 0.01);
    EXPECT_NEAR(c->size().y, 1136, 0.01);
    // 100 design units are one world unit with this camera.
    EXPECT_NEAR(canvas->transform().lossyScale().x, 0.01, 1e-5);
}

TEST(Canvas, DrawsImagesInSiblingOrder) {
    Harness h(640, 1136);
    buildUiScene(json::array({
        {{"name", "Back"}, {"rect", {{"size", {200, 200}}}}, {"components", json::array({{{"type", "Image"}, {"color", "#E86F51"}}})}},
        {{"name", "Front"}, {"rect", {{"size", {100, 100}}}}, {"components", json::array({{{"type", "Image"}, {"color", "#2E9C9A"}}})}},
    }));
    h.step(1);
    auto shot = h.screenshot();
    h.saveScreenshot("ui_sibling_order");
    EXPECT_TRUE(near(at(*shot, 320, 568), {0x2E, 0x9C, 0x9A, 255}));
    // Back reaches 100 pixels from the centre and Front 50, so 80 to the right shows Back alone
    // and 120 shows the camera's background.
    EXPECT_TRUE(near(at(*shot, 320 + 80, 568), {0xE8, 0x6F, 0x51, 255}));
    EXPECT_TRUE(near(at(*shot, 320 + 120, 568), {0xF4, 0xEF, 0xE6, 255}));
    // An index far past the last sibling has to mean last place, which draws Back over Front.
    h.find("Canvas/Back")->setSiblingIndex(999);
    h.step(1);
    shot = h.screenshot();
    EXPECT_TRUE(near(at(*shot, 320, 568), {0xE8, 0x6F, 0x51, 255}));
}

TEST(Canvas, TextSmoke) {
    Harness h(640, 1136);
    buildUiScene(json::array({
        {{"name", "Label"}, {"rect", {{"size", {600, 300}}}},
         {"components", json::array({{{"type", "Text"}, {"color", "#22304A"}, {"fontSize", 32}, {"alignment", "MiddleCenter"},
                                      {"text", "Hello <size=48>big</size> world\nこんにちは、世界"}}})}},
    }));
    // Covers a size tag, a line break and Japanese text in one label; the result is a picture to
    // look at, with no pixel checked.
    h.step(1);
    h.saveScreenshot("ui_text_smoke");
}
