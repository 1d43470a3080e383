#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A picture with a different colour in every pixel, so a shifted or rescaled copy shows.
std::shared_ptr<Texture> patterned(int w, int h, uint8_t alpha) {
    auto t = Texture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, {uint8_t(x * 37 + 11), uint8_t(y * 53 + 7), uint8_t((x ^ y) * 29), alpha == 255 ? uint8_t(255) : uint8_t((x * 41 + y * 13 + alpha) % 256)});
    t->apply();
    return t;
}

struct QuadCase {
    const char* name;
    int texture;  // 0 none, 1 opaque pattern, 2 translucent pattern, 3 opaque flat, 4 translucent flat
    float x, y, w, h;
    Color32 tint;
    bool copy = false;  // drawn pixel for pixel: a copy of its texels
    bool mirrored = false;
};

std::string caseName(const testing::TestParamInfo<QuadCase>& info) { return info.param.name; }
void PrintTo(const QuadCase& c, std::ostream* os) { *os << c.name; }

class FastPath : public testing::TestWithParam<QuadCase> {};

// Draws a backdrop of turned triangles, then one quad, once a frame with each tint in turn,
// and returns the pixels of the last frame.
std::vector<Color32> drawnFrames(const Texture* t, float x, float y, float w, float h, const std::vector<Color32>& tints, bool mirrored, bool fast) {
    RenderDevice device;
    EXPECT_TRUE(device.openOffscreen(48, 40));
    device.setFastPaths(fast);
    auto backdrop = patterned(5, 5, 90);
    for (Color32 k : tints) {
        device.clear({0.3f, 0.5f, 0.7f, 1});
        device.drawGeometry(backdrop.get(), {{{0, 0}, {0, 0}, Color::white()}, {{48, 3}, {1, 0}, Color::white()}, {{10, 40}, {0, 1}, Color::white()}}, {});
        float u0 = mirrored ? 1.f : 0.f, u1 = 1.f - u0;
        RenderDevice::DeviceVertex q[4] = {{x, y + h, k.r, k.g, k.b, k.a, u0, 1},
                                           {x + w, y + h, k.r, k.g, k.b, k.a, u1, 1},
                                           {x + w, y, k.r, k.g, k.b, k.a, u1, 0},
                                           {x, y, k.r, k.g, k.b, k.a, u0, 0}};
        device.drawQuad(t, q);
        device.flush(true);
    }
    auto shot = device.readPixels();
    return std::vector<Color32>(shot->data(), shot->data() + size_t(shot->width()) * size_t(shot->height()));
}

std::vector<Color32> drawnWith(const Texture* t, float x, float y, float w, float h, Color32 k, bool mirrored, bool fast) {
    return drawnFrames(t, x, y, w, h, {k}, mirrored, fast);
}

std::vector<Color32> drawn(const QuadCase& c, bool fast) {
    static auto textures = std::vector<std::shared_ptr<Texture>>{
        nullptr, patterned(12, 10, 255), patterned(12, 10, 128), Texture::create(8, 8, {200, 60, 90, 255}),
        Texture::create(8, 8, {20, 160, 220, 120})};
    return drawnWith(textures[size_t(c.texture)].get(), c.x, c.y, c.w, c.h, c.tint, c.mirrored, fast);
}

// A flat 4 x 4 picture of `texel` drawn over 3 x 3 pixels around (x, y).
std::vector<Color32> drawnFlat(Color32 texel, Color32 tint, int x, int y, bool fast) {
    auto t = Texture::create(4, 4, texel);
    return drawnWith(t.get(), float(x) - 1, float(y) - 1, 3, 3, tint, false, fast);
}

}  // namespace

