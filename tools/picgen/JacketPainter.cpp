#include "JacketPainter.h"

#include <algorithm>
#include <cmath>

#include "Scenery.h"

namespace Picgen {

namespace {

Color hx(uint32_t v) { return Color::hex(v); }
constexpr float kPi = 3.14159265f;

void acoustic(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    const float hue = s.rng().range(0.03f, 0.1f);
    cv.apply([&](int x, int y, Color) {
        const float grain = std::sin(y * 0.35f + 5 * s.noise().fbm(x * 0.01f, y * 0.05f, 3));
        return Color::hsv(hue, 0.55f, 0.55f + 0.08f * grain + 0.1f * s.noise().fbm(x * 0.02f, y * 0.02f, 2));
    });
    cv.fillCircle(W * 0.5f, W * 0.5f, W * 0.5f, hx(0xFFD890), 0.25f, W * 0.3f);
    const Vec2 c{W * s.rng().range(0.4f, 0.6f), W * 0.62f};
    const float r = W * 0.2f;
    auto body = Shader([=](float x, float y) {
        const float d = std::hypot(x - c.x, (y - c.y) * 0.9f) / (r * 1.6f);
        return hx(0xF2B050).mix(hx(0x6A2A10), std::clamp(d * d * 1.2f, 0.0f, 1.0f));
    });
    cv.fillRect(c.x - r * 0.12f, W * 0.05f, r * 0.24f, c.y - W * 0.05f, hx(0x3A2214));
    for (int f = 1; f < 8; ++f) cv.fillRect(c.x - r * 0.12f, W * 0.05f + f * r * 0.28f, r * 0.24f, 1.5f, hx(0xD8D0C0));
    cv.fillCircle(c.x, c.y + r * 0.45f, r * 1.05f, body);
    cv.fillCircle(c.x, c.y - r * 0.55f, r * 0.8f, body);
    cv.fillCircle(c.x, c.y, r * 0.32f, hx(0x1A0E08));
    cv.strokePath({{c.x, c.y - r * 0.6f}, {c.x, c.y + r * 1.2f}}, 1.0f, 1.0f, hx(0xF0F0F0), 0.7f);
    cv.fillRect(c.x - r * 0.4f, c.y + r * 0.9f, r * 0.8f, r * 0.12f, hx(0x2A160C));
}

void ambient(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    const float hue = s.rng().uniform();
    cv.fillVertical({{0, Color::hsv(hue, 0.4f, 0.35f)}, {1, Color::hsv(hue + 0.15f, 0.35f, 0.85f)}});
    for (int i = 0; i < 9; ++i)
        cv.fillCircle(s.rng().range(0, W), s.rng().range(0, W), W * s.rng().range(0.1f, 0.35f), Color::hsv(hue + s.rng().range(-0.15f, 0.25f), 0.4f, 0.95f), 0.3f, W * 0.15f);
    cv.fillRect(0, W * 0.7f, W, 1.5f, hx(0xFFFFFF), 0.6f);
    s.reflect(W * 0.7f, Color::hsv(hue, 0.3f, 0.5f), 0.3f, 1.5f);
}

void jazz(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    cv.fillVertical({{0, hx(0x0E2A5A)}, {1, hx(0x06142E)}});
    const Color accents[] = {hx(0xF28A2A), hx(0xF2D03A), hx(0xE8E0D0), hx(0x3AA0D8)};
    for (int i = 0; i < 7; ++i) {
        const float x = r.range(0, W * 0.8f), y = r.range(0, W * 0.8f);
        cv.fillRect(x, y, W * r.range(0.05f, 0.4f), W * r.range(0.03f, 0.1f), accents[r.below(4)], 0.9f);
    }
    cv.fillCircle(W * r.range(0.3f, 0.7f), W * r.range(0.3f, 0.6f), W * 0.18f, accents[r.below(4)], 0.95f);
    for (int k = 0; k < 14; ++k) {
        const float x = k * W / 14;
        cv.fillRect(x + 1, W * 0.8f, W / 14 - 2, W * 0.2f, hx(0xF4F0E8));
        if (k % 7 != 2 && k % 7 != 6) cv.fillRect(x + W / 14 * 0.65f, W * 0.8f, W / 14 * 0.7f, W * 0.12f, hx(0x101010));
    }
}

void lofi(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    const bool night = r.chance(0.6f);
    cv.fillVertical({{0, night ? hx(0x1A1E3A) : hx(0xE8B8A8)}, {1, night ? hx(0x3A2A5A) : hx(0xF4D8C0)}});
    const float wx = W * 0.15f, wy = W * 0.1f, ww = W * 0.7f, wh = W * 0.5f;
    cv.fillRect(wx, wy, ww, wh, Shader([=](float, float y) { return (night ? hx(0x2A3A7A) : hx(0x8AC0E8)).mix(night ? hx(0x6A4A8A) : hx(0xF4E0D0), (y - wy) / wh); }));
    for (int i = 0; i < 12; ++i) {
        const float bx = wx + r.range(0, ww - 20), bh = r.range(20, 80);
        cv.fillRect(bx, wy + wh - bh, r.range(14, 30), bh, night ? hx(0x141830) : hx(0x8A7A9A));
        if (night)
            for (int k = 0; k < 4; ++k) cv.fillRect(bx + 3 + k % 2 * 6, wy + wh - bh + 6 + k * 10, 3, 4, hx(0xFFD890), r.chance(0.6f) ? 1.0f : 0.0f);
    }
    for (int i = 0; i < 70; ++i) {
        const float x = r.range(wx, wx + ww), y = r.range(wy, wy + wh);
        cv.strokeLine({x, y}, {x - 2, y + 8}, 0.8f, hx(0xD8E8FF), 0.5f);
    }
    cv.fillRect(wx - 4, wy - 4, ww + 8, 6, hx(0x4A3A3A));
    cv.fillRect(wx - 4, wy + wh, ww + 8, 6, hx(0x4A3A3A));
    cv.fillRect(wx + ww / 2 - 2, wy, 4, wh, hx(0x4A3A3A));
    cv.fillRect(0, W * 0.72f, W, W * 0.28f, hx(0x6A4A3A));
    cv.fillCircle(W * 0.8f, W * 0.68f, W * 0.25f, hx(0xFFD080), 0.3f, W * 0.2f);
    cv.fillPolygon({{W * 0.72f, W * 0.55f}, {W * 0.88f, W * 0.55f}, {W * 0.84f, W * 0.45f}, {W * 0.76f, W * 0.45f}}, hx(0xF2C060));
    cv.strokeLine({W * 0.8f, W * 0.55f}, {W * 0.8f, W * 0.72f}, 3, hx(0x2A2A2A));
    cv.fillEllipse(W * 0.35f, W * 0.8f, W * 0.14f, W * 0.03f, 0, hx(0x2A2A30));
    cv.fillRect(W * 0.25f, W * 0.7f, W * 0.2f, W * 0.06f, hx(0xE8E0D0));
    cv.fillEllipse(W * 0.6f, W * 0.72f, W * 0.05f, W * 0.02f, 0, hx(0xF4F0E8));
    cv.fillRect(W * 0.55f, W * 0.64f, W * 0.1f, W * 0.08f, hx(0xF4F0E8));
}

void latin(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    const Color rays[] = {hx(0xF2C230), hx(0xE8502A), hx(0xD8286A), hx(0x2AA0A0), hx(0xF28A2A)};
    const int n = 24;
    const Vec2 c{W * 0.5f, W * r.range(0.55f, 0.75f)};
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        cv.fillPolygon({c, {c.x + std::cos(a0) * W * 1.5f, c.y + std::sin(a0) * W * 1.5f}, {c.x + std::cos(a1) * W * 1.5f, c.y + std::sin(a1) * W * 1.5f}}, rays[i % 5]);
    }
    cv.fillCircle(c.x, c.y, W * 0.16f, hx(0xFFF0C0));
    for (int row = 0; row < 2; ++row)
        for (float x = 0; x < W; x += W / 8) {
            const float y = row * W * 0.12f;
            cv.fillPolygon({{x, y}, {x + W / 8, y}, {x + W / 16, y + W * 0.1f}}, rays[(static_cast<int>(x / (W / 8)) + row) % 5].shifted(0, -0.2f, 0.2f), 0.95f);
        }
    for (int i = 0; i < 6; ++i) {
        const Vec2 f{r.range(0, W), r.range(W * 0.3f, W)};
        for (int p = 0; p < 6; ++p) cv.fillEllipse(f.x + std::cos(p * 1.05f) * 9, f.y + std::sin(p * 1.05f) * 9, 9, 5, p * 1.05f, hx(0xFFFFFF), 0.9f);
        cv.fillCircle(f.x, f.y, 5, hx(0xF2C230));
    }
}

void cinematic(Scenery& s) {
    const float W = s.w();
    Rng& r = s.rng();
    const float hue = r.range(0.55f, 0.7f);
    s.sky({{0, Color::hsv(hue, 0.6f, 0.15f)}, {0.6f, Color::hsv(hue - 0.5f, 0.6f, 0.8f)}}, {W * 0.5f, W * 0.62f}, hx(0xFFD8A0), W * 0.4f, 1.0f);
    s.stars(80, W * 0.4f, 0.8f);
    const Profile p = s.ridgeProfile(W * 0.7f, W * 0.2f, 4.0f / W, 0.7f);
    s.canvas().fillBelow([&](float x) { return p.at(x); }, Color::hsv(hue, 0.5f, 0.1f));
    s.canvas().fillPolygon({{W * 0.48f, W * 0.62f}, {W * 0.52f, W * 0.62f}, {W * 0.8f, 0}, {W * 0.2f, 0}}, hx(0xFFF0D0), 0.15f);
    s.canvas().fillRect(0, 0, W, W * 0.1f, hx(0x000000));
    s.canvas().fillRect(0, W * 0.9f, W, W * 0.1f, hx(0x000000));
}

void tropical(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    cv.fillVertical({{0, hx(0x2AB0B0)}, {1, hx(0xF4E0A0)}});
    cv.fillCircle(W * r.range(0.3f, 0.7f), W * 0.4f, W * 0.18f, hx(0xF8806A), 0.95f);
    for (int i = 0; i < 9; ++i) {
        const float a = r.range(0, 2 * kPi);
        const Vec2 base{W * 0.5f + std::cos(a) * W * 0.7f, W * 0.5f + std::sin(a) * W * 0.7f};
        const Vec2 tip{W * 0.5f + std::cos(a) * W * r.range(0.1f, 0.35f), W * 0.5f + std::sin(a) * W * r.range(0.1f, 0.35f)};
        const Color leaf = hx(0x1E6A3A).mix(hx(0x4AAA4A), r.uniform());
        const float len = std::hypot(tip.x - base.x, tip.y - base.y);
        const float ang = std::atan2(tip.y - base.y, tip.x - base.x);
        for (int k = 0; k < 12; ++k) {
            const float t = (k + 1) / 13.0f;
            const Vec2 p{base.x + (tip.x - base.x) * t, base.y + (tip.y - base.y) * t};
            const float l = len * 0.28f * std::sin(t * kPi);
            cv.strokePath({p, {p.x + std::cos(ang + 1.2f) * l, p.y + std::sin(ang + 1.2f) * l}}, 6, 2, leaf);
            cv.strokePath({p, {p.x + std::cos(ang - 1.2f) * l, p.y + std::sin(ang - 1.2f) * l}}, 6, 2, leaf * 0.85f);
        }
        cv.strokeLine(base, tip, 2.5f, leaf * 0.6f);
    }
}

void chiptune(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    const int n = 16;
    const float px = W / n;
    const Color pal[] = {hx(0x1A1C2C), hx(0x5D275D), hx(0xB13E53), hx(0xEF7D57), hx(0xFFCD75), hx(0xA7F070), hx(0x38B764), hx(0x257179), hx(0x29366F), hx(0x3B5DC9), hx(0x41A6F6), hx(0x73EFF7)};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int k = y < 10 ? 8 + (y < 4 ? 0 : 1) : (y < 12 ? 6 : 7);
            if (y < 10 && r.chance(0.04f)) k = 4;
            const int hill = 9 + static_cast<int>(2 * std::sin(x * 0.7f + r.range(0, 0.3f)));
            if (y >= hill && y < 12) k = 6;
            cv.fillRect(x * px, y * px, px + 0.5f, px + 0.5f, pal[k]);
        }
    const int shape[7][7] = {{0, 1, 1, 0, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 0}, {0, 0, 1, 1, 1, 0, 0}, {0, 0, 0, 1, 0, 0, 0}};
    const int ox = 1 + r.below(8), oy = 1 + r.below(3);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (shape[y][x]) cv.fillRect((ox + x) * px, (oy + y) * px, px, px, pal[2 + (x + y) % 2]);
    for (int y = 0; y < static_cast<int>(W); y += 3) cv.fillRect(0, static_cast<float>(y), W, 1, hx(0x000000), 0.18f);
}

