#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {
std::vector<Color32> pixelsOf(const Texture& t, const GlyphAtlas::Glyph& g) {
    std::vector<Color32> out;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) out.push_back(t.data()[size_t(g.y + y) * size_t(t.width()) + size_t(g.x + x)]);
    return out;
}
}  // namespace

// A changing number is laid out from glyphs already in the atlas: nothing is rasterised.
TEST(GlyphAtlas, ChangingDigitsCostNoRasterisation) {
    auto font = Font::get();
    ASSERT_TRUE(font);
    TextLayout layout;
    TextLayout::Settings s;
    s.font = font;
    s.pixelSize = 21;
    layout.layout("0123456789", s);
    int rasterised = font->atlas().rasterCount();
    for (int n = 0; n < 500; n += 7) {
        layout.layout(std::to_string(n * 131), s);
        EXPECT_FALSE(layout.glyphs().empty());
    }
    EXPECT_EQ(font->atlas().rasterCount(), rasterised);
    // Another size or weight is another glyph.
    s.bold = true;
    layout.layout("7", s);
    EXPECT_EQ(font->atlas().rasterCount(), rasterised + 1);
}

// Glyphs are white on clear, alpha the coverage; when the atlas fills it grows, and glyphs
// placed before keep their place and pixels.
TEST(GlyphAtlas, GrowsWithoutMovingItsGlyphs) {
    auto font = Font::get();
    ASSERT_TRUE(font);
    GlyphAtlas& atlas = font->atlas();
    const GlyphAtlas::Glyph first = atlas.glyph(U'字', 40, false);
    ASSERT_GT(first.width, 0);
    std::vector<Color32> before = pixelsOf(*atlas.texture(), first);
    int maxAlpha = 0;
    for (Color32 p : before) {
        EXPECT_TRUE(p.r == 255 && p.g == 255 && p.b == 255);
        maxAlpha = std::max(maxAlpha, int(p.a));
    }
    EXPECT_EQ(maxAlpha, 255);
    int height = atlas.texture()->height();
    const Texture* picture = atlas.texture().get();
    for (uint32_t cp = 0x4E00; atlas.texture()->height() == height && cp < 0x4E00 + 4000; ++cp) atlas.glyph(cp, 40, false);
    ASSERT_GT(atlas.texture()->height(), height);
    EXPECT_NE(atlas.texture().get(), picture);
    const GlyphAtlas::Glyph again = atlas.glyph(U'字', 40, false);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    EXPECT_EQ(pixelsOf(*atlas.texture(), again), before);
}
