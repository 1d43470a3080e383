#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

using namespace engine;

namespace {
// Pairs of Latin and Japanese text, kerned ones among them in fonts that kern.
const std::u32string kPairs = U"AVAToWaYoLTP.F,yTr.kanaかなカナ字体";

// Every neighbouring pair of kPairs kerns as SDL_ttf says, at two sizes, regular and bold; how
// many of them kern at all.
int expectKerningOfSdlTtf(Font& font) {
    int kerned = 0;
    for (int pixels : {24, 40})
        for (bool bold : {false, true})
            for (size_t i = 0; i + 1 < kPairs.size(); ++i) {
                int ours = font.atlas().kerning(kPairs[i], kPairs[i + 1], pixels, bold);
                TTF_Font* face = font.at(pixels);
                TTF_SetFontStyle(face, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
                int theirs = TTF_GetFontKerningSizeGlyphs32(face, kPairs[i], kPairs[i + 1]);
                TTF_SetFontStyle(face, TTF_STYLE_NORMAL);
                EXPECT_EQ(ours, theirs) << "pair " << i << " at " << pixels << (bold ? " bold" : "");
                kerned += ours != 0;
            }
    return kerned;
}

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

// The interface font has no kerning table: every pair is 0, as SDL_ttf would have said after
// loading both glyphs.
TEST(GlyphAtlas, TheInterfaceFontKernsNoPairAsSdlTtfSays) {
    auto font = Font::get();
    ASSERT_TRUE(font);
    if (font->file().find("NotoSansCJK") != std::string::npos) {
        EXPECT_FALSE(font->kerns()) << font->file();
    }
    EXPECT_EQ(expectKerningOfSdlTtf(*font), 0);
}

// A font with a kerning table still kerns through SDL_ttf, pair for pair.
TEST(GlyphAtlas, AFontWithAKerningTableKernsAsSdlTtfSays) {
    const std::filesystem::path dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(dejaVu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    TempFolder root;
    std::filesystem::create_directories(root / "Fonts");
    std::filesystem::copy_file(dejaVu, root / "Fonts/KerningSans.ttf");
    auto saved = Resources::root();
    Resources::setRoot(root.path());
    auto font = Font::get("Fonts/KerningSans");
    Resources::setRoot(saved);
    ASSERT_TRUE(font);
    ASSERT_NE(font->file().find("KerningSans"), std::string::npos) << font->file();
    EXPECT_TRUE(font->kerns());
    EXPECT_GT(expectKerningOfSdlTtf(*font), 0);
}

// The interface face is read from the file mapped into memory: it measures and draws every
// glyph as the face SDL_ttf opens from the file itself.
TEST(GlyphAtlas, TheMappedFaceDrawsAsTheFileDoes) {
    auto font = Font::get();
    ASSERT_TRUE(font);
    TTF_Font* mapped = font->at(30);
    ASSERT_TRUE(mapped);
    TTF_Font* fromFile = TTF_OpenFontIndex(font->file().c_str(), 30, 0);
    ASSERT_TRUE(fromFile) << TTF_GetError();
    TTF_SetFontHinting(fromFile, TTF_HINTING_LIGHT);
    EXPECT_EQ(TTF_FontLineSkip(mapped), TTF_FontLineSkip(fromFile));
    EXPECT_EQ(TTF_FontAscent(mapped), TTF_FontAscent(fromFile));
    for (char32_t cp : std::u32string(U"Ag%あ字テ\u00e9")) {
        int a[5] = {}, b[5] = {};
        ASSERT_EQ(TTF_GlyphMetrics32(mapped, cp, &a[0], &a[1], &a[2], &a[3], &a[4]), 0);
        ASSERT_EQ(TTF_GlyphMetrics32(fromFile, cp, &b[0], &b[1], &b[2], &b[3], &b[4]), 0);
        EXPECT_TRUE(std::equal(a, a + 5, b)) << "metrics of U+" << std::hex << uint32_t(cp);
        SDL_Surface* x = TTF_RenderGlyph32_Blended(mapped, cp, SDL_Color{255, 255, 255, 255});
        SDL_Surface* y = TTF_RenderGlyph32_Blended(fromFile, cp, SDL_Color{255, 255, 255, 255});
        ASSERT_TRUE(x && y);
        ASSERT_EQ(x->w, y->w);
        ASSERT_EQ(x->h, y->h);
        int inked = 0;
        for (int row = 0; row < x->h; ++row) {
            const auto* p = static_cast<const uint32_t*>(x->pixels) + row * x->pitch / 4;
            const auto* q = static_cast<const uint32_t*>(y->pixels) + row * y->pitch / 4;
            for (int col = 0; col < x->w; ++col) {
                EXPECT_EQ(p[col], q[col]) << "U+" << std::hex << uint32_t(cp) << " at " << std::dec << col << "," << row;
                inked += (p[col] >> 24) != 0;
            }
        }
        EXPECT_GT(inked, 0) << "U+" << std::hex << uint32_t(cp);
        SDL_FreeSurface(x);
        SDL_FreeSurface(y);
    }
    TTF_CloseFont(fromFile);
}