// Flat pictures and plain colour come out of the rectangle fills exactly as the triangles
// draw them; patterned pictures drawn pixel for pixel come out as copies of their texels,
// blended as a flat picture of each texel's colour is (the triangles shift texels along
// their diagonal, which is why such quads are copies now); stretched ones cover the same
// whole pixels as the triangles would.
TEST_P(FastPath, MatchesTheGeneralPath) {
    const QuadCase& c = GetParam();
    auto exact = drawn(c, false), fast = drawn(c, true);
    ASSERT_EQ(exact.size(), fast.size());
    // The quad drew something, so no comparison is one of two backdrops.
    auto none = drawn({c.name, c.texture, -100, -100, 1, 1, c.tint}, false);
    EXPECT_NE(none, exact);
    if (c.copy) {
        auto t = patterned(12, 10, c.texture == 1 ? 255 : 128);
        int x0 = int(c.x), y0 = int(c.y);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                Color32 got = fast[size_t(y) * 48 + size_t(x)];
                bool inside = x >= x0 && x < x0 + 12 && y >= y0 && y < y0 + 10;
                Color32 want = none[size_t(y) * 48 + size_t(x)];
                if (inside) {
                    // One flat texel's colour over the same backdrop, by the triangle path.
                    Color32 texel = t->data()[size_t(y - y0) * 12 + size_t(x - x0)];
                    auto flat = drawnFlat(texel, c.tint, x, y, false);
                    want = flat[size_t(y) * 48 + size_t(x)];
                }
                // An untinted translucent copy is blended by SDL's own blitter, which divides by 256
                // and not 255: two shades off at most, on a screen as opaque as it was.
                int slack = inside && c.texture == 2 && c.tint == Color32{255, 255, 255, 255} ? 2 : 0;
                auto near = [&](uint8_t a, uint8_t b, int by) { return std::abs(int(a) - int(b)) <= by; };
                ASSERT_TRUE(near(got.r, want.r, slack) && near(got.g, want.g, slack) && near(got.b, want.b, slack) && near(got.a, want.a, 0))
                    << "at " << x << "," << y << (inside ? " inside" : " outside") << ": " << int(got.r) << " " << int(got.g) << " "
                    << int(got.b) << " " << int(got.a) << " for " << int(want.r) << " " << int(want.g) << " " << int(want.b) << " " << int(want.a);
            }
        return;
    }
    if (c.texture == 1 && !c.mirrored) {
        // A stretched picture is a scaled copy over the same whole pixels, each a blend of
        // neighbouring texels, so within the range of the texels' colours.
        int x0 = int(c.x), x1 = int(c.x + c.w), y0 = int(c.y), y1 = int(c.y + c.h);
        auto t = patterned(12, 10, 255);
        Color32 lo{255, 255, 255, 255}, hi{0, 0, 0, 255};
        for (int k = 0; k < 120; ++k) {
            Color32 p = t->data()[k];
            lo = {std::min(lo.r, p.r), std::min(lo.g, p.g), std::min(lo.b, p.b), 255};
            hi = {std::max(hi.r, p.r), std::max(hi.g, p.g), std::max(hi.b, p.b), 255};
        }
        // The quad's corner texels must show near its corners: the copy is not shifted.
        EXPECT_TRUE(std::abs(fast[size_t(y0) * 48 + size_t(x0)].r - t->data()[0].r) <= 8);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x) {
                size_t i = size_t(y) * 48 + size_t(x);
                bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                if (!inside) {
                    ASSERT_EQ(fast[i], none[i]) << "outside at " << x << "," << y;
                    continue;
                }
                Color32 p = fast[i];
                ASSERT_TRUE(p.r >= lo.r && p.r <= hi.r && p.g >= lo.g && p.g <= hi.g && p.b >= lo.b && p.b <= hi.b) << "at " << x << "," << y;
            }
        return;
    }
    int differing = 0;
    for (size_t i = 0; i < exact.size(); ++i) differing += !(exact[i] == fast[i]);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Quads, FastPath,
    testing::Values(QuadCase{"OpaqueOneToOne", 1, 5, 6, 12, 10, {255, 255, 255, 255}, true},
                    QuadCase{"OpaqueOneToOneFractional", 1, 5.4f, 6.7f, 12, 10, {255, 255, 255, 255}, true},
                    QuadCase{"OpaqueTinted", 1, 3.5f, 2.25f, 12, 10, {200, 100, 50, 255}, true},
                    QuadCase{"OpaqueFaded", 1, 7, 9, 12, 10, {255, 255, 255, 140}, true},
                    QuadCase{"TranslucentOneToOne", 2, 20.6f, 4.1f, 12, 10, {255, 255, 255, 255}, true},
                    QuadCase{"TranslucentTintedFaded", 2, 1, 1, 12, 10, {90, 200, 255, 77}, true},
                    QuadCase{"PartlyOffScreen", 2, -4, 33.5f, 12, 10, {255, 255, 255, 255}, true},
                    QuadCase{"OffScreenOnePixelShort", 2, -4.5f, 33.5f, 12, 10, {255, 255, 255, 255}, true},
                    QuadCase{"ScaledPattern", 1, 4, 4, 30, 21, {255, 255, 255, 255}},
                    QuadCase{"MirroredPattern", 1, 4, 4, 12, 10, {255, 255, 255, 255}, false, true},
                    QuadCase{"FlatOpaqueScaled", 3, 2.3f, 3.8f, 27.5f, 19.2f, {255, 255, 255, 255}},
                    QuadCase{"FlatOpaqueTinted", 3, 2, 3, 20, 20, {40, 200, 120, 255}},
                    QuadCase{"FlatFaded", 3, 6.6f, 1.2f, 33, 7, {255, 255, 255, 100}},
                    QuadCase{"FlatTranslucentTinted", 4, 0.5f, 0.5f, 47, 39, {250, 128, 3, 200}},
                    QuadCase{"PlainColour", 0, 10.2f, 12.9f, 20.4f, 11.1f, {10, 220, 90, 255}},
                    QuadCase{"PlainColourFaded", 0, 10, 12, 20, 11, {10, 220, 90, 150}}),
    caseName);

