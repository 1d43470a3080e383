// When a canvas lays out: once a frame, after the updates and tweens, whether the frame is
// drawn or not, and again for a picture taken between frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "UiTestScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using nlohmann::json;

namespace {

// A layout controller that only counts the layouts of its canvas.
class CountingLayout : public LayoutController {
public:
    int layouts = 0;
    int layoutPhase() const override { return 0; }
    void applyLayout() override { ++layouts; }
};

// A teal 100 x 100 panel at the centre with a coral 40 x 40 square held in its top-left corner:
// the square's place follows the panel's size only when the canvas lays out.
void buildPanel() {
    json corner = uiNode("Corner", {{"anchors", "topLeft"}, {"pivot", {0, 1}}, {"size", {40, 40}}},
                         json::array({{{"type", "Image"}, {"color", "#E86F51"}}}));
    buildUiScene(json::array({uiNode("Panel", {{"size", {100, 100}}}, json::array({{{"type", "Image"}, {"color", "#2E9C9A"}}}),
                                     json::array({corner}))}));
}

Ref<RectTransform> panel(Harness& h) { return h.find("Canvas/Panel")->getComponent<RectTransform>(); }

// The picture of the next frame, taken at its end.
std::shared_ptr<Texture> nextFrame(Harness& h) {
    std::shared_ptr<Texture> shot;
    h.app().renderer().captureAtEndOfFrame([&](std::shared_ptr<Texture> pixels) { shot = std::move(pixels); });
    h.step();
    return shot;
}

}  // namespace

TEST(CanvasLayoutTiming, OnceAFrameDrawnOrNot) {
    Harness h;
    buildPanel();
    auto counter = h.find("Canvas/Panel")->addComponent<CountingLayout>();
    h.step();
    counter->layouts = 0;
    h.step(4);
    EXPECT_EQ(counter->layouts, 4) << "frames not drawn";
    h.app().renderer().setDrawing(true);
    h.step(4);
    EXPECT_EQ(counter->layouts, 8) << "drawn frames use the layout of their layout phase";
    ASSERT_TRUE(nextFrame(h));
    EXPECT_EQ(counter->layouts, 9) << "a frame whose picture is taken";
}

TEST(CanvasLayoutTiming, ASizeATweenSetsIsLaidOutInThatFramesPicture) {
    Harness h;
    buildPanel();
    h.step();
    auto shot = nextFrame(h);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(colorNear(designPixel(*shot, -30, 30), kCoral));
    auto rect = panel(h);
    // Shorter than a frame: the tween sets its final size in the next frame.
    Tween::value(Ref<GameObject>(&rect->gameObject()), 100, 400, 0.001f, [rect](float v) { rect->setSizeDelta({v, v}); });
    shot = nextFrame(h);
    ASSERT_TRUE(shot);
    EXPECT_EQ(rect->sizeDelta().x, 400);
    EXPECT_TRUE(colorNear(designPixel(*shot, -180, 180), kCoral)) << "the square has moved to the grown panel's corner";
    EXPECT_TRUE(colorNear(designPixel(*shot, -30, 30), kTeal));
}

TEST(CanvasLayoutTiming, APictureTakenBetweenFramesShowsWhatChangedSince) {
    Harness h;
    buildPanel();
    auto counter = h.find("Canvas/Panel")->addComponent<CountingLayout>();
    h.step();
    panel(h)->setSizeDelta({400, 400});
    int before = counter->layouts;
    auto shot = h.screenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(counter->layouts, before + 1);
    EXPECT_TRUE(colorNear(designPixel(*shot, -180, 180), kCoral));
    EXPECT_TRUE(colorNear(designPixel(*shot, -30, 30), kTeal));
}