void funk(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    const Color bands[] = {hx(0x5A2A1A), hx(0xC8501A), hx(0xF28A2A), hx(0xF2C24A), hx(0xF4E0B0)};
    const float cy = W * s.rng().range(0.7f, 1.1f);
    cv.apply([&](int x, int y, Color) {
        const float d = std::hypot(x - W * 0.5f, (y - cy) * 1.2f);
        const int k = static_cast<int>(d / (W * 0.09f)) % 5;
        return bands[k] * (0.95f + 0.05f * s.noise().at(x * 0.2f, y * 0.2f));
    });
    for (int i = 0; i < 3; ++i) cv.fillCircle(W * (0.2f + 0.3f * i), W * 0.2f, W * 0.06f, hx(0xF4E0B0));
}

void folk(Scenery& s) {
    const float W = s.w();
    s.sky({{0, hx(0x8AB8D8)}, {0.6f, hx(0xE8E8D0)}}, {W * 0.3f, W * 0.3f}, hx(0xFFF0C0), W * 0.4f, 0.5f);
    s.cloudBand(W * 0.05f, W * 0.3f, 2, hx(0xFFFFFF), hx(0xB8C8D8));
    for (int layer = 0; layer < 3; ++layer) {
        const Profile p = s.hillProfile(W * (0.55f + 0.15f * layer), W * 0.1f, 3.0f / W);
        s.ground(p, hx(0x7AAA5A).mix(hx(0x2A5A2A), layer * 0.4f), hx(0x3A6A2A), 0.3f);
    }
    std::vector<Vec2> knot;
    for (int i = 0; i <= 120; ++i) {
        const float a = 2 * kPi * i / 120;
        const float rr = W * (0.12f + 0.04f * std::cos(3 * a));
        knot.push_back({W * 0.5f + std::cos(a) * rr, W * 0.38f + std::sin(a) * rr});
    }
    s.canvas().strokePath(knot, 7, 7, hx(0xF4E8C8), 0.9f);
    s.canvas().strokePath(knot, 3, 3, hx(0x3A6A2A), 0.9f);
}

