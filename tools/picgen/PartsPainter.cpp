/*
 * Draws small bitmaps with transparency: a paper and ink frame, and white emblems. Each function
 * starts from a canvas of zero alpha and paints only its shape. Where one shape must be cut out of
 * another, both are filled on scratch canvases and their alpha is combined pixel by pixel. Nothing
 * is kept between calls and nothing is random, so an index gives the same picture each time.
 */
#include "PartsPainter.h"

#include <algorithm>
#include <cmath>

namespace Picgen {

namespace {

std::vector<Vec2> roundedRect(float x, float y, float w, float h, float r) {
    std::vector<Vec2> pts;
    const Vec2 centres[] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    // Corner c sweeps the quarter turn that starts at -90 + 90c degrees, so the centres must stay
    // in the order top right, bottom right, bottom left, top left. The straight sides appear where
    // one arc's last point joins the next arc's first.
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= 8; ++i) {
            const float a = -kPi * 0.5f + (c + i / 8.0f) * kPi * 0.5f;
            pts.push_back({centres[c].x + std::cos(a) * r, centres[c].y + std::sin(a) * r});
        }
    return pts;
}

}  // namespace

Canvas PartsPainter::blockOverlay() {
    constexpr int kSize = 100;
    Canvas c(kSize, kSize, Color{}, 0.0f);
    const Color paper = Color::hex(0xF4EFE6), ink = Color::hex(0x22304A);
    // Paper outside a rounded square, a thin ink line just inside it, clear in the middle.
    Canvas hole(kSize, kSize, Color{}, 0.0f);
    hole.fillPolygon(roundedRect(3, 3, kSize - 6, kSize - 6, 9), Color{1, 1, 1});
    Canvas inner(kSize, kSize, Color{}, 0.0f);
    // Inset and radius both change by 1.5, so the two outlines share corner centres (3 + 9 = 4.5 +
    // 7.5) and the ink line keeps an even width round the bends.
    inner.fillPolygon(roundedRect(4.5f, 4.5f, kSize - 9, kSize - 9, 7.5f), Color{1, 1, 1});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float outside = 1.0f - hole.alphaAt(x, y);
            const float stroke = std::clamp(hole.alphaAt(x, y) - inner.alphaAt(x, y), 0.0f, 1.0f);
            if (outside > 0.001f) c.set(x, y, paper, outside);
            else if (stroke > 0.001f) c.set(x, y, ink, stroke);
        }
    return c;
}

Canvas PartsPainter::samesEmblem(int index) {
    constexpr int kSize = 180;
    constexpr float S = kSize;
    Canvas c(kSize, kSize, Color{1, 1, 1}, 0.0f);
    const Color white{1, 1, 1}, soft{0.9f, 0.92f, 0.96f};
    auto shaded = Shader([&](float x, float y) { return white.mix(soft, std::clamp((x + y) / (2 * S), 0.0f, 1.0f)); });
    const Vec2 m{S * 0.5f, S * 0.5f};
    switch (index) {
        case 1:
            // The rays start at 0.28 S and the disc ends at 0.25 S, which leaves a thin clear ring
            // between them.
            for (int i = 0; i < 12; ++i) {
                const float a = i * kPi / 6;
                c.fillPolygon({{m.x + std::cos(a - 0.14f) * S * 0.28f, m.y + std::sin(a - 0.14f) * S * 0.28f},
                               {m.x + std::cos(a) * S * 0.46f, m.y + std::sin(a) * S * 0.46f},
                               {m.x + std::cos(a + 0.14f) * S * 0.28f, m.y + std::sin(a + 0.14f) * S * 0.28f}},
                              shaded);
            }
            c.fillCircle(m.x, m.y, S * 0.25f, shaded);
            break;
        case 2:
            for (int k = 0; k < 3; ++k) {
                std::vector<Vec2> wave;
                for (int i = 0; i <= 40; ++i) {
                    const float t = i / 40.0f;
                    wave.push_back({S * (0.1f + 0.8f * t), S * (0.32f + 0.18f * k) + std::sin(t * 2 * kPi * 1.5f) * S * 0.06f});
                }
                c.strokePath(wave, S * 0.08f, S * 0.08f, shaded);
            }
            break;
        case 3:
            for (int i = 0; i < 6; ++i) {
                const float a = i * kPi / 3;
                c.fillEllipse(m.x + std::cos(a) * S * 0.22f, m.y + std::sin(a) * S * 0.22f, S * 0.2f, S * 0.12f, a, shaded);
            }
            c.fillCircle(m.x, m.y, S * 0.12f, Color{1.0f, 0.95f, 0.75f});
            break;
        // Index 4 and every value outside 1 to 3 end up here.
        default: {
            Canvas disc(kSize, kSize, Color{}, 0.0f);
            disc.fillCircle(m.x - S * 0.05f, m.y, S * 0.34f, white);
            Canvas bite(kSize, kSize, Color{}, 0.0f);
            bite.fillCircle(m.x + S * 0.1f, m.y - S * 0.08f, S * 0.28f, white);
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    // The crescent is the disc with the bite removed: full disc alpha under a bite
                    // alpha of 0.25 keeps 0.75.
                    const float a = disc.alphaAt(x, y) * (1.0f - bite.alphaAt(x, y));
                    if (a > 0) c.set(x, y, white.mix(soft, static_cast<float>(x + y) / (2 * S)), a);
                }
            const Vec2 st{S * 0.7f, S * 0.62f};
            std::vector<Vec2> star;
            for (int i = 0; i < 10; ++i) {
                const float a = -kPi * 0.5f + i * kPi / 5;
                // Alternating long and short radii over ten points, starting straight up, make a
                // five-pointed star.
                const float rr = i % 2 == 0 ? S * 0.13f : S * 0.055f;
                star.push_back({st.x + std::cos(a) * rr, st.y + std::sin(a) * rr});
            }
            c.fillPolygon(star, shaded);
            break;
        }
    }
    return c;
}

}  // namespace Picgen
