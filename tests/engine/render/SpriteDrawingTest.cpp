/*
 * Checks where sprites land on screen, what covers what, how they blend and how many batches they
 * take. The helpers build a camera, a plain coloured sprite and an object showing it, with a scale
 * of 10 pixels a unit throughout, so expected pixels follow from world positions by simple
 * arithmetic. Each test creates its Harness before any object, then takes a screenshot and reads
 * pixels from it, or asks the render device about the frame just drawn.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A camera of half-height 10 at the origin on a 100 x 200 screen: 10 pixels per world unit,
// world (0, 0) at pixel (50, 100) from the bottom-left.
Ref<Camera> makeCamera(Color clear = {0, 0, 0, 1}) {
    auto o = GameObject::create("Main Camera");
    o->setTag("MainCamera");
    o->transform().setLocalPosition({0, 0, -10});
    auto cam = o->addComponent<Camera>();
    cam->orthographicSize = 10;
    cam->backgroundColor = clear;
    return cam;
}

// At 10 pixels a unit with a centred pivot, the default 20 pixels give a sprite of 2 x 2 units
// around its object's position.
std::shared_ptr<Sprite> solidSprite(Color32 c, int px = 20) {
    return Sprite::create(Texture::create(px, px, c), {0, 0, float(px), float(px)}, {0.5f, 0.5f}, 10);
}

// Sibling order follows the order of calls, which the sorting test relies on. An empty parent
// leaves the object at the top level.
Ref<SpriteRenderer> place(const char* name, std::shared_ptr<Sprite> sprite, Vec3 at, int order, Ref<GameObject> parent = {}) {
    auto o = GameObject::create(name, parent);
    o->transform().setLocalPosition(at);
    auto r = o->addComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}

}  // namespace

TEST(SpriteDrawing, ASpriteCoversItsWorldRectangle) {
    Harness h(100, 200);
    makeCamera();
    place("RED", solidSprite({255, 0, 0, 255}), {2, 3, 0}, 0);  // 2 x 2 units around (2, 3)
    auto shot = h.screenshot();
    // 10 px a unit: x 10..30 around 50 + 20, y 100 + 30 +- 10 (origin bottom-left).
    EXPECT_EQ(shot->getPixel(70, 130), (Color32{255, 0, 0, 255}));
    // The sprite fills x 60 to 80 and y 120 to 140. These two probes are just inside opposite
    // corners; the black ones below lie two pixels past the left and top edges.
    EXPECT_EQ(shot->getPixel(61, 121), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot->getPixel(79, 139), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot->getPixel(58, 130), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(shot->getPixel(70, 142), (Color32{0, 0, 0, 255}));
}

TEST(SpriteDrawing, SortingOrderThenHierarchyOrderDecideWhatIsOnTop) {
    Harness h(100, 200);
    makeCamera();
    auto red = solidSprite({255, 0, 0, 255});
    auto green = solidSprite({0, 255, 0, 255});
    auto blue = solidSprite({0, 0, 255, 255});
    // Higher order wins even when it comes first in the hierarchy.
    place("A", blue, {-3, 0, 0}, 5);
    // B comes later in the hierarchy, so it would cover A if the sorting order were not compared
    // first.
    place("B", red, {-3, 0, 0}, 1);
    // Equal orders: the later object in the hierarchy draws on top, every time.
    auto parent = GameObject::create("PARENT");
    // C and D tie as children of one parent, E and F as top-level objects, so both kinds of
    // sibling are covered.
    place("C", red, {3, 0, 0}, 2, parent);
    place("D", green, {3, 0, 0}, 2, parent);
    place("E", blue, {3, 5, 0}, 2);
    place("F", red, {3, 5, 0}, 2);
    // Repeated over several frames, because an unstable sort could order ties differently from one
    // frame to the next.
    for (int i = 0; i < 3; ++i) {
        auto shot = h.screenshot();
        EXPECT_EQ(shot->getPixel(20, 100), (Color32{0, 0, 255, 255}));
        EXPECT_EQ(shot->getPixel(80, 100), (Color32{0, 255, 0, 255}));
        EXPECT_EQ(shot->getPixel(80, 150), (Color32{255, 0, 0, 255}));
        h.step();
    }
}

TEST(SpriteDrawing, AlphaBlendsOverWhatIsBelow) {
    Harness h(100, 200);
    makeCamera({1, 1, 1, 1});
    auto r = place("HALF", solidSprite({0, 0, 0, 255}), {0, 0, 0}, 0);
    r->color = {1, 1, 1, 0.5f};
    Color32 c = h.screenshot()->getPixel(50, 100);
    // Half of black over half of white: 0 * 0.5 + 255 * 0.5 = 127.5. The tolerance of 2 allows for
    // rounding.
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.g, 128, 2);
}

TEST(SpriteDrawing, CamerasDrawByDepthAndAMaskOfZeroDrawsNoObjects) {
    Harness h(100, 200);
    auto main = makeCamera({0, 0, 0, 1});
    main->rect = {0.25f, 0, 0.5f, 1};  // pillarboxed: x 25..75
    main->depth = 0;
    auto back = GameObject::create("BACK")->addComponent<Camera>();
    // The lower depth draws first although this camera was created second. Drawn last, its clear
    // would wipe out the main camera's picture.
    back->depth = -99;
    back->cullingMask = 0;
    back->backgroundColor = {0, 0, 1, 1};
    // 200 pixels make 20 units, so the sprite would span x -50 to 150. What keeps it off the bars
    // is the main camera's rect.
    place("RED", solidSprite({255, 0, 0, 255}, 200), {0, 0, 0}, 0);  // far larger than the screen
    auto shot = h.screenshot();
    EXPECT_EQ(shot->getPixel(10, 100), (Color32{0, 0, 255, 255}));  // the bar camera's colour
    EXPECT_EQ(shot->getPixel(90, 100), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(shot->getPixel(50, 100), (Color32{255, 0, 0, 255}));  // the main camera, clipped
    EXPECT_EQ(shot->getPixel(26, 10), (Color32{255, 0, 0, 255}));
}

TEST(SpriteDrawing, SpritesOfOneTextureGoToTheRendererInOneBatch) {
    Harness h(100, 200);
    makeCamera();
    auto a = solidSprite({255, 0, 0, 255});
    auto b = solidSprite({0, 255, 0, 255});
    for (int i = 0; i < 5; ++i) place("A", a, {float(i) - 5, 0, 0}, 0);
    // Off screen, so culled: it does not split the batch around it.
    place("FAR", b, {100, 0, 0}, 1);
    // With order 2 these come after FAR. The ten A sprites share one texture and can merge when
    // nothing visible is drawn between them.
    for (int i = 0; i < 5; ++i) place("A", a, {float(i), 0, 0}, 2);
    auto& device = h.app().renderer().device();
    // The batch count describes the last frame, so a frame has to be drawn before each reading.
    h.screenshot();
    EXPECT_EQ(device.lastFrameBatches(), 1u);
    place("NEAR", b, {0, 0, 0}, 1);
    h.screenshot();
    // NEAR is visible and sorts between the two groups, so the texture changes twice: five A, one
    // NEAR, five A.
    EXPECT_EQ(device.lastFrameBatches(), 3u);
}