void synthwave(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    const float hz = W * 0.6f;
    cv.fillVertical({{0, hx(0x12062A)}, {0.6f, hx(0x8A1A6A)}, {1, hx(0x12062A)}});
    s.stars(60, hz * 0.7f, 0.8f);
    const Vec2 sun{W * 0.5f, hz - W * 0.12f};
    cv.fillCircle(sun.x, sun.y, W * 0.22f, Shader([=](float, float y) {
        const bool gap = y > sun.y && std::fmod(y - sun.y, W * 0.04f) < W * 0.012f * (1 + (y - sun.y) / (W * 0.1f));
        return gap ? hx(0x8A1A6A) : hx(0xF8E04A).mix(hx(0xF83A8A), std::clamp((y - sun.y + W * 0.22f) / (W * 0.44f), 0.0f, 1.0f));
    }));
    cv.fillRect(0, hz, W, W - hz, hx(0x12062A));
    for (int i = -10; i <= 10; ++i) cv.strokeLine({W * 0.5f + i * W * 0.02f, hz}, {W * 0.5f + i * W * 0.18f, W}, 1.5f, hx(0x3AE8F8), 0.8f);
    for (int k = 1; k < 10; ++k) {
        const float y = hz + (W - hz) * std::pow(k / 10.0f, 1.8f);
        cv.strokeLine({0, y}, {W, y}, 1.5f, hx(0xF83AD8), 0.8f);
    }
}