// A picture drawn again with the same tint is copied from a picture with the tint in its
// pixels: what the tinted copy of the first time shows, to two shades (SDL's plain blend
// divides by 256), exactly where nothing blends. A tint changed since is the new tint.
TEST(FastPath, ASteadyTintIsCopiedFromAPictureWithTheTintInIt) {
    struct Case {
        int texture;  // 1 opaque, 2 translucent
        float w, h;
        Color32 tint;
    };
    auto opaque = patterned(12, 10, 255), translucent = patterned(12, 10, 128);
    const Color32 other{60, 250, 120, 255};
    for (const Case& c : {Case{1, 12, 10, {200, 100, 50, 255}}, Case{1, 30, 21, {200, 100, 50, 255}}, Case{1, 12, 10, {255, 255, 255, 140}},
                          Case{2, 12, 10, {90, 200, 255, 77}}, Case{2, 30, 21, {90, 200, 255, 200}}}) {
        const Texture* t = c.texture == 1 ? opaque.get() : translucent.get();
        const auto once = drawnFrames(t, 5, 6, c.w, c.h, {c.tint}, false, true);
        const auto steady = drawnFrames(t, 5, 6, c.w, c.h, {c.tint, c.tint, c.tint}, false, true);
        const auto changed = drawnFrames(t, 5, 6, c.w, c.h, {c.tint, c.tint, other}, false, true);
        const auto otherOnce = drawnFrames(t, 5, 6, c.w, c.h, {other}, false, true);
        const int slack = c.texture == 1 && c.tint.a == 255 ? 0 : 2;
        auto near = [](Color32 a, Color32 b, int by) {
            return std::abs(a.r - b.r) <= by && std::abs(a.g - b.g) <= by && std::abs(a.b - b.b) <= by && a.a == b.a;
        };
        for (size_t i = 0; i < once.size(); ++i) {
            ASSERT_TRUE(near(steady[i], once[i], slack)) << "steady tint " << int(c.tint.a) << " at " << i % 48 << "," << i / 48;
            ASSERT_TRUE(near(changed[i], otherOnce[i], 0)) << "changed tint at " << i % 48 << "," << i / 48;
        }
    }
}

// A sliced panel: corners drawn pixel for pixel, edges stretched along their length and a
// stretched middle all become copies that meet without a seam and keep their texels.
TEST(FastPath, SlicedPanelIsSeamlessAndKeepsItsTexels) {
    // 12 x 12 texels, borders of 4: patterned corners, edges that do not change along their
    // length, a flat middle.
    auto t = Texture::create(12, 12);
    auto texel = [](int x, int y) -> Color32 {
        bool midX = x >= 4 && x < 8, midY = y >= 4 && y < 8;
        if (midX && midY) return {30, 150, 140, 255};
        if (midX) return {uint8_t(200), uint8_t(y * 20), 90, 255};
        if (midY) return {uint8_t(x * 20), 60, uint8_t(200), 255};
        return {uint8_t(x * 19), uint8_t(y * 17), uint8_t((x ^ y) * 13), 255};
    };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) t->data()[size_t(y) * 12 + size_t(x)] = texel(x, y);
    t->apply();
    RenderDevice device;
    ASSERT_TRUE(device.openOffscreen(48, 40));
    device.clear({1, 0, 1, 1});
    // Panel from (5, 3) to (37.5, 31.25) in pixels, borders drawn 4 pixels wide.
    const float xs[4] = {5, 9, 33.5f, 37.5f}, ys[4] = {3, 7, 27.25f, 31.25f}, us[4] = {0, 4.f / 12, 8.f / 12, 1};
    std::vector<RenderDevice::PixelVertex> vertices;
    std::vector<int> indices;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int base = int(vertices.size());
            vertices.push_back({{xs[i], ys[j + 1]}, {us[i], us[j + 1]}, Color::white()});
            vertices.push_back({{xs[i + 1], ys[j + 1]}, {us[i + 1], us[j + 1]}, Color::white()});
            vertices.push_back({{xs[i + 1], ys[j]}, {us[i + 1], us[j]}, Color::white()});
            vertices.push_back({{xs[i], ys[j]}, {us[i], us[j]}, Color::white()});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    device.drawGeometry(t.get(), vertices, indices);
    device.flush(true);
    auto shot = device.readPixels();
    // Pixels from the top: the texel of a pixel in each of the nine parts.
    auto want = [&](int x, int top) {
        int tx = x < 9 ? x - 5 : x < 33 ? 5 : x - 33 + 8;
        int ty = top < 7 ? top - 3 : top < 27 ? 5 : top - 27 + 8;
        return texel(tx, ty);
    };
    for (int top = 0; top < 40; ++top)
        for (int x = 0; x < 48; ++x) {
            Color32 got = shot->getPixel(x, 39 - top);
            bool inside = x >= 5 && x < 37 && top >= 3 && top < 31;
            if (!inside) {
                ASSERT_EQ(got, (Color32{255, 0, 255, 255})) << "outside at " << x << "," << top;
                continue;
            }
            ASSERT_EQ(got, want(x, top)) << "at " << x << "," << top;
        }
}

