#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font;
class Texture;

// The glyphs of one typeface, each rasterised once per pixel size and weight into a shared
// picture of white glyphs on clear: a text is then a few quads out of it, tinted by vertex
// colour, and a changing number costs no rasterisation at all.
class GlyphAtlas {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;  // in the atlas, pixels from its top-left
        int left = 0, top = 0;  // the bitmap's offset from the pen and from the line's top
        int advance = 0;
        uint32_t index = 0;     // the face's glyph index, for kerning
    };

    explicit GlyphAtlas(Font& font);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of code point `cp`, rasterised on first use.
    const Glyph& glyph(uint32_t cp, int pixels, bool bold);
    // Pixels to add between two glyphs of one word.
    int kerning(uint32_t before, uint32_t after, int pixels, bool bold);
    // The picture the glyphs are in; it grows (a new texture) when it fills.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // How many glyphs have been rasterised.
    int rasterCount() const { return rasterised_; }

private:
    Glyph rasterise(uint32_t cp, int pixels, bool bold);
    bool place(int width, int height, int& x, int& y);
    void grow();

    Font& font_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, int> kerning_;
    std::shared_ptr<Texture> texture_;
    // Pictures replaced by a larger one stay alive: this frame's drawing may still use them.
    std::vector<std::shared_ptr<Texture>> retired_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int rasterised_ = 0;
};

}  // namespace engine