void ragtime(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    cv.apply([&](int x, int y, Color) { return hx(0xE8D4A8).mix(hx(0xB8946A), std::clamp(0.5f + s.noise().fbm(x * 0.02f, y * 0.02f, 3), 0.0f, 1.0f)); });
    const Vec2 c{W * 0.5f, W * 0.75f};
    for (int i = 0; i < 9; ++i) {
        const float a0 = kPi + kPi * i / 9, a1 = kPi + kPi * (i + 1) / 9;
        cv.fillPolygon({c, {c.x + std::cos(a0) * W * 0.45f, c.y + std::sin(a0) * W * 0.45f}, {c.x + std::cos(a1) * W * 0.45f, c.y + std::sin(a1) * W * 0.45f}},
                       i % 2 ? hx(0x4A2A1A) : hx(0xC8A060), 0.9f);
    }
    cv.fillCircle(c.x, c.y, W * 0.1f, hx(0x2A1A10));
    for (int k = 0; k < 12; ++k) {
        const float x = k * W / 12;
        cv.fillRect(x + 1, W * 0.78f, W / 12 - 2, W * 0.22f, hx(0xF4ECD8));
        if (k % 7 != 2 && k % 7 != 6) cv.fillRect(x + W / 12 * 0.65f, W * 0.78f, W / 12 * 0.7f, W * 0.13f, hx(0x1A1008));
    }
    cv.strokePath({{W * 0.05f, W * 0.05f}, {W * 0.95f, W * 0.05f}, {W * 0.95f, W * 0.95f}, {W * 0.05f, W * 0.95f}, {W * 0.05f, W * 0.05f}}, 3, 3, hx(0x4A2A1A));
}

