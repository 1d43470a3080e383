#pragma once
// The sprite field both sprite benchmarks draw: 300 quads over four soft-edged textures on a
// 640 x 1136 surface, every one alpha-blended, every third one turning. Plain SDL only, so
// that the plain comparison program can share it, drawing each quad the quickest way SDL has.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace spritefield {

constexpr int kWidth = 640, kHeight = 1136, kCount = 300, kTextures = 4, kTextureSize = 128;

struct Quad {
    float x, y;       // centre, pixels from the top-left
    float size;       // pixels across
    float angle;      // degrees at frame 0
    bool turning;
    int texture;
    uint8_t r, g, b, a;
};

inline std::vector<Quad> field() {
    std::vector<Quad> q;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    for (int i = 0; i < kCount; ++i) {
        Quad s{};
        s.x = next() * kWidth;
        s.y = next() * kHeight;
        s.size = 48 + next() * 96;
        s.turning = i % 3 == 0;
        s.angle = s.turning ? next() * 360 : 0;
        s.texture = i % kTextures;
        s.r = uint8_t(155 + next() * 100);
        s.g = uint8_t(155 + next() * 100);
        s.b = uint8_t(155 + next() * 100);
        s.a = uint8_t(170 + next() * 60);
        q.push_back(s);
    }
    return q;
}

// RGBA pixels (ABGR8888 in memory) of texture `k`: a tinted disc with a soft rim.
inline std::vector<uint32_t> texturePixels(int k) {
    std::vector<uint32_t> px(size_t(kTextureSize) * kTextureSize);
    const float c = kTextureSize / 2.f;
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            float d = std::hypot(x + 0.5f - c, y + 0.5f - c) / c;
            float alpha = d < 0.8f ? 1.f : (d < 1.f ? (1.f - d) / 0.2f : 0.f);
            uint32_t r = uint32_t(80 + 40 * k), g = uint32_t(200 - 30 * k), b = uint32_t(120 + (x * 100) / kTextureSize);
            uint32_t a = uint32_t(alpha * 255);
            px[size_t(y) * kTextureSize + x] = r | (g << 8) | (b << 16) | (a << 24);
        }
    return px;
}

// The angle of a quad at a frame: turning quads turn one degree a frame.
inline float angleAt(const Quad& q, int frame) { return q.turning ? q.angle + float(frame) : q.angle; }

// The four corners of a quad in pixels, in the order bottom-left, bottom-right, top-right,
// top-left on screen, with the uv of each.
inline void corners(const Quad& q, int frame, SDL_Vertex out[4]) {
    float a = angleAt(q, frame) * float(M_PI) / 180.f;
    float cs = std::cos(a), sn = std::sin(a), h = q.size / 2;
    const float lx[4] = {-h, h, h, -h}, ly[4] = {h, h, -h, -h};
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        out[i].position = {q.x + lx[i] * cs - ly[i] * sn, q.y + lx[i] * sn + ly[i] * cs};
        out[i].color = {q.r, q.g, q.b, q.a};
        out[i].tex_coord = {u[i], v[i]};
    }
}

// The quickest way plain SDL draws one textured quad: an upright one of one tint as a
// rectangle copy (the software renderer blits it), anything else as two triangles.
inline void drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex (&v)[4]) {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    const SDL_Color c = v[0].color;
    bool oneTint = true;
    for (const SDL_Vertex& k : v) oneTint = oneTint && k.color.r == c.r && k.color.g == c.g && k.color.b == c.b && k.color.a == c.a;
    // Corners in order around the quad: upright when its edges run along the axes.
    bool upright = (v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x && v[2].position.y == v[3].position.y &&
                    v[3].position.x == v[0].position.x) ||
                   (v[0].position.x == v[1].position.x && v[1].position.y == v[2].position.y && v[2].position.x == v[3].position.x &&
                    v[3].position.y == v[0].position.y);
    if (!oneTint || !upright) {
        SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
        return;
    }
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0, u0 = v[0].tex_coord.x, u1 = u0, t0 = v[0].tex_coord.y, t1 = t0;
    for (const SDL_Vertex& k : v) {
        if (k.position.x < x0) x0 = k.position.x, u0 = k.tex_coord.x;
        if (k.position.x > x1) x1 = k.position.x, u1 = k.tex_coord.x;
        if (k.position.y < y0) y0 = k.position.y, t0 = k.tex_coord.y;
        if (k.position.y > y1) y1 = k.position.y, t1 = k.tex_coord.y;
    }
    SDL_Rect dst{int(x0), int(y0), int(x1) - int(x0), int(y1) - int(y0)};
    if (!texture) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &dst);
        return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Rect src{int(u0 * float(w)), int(t0 * float(h)), int(u1 * float(w)) - int(u0 * float(w)), int(t1 * float(h)) - int(t0 * float(h))};
    if (src.w <= 0 || src.h <= 0) {
        SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
        return;
    }
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopy(renderer, texture, &src, &dst);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// ABGR8888 pixels (our textures' memory order) as an SDL texture in the screen's own ARGB8888.
inline SDL_Texture* makeTexture(SDL_Renderer* renderer, int w, int h, const void* abgr) {
    std::vector<uint32_t> argb(size_t(w) * size_t(h));
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ABGR8888, abgr, w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The plain program: a software renderer on an offscreen surface, as our headless runs use.
class PlainRenderer {
public:
    PlainRenderer() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (int k = 0; k < kTextures; ++k) {
            auto px = texturePixels(k);
            textures_.push_back(makeTexture(renderer_, kTextureSize, kTextureSize, px.data()));
        }
        quads_ = field();
    }
    ~PlainRenderer() {
        for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    PlainRenderer(const PlainRenderer&) = delete;
    PlainRenderer& operator=(const PlainRenderer&) = delete;

    // One call per quad, the quickest way plain SDL has for each.
    void frame(int n) {
        SDL_SetRenderDrawColor(renderer_, 244, 239, 230, 255);
        SDL_RenderClear(renderer_);
        SDL_Vertex v[4];
        for (const Quad& q : quads_) {
            corners(q, n, v);
            drawQuad(renderer_, textures_[size_t(q.texture)], v);
        }
        SDL_RenderPresent(renderer_);
    }

    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
    std::vector<Quad> quads_;
};

}  // namespace spritefield
