#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// A 64 x 64 picture: a gradient with a dark frame, so turns and flips show.
std::shared_ptr<Texture> picture() {
    auto t = Texture::create(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool frame = x < 4 || y < 4 || x >= 60 || y >= 60;
            t->setPixel(x, y, frame ? Color32{34, 48, 74, 255} : Color32{uint8_t(180 + x), uint8_t(90 + y * 2), 81, 255});
        }
    t->apply();
    return t;
}
}  // namespace

// A sheet for people to look at (build/screenshots/render_sheet.png): pictures turned, tinted
// and faded over each other, a tile cut from a picture, outlines and a gradient line, seen
// through a camera with bars at the sides.
TEST(RenderSheet, PicturesLinesAndBarsDrawAsLaidOut) {
    Harness h(480, 568);
    auto back = GameObject::create("BARS")->addComponent<Camera>();
    back->depth = -99;
    back->cullingMask = 0;
    back->backgroundColor = Color::fromHex("#22304A");
    auto camObject = GameObject::create("Main Camera");
    camObject->setTag("MainCamera");
    auto cam = camObject->addComponent<Camera>();
    cam->orthographicSize = 5.68f;
    cam->backgroundColor = Color::fromHex("#F4EFE6");
    float r = (568.f / 480.f) / (16.f / 9.f);
    cam->rect = {(1 - r) / 2, 0, r, 1};

    auto tex = picture();
    auto whole = Sprite::create(tex, {0, 0, 64, 64}, {0.5f, 0.5f}, 32);  // 2 x 2 units
    auto corner = Sprite::create(tex, {0, 32, 32, 32}, {0.5f, 0.5f}, 32);  // the top-left quarter
    for (int i = 0; i < 8; ++i) {
        auto o = GameObject::create("ART");
        float a = float(i) * 45.f;
        o->transform().setLocalPosition({2.2f * std::cos(a * 3.14159f / 180), 2.2f * std::sin(a * 3.14159f / 180) + 1.5f, 0});
        o->transform().setLocalEulerAngles({0, 0, a});
        o->transform().setLocalScale({0.6f, 0.6f, 1});
        auto s = o->addComponent<SpriteRenderer>();
        s->sprite = whole;
        s->color = {1, 1, 1, 0.35f + 0.08f * float(i)};
        s->sortingOrder = i;
    }
    auto centre = GameObject::create("CENTRE");
    centre->transform().setLocalPosition({0, 1.5f, 0});
    auto cs = centre->addComponent<SpriteRenderer>();
    cs->sprite = whole;
    cs->sortingOrder = 100;
    auto tile = GameObject::create("TILE");
    tile->transform().setLocalPosition({0, -2.5f, 0});
    tile->transform().setLocalScale({2, 2, 1});
    auto ts = tile->addComponent<SpriteRenderer>();
    ts->sprite = corner;
    ts->color = Color::fromHex("#E86F51");

    auto outline = GameObject::create("OUTLINE")->addComponent<LineRenderer>();
    outline->setPositions({{-1.1f, -3.6f, 0}, {1.1f, -3.6f, 0}, {1.1f, -1.4f, 0}, {-1.1f, -1.4f, 0}});
    outline->loop = true;
    outline->setWidth(0.12f);
    outline->setColor(Color::fromHex("#2E9C9A"));
    outline->sortingOrder = 5;
    auto wave = GameObject::create("WAVE")->addComponent<LineRenderer>();
    std::vector<Vec3> points;
    for (int i = 0; i <= 40; ++i) points.push_back({-2.8f + 0.14f * float(i), -4.6f + 0.3f * std::sin(float(i) * 0.5f), 0});
    wave->setPositions(points);
    wave->startWidth = 0.05f;
    wave->endWidth = 0.25f;
    wave->startColor = Color::fromHex("#5B7FD6");
    wave->endColor = Color::fromHex("#E2B44B");

    h.step();
    auto shot = h.screenshot();
    h.saveScreenshot("render_sheet");
    Rect band = cam->pixelRect();
    EXPECT_EQ(shot->getPixel(int(band.x) - 5, 300), Color32::fromColor(back->backgroundColor));
    EXPECT_EQ(shot->getPixel(int(band.xMax()) + 5, 300), Color32::fromColor(back->backgroundColor));
    // The centre picture's frame, unturned and opaque, at its left edge.
    Vec3 edge = cam->worldToScreenPoint({-0.97f, 1.5f, 0});
    EXPECT_EQ(shot->getPixel(int(edge.x), int(edge.y)), (Color32{34, 48, 74, 255}));
    // The tile shows the picture's top-left quarter, tinted: the frame runs along its top and left.
    Vec3 top = cam->worldToScreenPoint({0, -2.5f + 0.97f, 0});
    Color32 framed = shot->getPixel(int(top.x), int(top.y));
    EXPECT_LT(framed.g, 40);
    Vec3 inner = cam->worldToScreenPoint({0.5f, -3.0f, 0});
    EXPECT_GT(shot->getPixel(int(inner.x), int(inner.y)).r, 150);
}