void fallback(Scenery& s) {
    const float W = s.w();
    const float hue = s.rng().uniform();
    s.canvas().fillVertical({{0, Color::hsv(hue, 0.5f, 0.4f)}, {1, Color::hsv(hue + 0.3f, 0.5f, 0.8f)}});
    for (int i = 0; i < 12; ++i)
        s.canvas().fillCircle(s.rng().range(0, W), s.rng().range(0, W), W * s.rng().range(0.05f, 0.2f), Color::hsv(hue + s.rng().range(0.0f, 0.5f), 0.6f, 0.9f), 0.8f);
}

using Design = void (*)(Scenery&);
struct Genre {
    const char* word;
    Design design;
};
const Genre kGenres[] = {{"acoustic", acoustic}, {"ambient", ambient}, {"jazz", jazz},       {"lofi", lofi},
                         {"latin", latin},       {"cinematic", cinematic}, {"tropical", tropical}, {"chiptune", chiptune},
                         {"funk", funk},         {"folk", folk},       {"synthwave", synthwave}, {"ragtime", ragtime}};

}  // namespace

std::vector<std::string> JacketPainter::genres() {
    std::vector<std::string> out;
    for (const Genre& g : kGenres) out.emplace_back(g.word);
    return out;
}

Canvas JacketPainter::paint(const std::string& jacketName) {
    Canvas canvas(kSize, kSize);
    Rng rng(Rng::hash(jacketName));
    Scenery s(canvas, rng);
    Design design = fallback;
    for (const Genre& g : kGenres)
        if (jacketName.find(g.word) != std::string::npos) design = g.design;
    design(s);
    // Two tracks of one genre share a design; a mirrored layout and a shifted palette keep
    // their covers apart.
    Rng variation(Rng::hash(jacketName + "/cover"));
    const float hueShift = variation.range(-0.1f, 0.1f);
    const bool mirror = variation.chance(0.5f);
    const Canvas painted = canvas;
    canvas.apply([&](int x, int y, Color) {
        return painted.get(mirror ? kSize - 1 - x : x, y).shifted(hueShift, 0.0f, 0.0f);
    });
    s.brushStrokes(kSize * kSize / 80, 6.0f, 1.8f, 0.2f);
    s.finish(0.05f, 0.2f);
    return canvas;
}

}  // namespace Picgen
