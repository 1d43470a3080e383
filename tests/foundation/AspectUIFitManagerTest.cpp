/*
 * Checks a component that spreads a 640 x 1136 layout over a taller safe area: pinned elements
 * move outwards and the play area between them grows. layout() builds the screen and fills the
 * component's lists, and the first step records the original positions and sizes and fits them.
 * Later fits start from that record, not from where the elements happen to be, so repeated resizes
 * do not add up.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AspectUIFitManager.h"

using namespace engine;
using Quillory::AspectUIFitManager;

namespace {
struct Screenful {
    Ref<RectTransform> header, footer, body;
    Ref<AspectUIFitManager> fitter;
};

// `at` is the local position inside the parent, measured from the canvas centre in these layouts.
Ref<RectTransform> element(const char* name, Ref<GameObject> parent, Vec3 at, Vec2 size) {
    auto o = GameObject::create(name, parent);
    auto r = o->addComponent<RectTransform>();
    r->setSizeDelta(size);
    o->transform().setLocalPosition(at);
    return r;
}

// A screen laid out for 640 x 1136: a header pinned to the top, a footer to the bottom and a
// play area between them that grows.
Screenful layout() {
    // The fitter follows the aspect of a camera, so the scene needs a main camera besides the
    // canvas.
    auto cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    auto root = GameObject::create("Canvas");
    root->addComponent<RectTransform>()->setSizeDelta({640, 1136});
    Screenful s;
    s.header = element("Header", root, {0, 520, 0}, {640, 96});
    s.footer = element("Footer", root, {0, -508, 0}, {640, 120});
    s.body = element("Body", root, {0, 0, 0}, {640, 900});
    s.fitter = root->addComponent<AspectUIFitManager>();
    // The lists must be filled before the first step, so that the recorded layout covers these
    // elements.
    s.fitter->topDirection = {s.header};
    s.fitter->bottomDirection = {s.footer};
    s.fitter->height = {s.body};
    return s;
}

float y(const Ref<RectTransform>& r) { return r->transform().localPosition().y; }
}  // namespace

TEST(AspectUIFitManager, ATallerSafeAreaMovesThePinnedElementsApartAndGrowsTheRest) {
    struct Case {
        const char* screen;
        int width, height;
        Rect safe;  // width 0: the whole screen
        float extra;
    };
    // `extra` is the height gained, in design units. At 720 wide the scale is 720 / 640 = 1.125
    // and the design needs 1278 pixels; the notched phone has 1440, so (1440 - 1278) / 1.125 =
    // 144. A safe area that is too short gives 0, not a negative value.
    const std::vector<Case> cases = {
        {"640 x 1136, the design shape", 640, 1136, {}, 0},
        {"3:4 tablet", 768, 1024, {}, 0},
        {"9:19.5 phone, whole screen safe", 720, 1560, {}, (1560 - 1136 * 1.125f) / 1.125f},
        {"9:19.5 phone with a notch", 720, 1560, {0, 60, 720, 1440}, (1440 - 1136 * 1.125f) / 1.125f},
        {"tall screen, safe area exactly 640:1136", 720, 1560, {40, 100, 640, 1136}, 0},
        {"tall screen, safe area wider than the design", 720, 1560, {0, 300, 720, 1000}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Harness h(c.width, c.height);
        // Set before the layout is stepped, so that the first fit already sees it.
        if (c.safe.width > 0) Screen::setSafeArea(c.safe);
        auto s = layout();
        h.step();
        // Half of the extra height goes to each end: with 144 the header rises to 592, the footer
        // sinks to -580 and the body grows to 1044.
        EXPECT_NEAR(y(s.header), 520 + c.extra / 2, 1e-3f);
        EXPECT_NEAR(y(s.footer), -508 - c.extra / 2, 1e-3f);
        EXPECT_NEAR(s.body->size().y, 900 + c.extra, 1e-3f);
        EXPECT_NEAR(s.body->size().x, 640, 1e-3f);
        EXPECT_EQ(s.header->transform().localPosition().x, 0.f);
        // The record keeps the design values even after the elements have moved.
        EXPECT_EQ(s.fitter->topDefault, (std::vector<Vec2>{{0, 520}}));
        EXPECT_EQ(s.fitter->sizeDefault, (std::vector<Vec2>{{640, 900}}));
    }
}

TEST(AspectUIFitManager, FitsAgainWhenTheCamerasAspectChangesAndReturnsToTheLayout) {
    Harness h(720, 1560);
    auto s = layout();
    h.step();
    float extra = (1560 - 1136 * 1.125f) / 1.125f;
    EXPECT_NEAR(y(s.header), 520 + extra / 2, 1e-3f);
    // Moved by something else meanwhile: the next fit puts it back from the recorded layout.
    s.header->transform().setLocalPosition({5, 0, 7});
    h.resize(768, 1024);
    h.step();
    EXPECT_NEAR(s.fitter->cameraAspect, 768.f / 1024.f, 1e-5f);
    // x and z come back as well, not just the fitted y.
    EXPECT_EQ(s.header->transform().localPosition(), (Vec3{0, 520, 0}));
    EXPECT_NEAR(y(s.footer), -508, 1e-3f);
    EXPECT_NEAR(s.body->size().y, 900, 1e-3f);
    h.resize(720, 1560);
    h.step();
    EXPECT_NEAR(y(s.footer), -508 - extra / 2, 1e-3f);
}
