#include "engine/ui/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {
// Wide enough for every glyph at any size in use; as tall as a screen's glyphs usually need
// (it doubles when full), so a first frame clears and uploads no more than that.
constexpr int kStartWidth = 512, kStartHeight = 256;
constexpr int kPadding = 1;  // clear pixels around each glyph, so turned texts never bleed

uint64_t keyOf(uint32_t cp, int pixels, bool bold) { return uint64_t(cp) | uint64_t(pixels & 0xFFFF) << 32 | uint64_t(bold) << 48; }

// The face at a size with the weight set for the duration of one call.
struct Styled {
    Styled(TTF_Font* f, bool bold) : font(f), bold(bold && f) {
        if (this->bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    ~Styled() {
        if (bold) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    }
    TTF_Font* font;
    bool bold;
};
}  // namespace

GlyphAtlas::GlyphAtlas(Font& font) : font_(font), texture_(Texture::create(kStartWidth, kStartHeight)) {
    texture_->setName("glyphs");
}

GlyphAtlas::~GlyphAtlas() = default;

const GlyphAtlas::Glyph& GlyphAtlas::glyph(uint32_t cp, int pixels, bool bold) {
    uint64_t key = keyOf(cp, pixels, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    return glyphs_.emplace(key, rasterise(cp, pixels, bold)).first->second;
}

int GlyphAtlas::kerning(uint32_t before, uint32_t after, int pixels, bool bold) {
    uint64_t key = keyOf(before, pixels, bold) ^ (uint64_t(after) << 17) ^ (uint64_t(1) << 63);
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    if (!font_.kerns()) return 0;
    TTF_Font* f = font_.at(pixels);
    int k = 0;
    if (f) {
        Styled styled(f, bold);
        k = TTF_GetFontKerningSizeGlyphs32(f, before, after);
    }
    kerning_[key] = k;
    return k;
}

GlyphAtlas::Glyph GlyphAtlas::rasterise(uint32_t cp, int pixels, bool bold) {
    Glyph g;
    TTF_Font* f = font_.at(pixels);
    if (!f) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A drawn-bold glyph is thicker but keeps its regular advance, as the text shaper sets it.
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    Styled styled(f, bold);
    g.advance = advance;
    g.index = cp;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        SDL_FreeSurface(s);
        return g;
    }
    SDL_LockSurface(argb);
    auto alphaAt = [&](int x, int y) {
        return uint8_t(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch))[x] >> 24);
    };
    // Only the inked part goes into the atlas.
    int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if (alphaAt(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        g.width = x1 - x0 + 1;
        g.height = y1 - y0 + 1;
        // The glyph surface starts at the pen, or left of it where the glyph reaches back.
        g.left = std::min(0, minx) + x0;
        g.top = y0;
        if (place(g.width, g.height, g.x, g.y)) {
            Color32* dst = texture_->data();
            int tw = texture_->width();
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    dst[size_t(g.y + y) * size_t(tw) + size_t(g.x + x)] = {255, 255, 255, alphaAt(x0 + x, y0 + y)};
            texture_->apply();
            ++rasterised_;
        } else {
            g.width = g.height = 0;
        }
    }
    SDL_UnlockSurface(argb);
    if (argb != s) SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    return g;
}

bool GlyphAtlas::place(int width, int height, int& x, int& y) {
    int w = width + kPadding, h = height + kPadding;
    if (w + kPadding > texture_->width()) return false;
    for (;;) {
        if (shelfX_ + w + kPadding > texture_->width()) {
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + kPadding <= texture_->height()) break;
        if (texture_->height() >= 8192) return false;
        grow();
    }
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void GlyphAtlas::grow() {
    // Twice as tall: glyphs keep their pixel places, and uv are taken from pixels when drawn.
    auto bigger = Texture::create(texture_->width(), texture_->height() * 2);
    bigger->setName(texture_->name());
    std::memcpy(bigger->data(), texture_->data(), size_t(texture_->width()) * size_t(texture_->height()) * sizeof(Color32));
    bigger->apply();
    retired_.push_back(texture_);
    texture_ = bigger;
}

}  // namespace engine
