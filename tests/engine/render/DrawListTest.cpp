// Pictures of frames in which sprites are added, destroyed, disabled, moved or re-sorted
// during an update: each frame draws what is active in it, though the renderer keeps its list
// of renderables from one frame to the next.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// A camera of half-height 10 at the origin on a 100 x 200 screen: world (0, 0) is pixel
// (50, 100) from the bottom-left.
Ref<Camera> makeDrawListCamera() {
    auto o = GameObject::create("Main Camera");
    o->setTag("MainCamera");
    o->transform().setLocalPosition({0, 0, -10});
    auto cam = o->addComponent<Camera>();
    cam->orthographicSize = 10;
    cam->backgroundColor = {0, 0, 0, 1};
    return cam;
}

Ref<SpriteRenderer> place(const char* name, Color32 color, int order, Ref<GameObject> parent = {}) {
    auto o = GameObject::create(name, parent);
    auto r = o->addComponent<SpriteRenderer>();
    r->sprite = Sprite::create(Texture::create(20, 20, color), {0, 0, 20, 20}, {0.5f, 0.5f}, 10);
    r->sortingOrder = order;
    return r;
}

// The picture of the next frame, taken at its end.
Color32 centreOfNextFrame(Harness& h) {
    std::shared_ptr<Texture> shot;
    h.app().renderer().captureAtEndOfFrame([&](std::shared_ptr<Texture> pixels) { shot = std::move(pixels); });
    h.step();
    return shot ? shot->getPixel(50, 100) : Color32{};
}

// Runs `act` in the next frame's update, from an object before all others.
void duringNextUpdate(Ref<ActingComponent>& actor, std::function<void()> act) { actor->act = std::move(act); }

struct Stage {
    Ref<Camera> camera = makeDrawListCamera();
    Ref<ActingComponent> actor = GameObject::create("Actor")->addComponent<ActingComponent>("actor");
    Stage() { actor->gameObject().setAsFirstSibling(); }
};

}  // namespace

TEST(DrawList, ASpriteAddedDuringAnUpdateIsInThatFramesPicture) {
    Harness h(100, 200);
    Stage s;
    EXPECT_EQ(centreOfNextFrame(h), kBlack);
    duringNextUpdate(s.actor, [] { place("Red", kRed, 0); });
    EXPECT_EQ(centreOfNextFrame(h), kRed);
}

TEST(DrawList, ASpriteWhoseObjectIsDestroyedDuringAnUpdateIsNotInThatFramesPicture) {
    Harness h(100, 200);
    Stage s;
    place("Blue", kBlue, 0);
    auto red = place("Red", kRed, 1);
    auto child = place("Child", kRed, 2, Ref<GameObject>(&red->gameObject()));
    EXPECT_EQ(centreOfNextFrame(h), kRed);
    // Its children go with it.
    duringNextUpdate(s.actor, [&] { GameObject::destroy(Ref<GameObject>(&red->gameObject())); });
    EXPECT_EQ(centreOfNextFrame(h), kBlue);
    EXPECT_FALSE(child);
    EXPECT_EQ(centreOfNextFrame(h), kBlue);
}

TEST(DrawList, ASpriteDisabledOrEnabledDuringAnUpdateFollowsInThatFrame) {
    Harness h(100, 200);
    Stage s;
    auto red = place("Red", kRed, 0);
    EXPECT_EQ(centreOfNextFrame(h), kRed);
    duringNextUpdate(s.actor, [&] { red->setEnabled(false); });
    EXPECT_EQ(centreOfNextFrame(h), kBlack);
    EXPECT_EQ(centreOfNextFrame(h), kBlack);
    duringNextUpdate(s.actor, [&] { red->setEnabled(true); });
    EXPECT_EQ(centreOfNextFrame(h), kRed);
}

TEST(DrawList, ASpriteMovedUnderAnInactiveObjectDuringAnUpdateIsNotDrawn) {
    Harness h(100, 200);
    Stage s;
    auto hidden = GameObject::create("Hidden");
    hidden->setActive(false);
    auto red = place("Red", kRed, 0);
    EXPECT_EQ(centreOfNextFrame(h), kRed);
    duringNextUpdate(s.actor, [&] { red->gameObject().setParent(hidden); });
    EXPECT_EQ(centreOfNextFrame(h), kBlack);
    duringNextUpdate(s.actor, [&] { hidden->setActive(true); });
    EXPECT_EQ(centreOfNextFrame(h), kRed);
}

// Sorting orders and layers are read every frame, not kept with the list.
TEST(DrawList, SortingOrderAndLayerChangesShowWithoutAnyChangeOfTheHierarchy) {
    Harness h(100, 200);
    Stage s;
    auto red = place("Red", kRed, 0);
    place("Blue", kBlue, 1);
    EXPECT_EQ(centreOfNextFrame(h), kBlue);
    red->sortingOrder = 2;
    EXPECT_EQ(centreOfNextFrame(h), kRed);
    red->gameObject().setLayer(5);
    s.camera->cullingMask = ~(1 << 5);
    EXPECT_EQ(centreOfNextFrame(h), kBlue);
}