// The same panel at another scale: a middle of 24 texels drawn 25 pixels wide and tall must
// still meet its borders, with no pixel of the background showing between the slices.
TEST(FastPath, SlicedPanelAtAnotherScaleLeavesNoGap) {
    auto t = Texture::create(40, 40);
    for (size_t i = 0; i < 40 * 40; ++i) t->data()[i] = Color32{uint8_t(30 + i % 7 * 20), 150, 140, 255};
    t->apply();
    RenderDevice device;
    ASSERT_TRUE(device.openOffscreen(56, 56));
    device.clear({1, 0, 1, 1});
    const float xs[4] = {5, 12.2f, 37.2f, 44.4f}, us[4] = {0, 8.f / 40, 32.f / 40, 1};
    std::vector<RenderDevice::PixelVertex> vertices;
    std::vector<int> indices;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int base = int(vertices.size());
            vertices.push_back({{xs[i], xs[j + 1]}, {us[i], us[j + 1]}, Color::white()});
            vertices.push_back({{xs[i + 1], xs[j + 1]}, {us[i + 1], us[j + 1]}, Color::white()});
            vertices.push_back({{xs[i + 1], xs[j]}, {us[i + 1], us[j]}, Color::white()});
            vertices.push_back({{xs[i], xs[j]}, {us[i], us[j]}, Color::white()});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    device.drawGeometry(t.get(), vertices, indices);
    device.flush(true);
    auto shot = device.readPixels();
    for (int y = 6; y < 43; ++y)
        for (int x = 6; x < 43; ++x) ASSERT_NE(shot->getPixel(x, 55 - y), (Color32{255, 0, 255, 255})) << "gap at " << x << "," << y;
}

// A stretched copy is stretched once and kept: the first frame, the next ones and a frame
// after the picture changed all show what a stretch of the current pixels shows, within the
// clip rectangle of the moment.
TEST(FastPath, StretchedCopiesAreKeptUntilThePictureChanges) {
    auto t = patterned(12, 10, 200);
    RenderDevice device;
    ASSERT_TRUE(device.openOffscreen(48, 40));
    auto frame = [&] {
        device.clear({0.2f, 0.3f, 0.4f, 1});
        device.setViewport({0, 0, 30, 40});  // the left 30 columns
        RenderDevice::DeviceVertex q[4] = {{4, 33, 255, 255, 255, 255, 0, 1}, {44, 33, 255, 255, 255, 255, 1, 1},
                                           {44, 3, 255, 255, 255, 255, 1, 0}, {4, 3, 255, 255, 255, 255, 0, 0}};
        device.drawQuad(t.get(), q);
        device.resetViewport();
        device.flush(true);
        return device.readPixels();
    };
    auto first = frame(), second = frame();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(first->getPixel(x, y), second->getPixel(x, y)) << x << "," << y;
            if (x >= 30) {
                ASSERT_EQ(first->getPixel(x, y), (Color32{51, 77, 102, 255})) << "clipped at " << x << "," << y;
            }
        }
    EXPECT_NE(first->getPixel(10, 20), (Color32{51, 77, 102, 255}));
    // New pixels: the next frame shows them, not the kept stretch.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) t->setPixel(x, y, {250, 10, 10, 255});
    t->apply();
    auto changed = frame();
    EXPECT_EQ(changed->getPixel(10, 20), (Color32{250, 10, 10, 255}));
}
