#pragma once
// The sprite field both sprite benchmarks draw: 300 quads over four soft-edged textures on a
// 640 x 1136 surface, every one alpha-blended, every third one turning. Plain SDL only, so
// that the plain comparison program can share it.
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

// The plain program: a software renderer on an offscreen surface, as our headless runs use.
class PlainRenderer {
public:
    PlainRenderer() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (int k = 0; k < kTextures; ++k) {
            SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kTextureSize, kTextureSize);
            auto px = texturePixels(k);
            SDL_UpdateTexture(t, nullptr, px.data(), kTextureSize * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            textures_.push_back(t);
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

    // One call per quad, the way a plain SDL program draws sprites.
    void frame(int n) {
        SDL_SetRenderDrawColor(renderer_, 244, 239, 230, 255);
        SDL_RenderClear(renderer_);
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_Vertex v[4];
        for (const Quad& q : quads_) {
            corners(q, n, v);
            SDL_RenderGeometry(renderer_, textures_[size_t(q.texture)], v, 4, indices, 6);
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
