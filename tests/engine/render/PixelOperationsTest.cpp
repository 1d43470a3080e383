/*
 * Checks the ways pixels move between textures, render targets, the screen and PNG bytes. Small
 * pictures with known colours go through a blit, a read-back, an encoder or a frame capture, and
 * the result is compared exactly. The active render target is shared state: readPixels takes its
 * source from it, or from the screen when none is set, so the test that changes it puts the
 * previous one back.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// Every pixel gets its own colour at the 12 x 9 size used here, so a shifted or mirrored copy
// cannot compare equal. Sides above 26 would wrap the bytes: 26 * 10 is stored as 4.
std::shared_ptr<Texture> gradient(int w, int h) {
    auto t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, {uint8_t(x * 10), uint8_t(y * 10), 7, 255});
    t->apply();
    return t;
}

// Decodes with SDL_image, so the encoder is checked by independent code. Returns null when the
// bytes cannot be read.
std::shared_ptr<Texture> decode(const std::vector<uint8_t>& png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), int(png.size()));
    // The 1 makes SDL_image close rw, on failure too. rw points into png without copying it, so
    // png has to outlive this call.
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    auto t = Texture::create(rgba->w, rgba->h);
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(t->data() + y * rgba->w, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return t;
}
}  // namespace

TEST(PixelOperations, AReadableCopyThroughATemporaryTargetKeepsEveryPixel) {
    // Take a target, copy into it, make it active, read it into a new texture, restore.
    auto source = gradient(12, 9);
    auto previous = RenderTexture::active();
    auto target = RenderTexture::getTemporary(12, 9);
    Graphics::blit(*source, *target);
    RenderTexture::setActive(target);
    auto copy = Texture::create(12, 9);
    copy->readPixels({0, 0, 12, 9}, 0, 0);
    copy->apply();
    RenderTexture::setActive(previous);
    RenderTexture::releaseTemporary(target);
    EXPECT_EQ(copy->getPixels(0, 0, 12, 9), source->getPixels(0, 0, 12, 9));
    // The pool hands the released target out again for the same size.
    EXPECT_EQ(RenderTexture::getTemporary(12, 9), target);
}

TEST(PixelOperations, BlitScalesToTheTarget) {
    auto source = Texture::create(4, 4, {200, 0, 0, 255});
    source->setPixel(0, 0, {0, 0, 200, 255});
    // Without smoothing each source pixel becomes a plain 2 x 2 block, so target (1, 1) still
    // shows source (0, 0) and (2, 2) shows source (1, 1). Blending would break the exact
    // comparisons.
    source->setSmooth(false);
    RenderTexture target(8, 8);
    Graphics::blit(*source, target);
    EXPECT_EQ(target.texture()->getPixel(0, 0), (Color32{0, 0, 200, 255}));
    EXPECT_EQ(target.texture()->getPixel(1, 1), (Color32{0, 0, 200, 255}));
    EXPECT_EQ(target.texture()->getPixel(2, 2), (Color32{200, 0, 0, 255}));
}

TEST(PixelOperations, ReadingWithNoActiveTargetReadsTheScreen) {
    Harness h(64, 48);
    auto o = GameObject::create("Main Camera");
    auto cam = o->addComponent<Camera>();
    cam->backgroundColor = {0, 1, 0, 1};
    cam->rect = {0, 0, 0.5f, 1};  // left half green, right half the black clear
    auto shot = Texture::create(10, 5, {}, Texture::Format::RGB24);
    // The camera's half ends at x 32. Reading from x 27 puts screen columns 27 to 31 in columns 0
    // to 4 and the first black one in column 5.
    shot->readPixels({27, 20, 10, 5}, 0, 0);
    shot->apply();
    EXPECT_EQ(shot->getPixel(0, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(shot->getPixel(4, 4), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(shot->getPixel(5, 0), (Color32{0, 0, 0, 255}));
}

TEST(PixelOperations, PngEncodingKeepsPixelsAndLeavesAlphaOutOfRgbImages) {
    struct Case {
        Texture::Format format;
        uint8_t colourType;  // PNG IHDR: 2 RGB, 6 RGBA
    };
    for (Case c : {Case{Texture::Format::RGBA32, 6}, Case{Texture::Format::RGB24, 2}}) {
        auto t = Texture::create(5, 3, {10, 20, 30, 128}, c.format);
        t->setPixel(4, 2, {250, 1, 2, 255});
        auto png = t->encodePng();
        // The 8 byte signature and the 25 byte IHDR chunk make 33 bytes. IHDR's data starts at
        // byte 16, and after width, height and depth the colour type is byte 25.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png[1], 'P');
        EXPECT_EQ(png[25], c.colourType);
        auto back = decode(png);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width(), 5);
        EXPECT_EQ(back->getPixel(4, 2), (Color32{250, 1, 2, 255}));
        // An RGB file stores no alpha, so the 128 given at creation comes back as 255.
        uint8_t alpha = c.format == Texture::Format::RGB24 ? 255 : 128;
        EXPECT_EQ(back->getPixel(0, 0), (Color32{10, 20, 30, alpha}));
    }
}

TEST(PixelOperations, AScreenshotAtTheEndOfTheFrameShowsThatFrame) {
    Harness h(32, 32);
    auto cam = GameObject::create("Main Camera")->addComponent<Camera>();
    cam->backgroundColor = {1, 0, 0, 1};
    std::shared_ptr<Texture> got;
    h.app().renderer().captureAtEndOfFrame([&](std::shared_ptr<Texture> t) { got = std::move(t); });
    // The callback fills got during this step, so got must stay in scope until then.
    h.step();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->getPixel(16, 16), (Color32{255, 0, 0, 255}));
}
