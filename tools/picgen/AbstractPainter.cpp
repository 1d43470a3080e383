/*
 * Paints abstract pictures onto a Scenery's canvas in one of five styles, chosen by name through
 * paint. Each style covers the ground first and then lays shapes over it, so the order of drawing
 * decides what stays visible, and finish comes last. Random choices come from the scenery's one
 * generator, so adding, removing or moving a draw changes what comes after it. The helpers give
 * shapes a noisy surface, pick slightly varied palette colours and cut the canvas into rectangles.
 */
#include "AbstractPainter.h"

#include <algorithm>
#include <cmath>

namespace Picgen {

namespace {

// Hand-ground pigment: never one flat value across a shape.
Shader pigment(Scenery& s, Color c, float amount) {
    // Drawn once per shader, so the texture runs unbroken within a shape but differs from shape to
    // shape. The shader keeps a reference to the scenery, which must outlive it.
    const float ox = s.rng().range(0, 100);
    return [&s, c, amount, ox](float x, float y) {
        // Brightness varies around 1: a broad, slow noise at full amount plus a finer grain at
        // half of it.
        return c * (1.0f + amount * s.noise().fbm(x * 0.05f + ox, y * 0.05f, 3) + amount * 0.5f * s.noise().at(x * 0.4f, y * 0.4f));
    };
}

// Harmonies chosen by hand; random hues side by side clash.
const uint32_t kPalettes[][5] = {
    {0xD8342A, 0xF2C230, 0x2A4AA0, 0x1A1A1E, 0xF2E6C8}, {0x0B3C5D, 0x328CC1, 0xD9B310, 0x1D2731, 0x8FC1E3},
    {0xF67280, 0xC06C84, 0x6C5B7B, 0x355C7D, 0xF8B195}, {0x2E4A3A, 0x5A8A4A, 0xC8B060, 0xE8D8A8, 0x8A4A2A},
    {0x8A2A1A, 0xD8662A, 0xF2B84A, 0x4A3A2A, 0xE8D8C0}, {0x5AA8CA, 0x8A76CA, 0xEC9AB3, 0xF4EEB2, 0x5AB798},
    {0x1A5A7A, 0x6A1A5A, 0xD8A02A, 0x2A7A4A, 0xB82A3A}, {0xC86A3A, 0xE8A86A, 0xF4D8A8, 0x7A4A3A, 0x3A6A7A}};

// Wraps k into the five colours, negative values included: 7 gives 2 and -1 gives 4. The palette
// number is not wrapped and must be 0 to 7. A jitter of 0 keeps the exact colour but still uses up
// three random draws.
Color fromPalette(int palette, int k, Rng& r, float jitter) {
    const Color c = Color::hex(kPalettes[palette][((k % 5) + 5) % 5]);
    return c.shifted(r.range(-0.02f, 0.02f) * jitter, r.range(-0.1f, 0.05f) * jitter, r.range(-0.12f, 0.08f) * jitter);
}

struct Cell {
    float x, y, w, h;
};

// Cuts a cell in two again and again and collects the pieces that are left whole. Depth 7 ends
// each branch, so there are at most 128 pieces, and together they cover the starting cell without
// overlap.
void split(Rng& r, Cell c, float maxSide, std::vector<Cell>& out, int depth = 0) {
    const bool tooBig = c.w > maxSide || c.h > maxSide;
    // A cell within maxSide stops with a chance of 0.6, which gives a mix of sizes. The depth
    // limit and the 40 minimum also stop cells that are still too big, so maxSide is a goal and
    // not a guarantee.
    if ((!tooBig && r.chance(0.6f)) || depth > 6 || c.w < 40 || c.h < 40) {
        out.push_back(c);
        return;
    }
    // Long cells are cut across their length, nearly square ones either way: 150 by 100 always
    // gets a vertical cut, since 150 exceeds even 100 * 1.4.
    const bool vertical = c.w > c.h * r.range(0.7f, 1.4f);
    const float t = r.range(0.3f, 0.7f);
    if (vertical) {
        split(r, {c.x, c.y, c.w * t, c.h}, maxSide, out, depth + 1);
        split(r, {c.x + c.w * t, c.y, c.w * (1 - t), c.h}, maxSide, out, depth + 1);
    } else {
        split(r, {c.x, c.y, c.w, c.h * t}, maxSide, out, depth + 1);
        split(r, {c.x, c.y + c.h * t, c.w, c.h * (1 - t)}, maxSide, out, depth + 1);
    }
}

}  // namespace

// These names must match the ones paint compares against.
std::vector<std::string> AbstractPainter::styles() { return {"kandinsky", "mondrian", "klee", "concentric", "marbled"}; }

// An unknown style returns false and leaves the canvas untouched.
bool AbstractPainter::paint(const std::string& style, Scenery& s) {
    if (style == "kandinsky") kandinsky(s);
    else if (style == "mondrian") mondrian(s);
    else if (style == "klee") klee(s);
    else if (style == "concentric") concentric(s);
    else if (style == "marbled") marbled(s);
    else return false;
    return true;
}

void AbstractPainter::kandinsky(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const float ox = r.range(0, 100);
    const Color grounds[][2] = {{hx(0xF2E6C8), hx(0xD8C8A0)}, {hx(0xE8EEF0), hx(0xC8D4DA)}, {hx(0xF4DCC0), hx(0xE0B890)}};
    const int g = r.below(3);
    // Replaces each pixel, ignoring what was there. One noise blends the two ground colours; the
    // sign of the other picks a blue or pink tint and its size sets the strength.
    s.canvas().apply([&](int x, int y, Color) {
        const float n = s.noise().fbm(x * 0.004f + ox, y * 0.004f, 4);
        const float tint = s.noise().fbm(x * 0.003f - ox, y * 0.003f, 2);
        Color c = grounds[g][0].mix(grounds[g][1], std::clamp(0.5f + n, 0.0f, 1.0f));
        return c.mix(tint > 0 ? hx(0x8AB0D8) : hx(0xE8A0A0), std::fabs(tint) * 0.5f);
    });
    const Color palette[] = {hx(0xD8342A), hx(0x2A4AA0), hx(0xF2C230), hx(0x1A1A1E), hx(0x3A9A6A), hx(0xE87A2A), hx(0x8A3A9A), hx(0x4AA8D8)};
    auto pick = [&] { return palette[r.below(8)]; };
    // Soft fields of colour under everything, then big ringed circles, smaller shapes, lines.
    for (int i = 0; i < 6; ++i) {
        const float x = r.range(0, W), y = r.range(0, H), rx = W * r.range(0.1f, 0.3f);
        s.canvas().fillEllipse(x, y, rx, rx * r.range(0.4f, 0.9f), r.range(0, kPi), pick(), 0.18f, rx * 0.5f);
    }
    for (int i = 0; i < 5; ++i) {
        const float cx = r.range(0.1f, 0.9f) * W, cy = r.range(0.1f, 0.9f) * H, rr = std::min(W, H) * r.range(0.1f, 0.22f);
        // A wider disc goes under the rings and shows around them as a halo.
        s.canvas().fillCircle(cx, cy, rr * 1.35f, pick(), 0.35f, rr * 0.35f);
        const int rings = 2 + r.below(4);
        // Rings go from large to small so that each leaves the edge of the one before visible.
        // With 4 rings the radii are 1, 0.8, 0.6 and 0.4 of rr.
        for (int k = 0; k < rings; ++k) s.canvas().fillCircle(cx, cy, rr * (1.0f - k * 0.8f / rings), pigment(s, pick(), 0.12f), 0.95f);
    }
    for (int i = 0; i < 7; ++i) {
        const Vec2 a{r.range(0, W), r.range(0, H)};
        const float size = std::min(W, H) * r.range(0.08f, 0.2f), rot = r.range(0, kPi);
        std::vector<Vec2> tri;
        // Steps of 2.1 radians are close to a third of a turn, so the triangles are nearly
        // equilateral.
        for (int k = 0; k < 3; ++k) tri.push_back({a.x + std::cos(rot + k * 2.1f) * size, a.y + std::sin(rot + k * 2.1f) * size});
        s.canvas().fillPolygon(tri, pigment(s, pick(), 0.15f), 0.9f);
    }
    for (int i = 0; i < 3; ++i) {
        const float x = r.range(0, W * 0.85f), y = r.range(0, H * 0.85f), cell = r.range(8.0f, 14.0f);
        const int n = 3 + r.below(4), m = 2 + r.below(4);
        const Color a = pick(), b = pick();
        // The parity of u + v alternates the two colours like a chessboard.
        for (int u = 0; u < n; ++u)
            for (int v = 0; v < m; ++v) s.canvas().fillRect(x + u * cell, y + v * cell, cell, cell, (u + v) % 2 ? a : b, 0.9f);
    }
    for (int i = 0; i < 4; ++i) {
        const float cx = r.range(0, W), cy = r.range(0, H), rr = std::min(W, H) * r.range(0.1f, 0.35f);
        const float a0 = r.range(0, 2 * kPi), span = r.range(0.5f, 2.0f);
        std::vector<Vec2> arc;
        for (int k = 0; k <= 30; ++k) arc.push_back({cx + std::cos(a0 + span * k / 30) * rr, cy + std::sin(a0 + span * k / 30) * rr});
        s.canvas().strokePath(arc, r.range(1.5f, 6.0f), r.range(1.0f, 3.0f), pick());
    }
    for (int i = 0; i < 12; ++i) {
        // Lines may start up to a tenth outside the canvas, so some come in from beyond the edge.
        const Vec2 a{r.range(-0.1f, 1.1f) * W, r.range(-0.1f, 1.1f) * H};
        const float ang = r.range(0, kPi), len = std::max(W, H) * r.range(0.2f, 0.7f);
        s.canvas().strokeLine(a, {a.x + std::cos(ang) * len, a.y + std::sin(ang) * len}, r.range(1.0f, 5.0f), r.chance(0.6f) ? hx(0x1A1A1E) : pick());
    }
    for (int i = 0; i < 2; ++i) {
        std::vector<Vec2> wave;
        const float y0 = r.range(0.1f, 0.9f) * H, amp = r.range(8.0f, 20.0f), x0 = r.range(0, W * 0.5f), len = W * r.range(0.3f, 0.5f);
        // The sine's angle runs from 0 to 30 radians, a little under five full waves, whatever the
        // length.
        for (int k = 0; k <= 60; ++k) wave.push_back({x0 + len * k / 60, y0 + amp * std::sin(k * 0.5f)});
        s.canvas().strokePath(wave, 3.0f, 3.0f, hx(0x1A1A1E));
    }
    for (int i = 0; i < 30; ++i)
        s.canvas().fillCircle(r.range(0, W), r.range(0, H), std::min(W, H) * r.range(0.008f, 0.03f), pick());
    // A few rows of short parallel strokes, like a notation of beats.
    for (int i = 0; i < 4; ++i) {
        const float x = r.range(0, W * 0.85f), y = r.range(0, H), ang = r.range(0, kPi);
        // Strokes start 7 apart along ang and run 14 at right angles to it, as (-sin, cos) is the
        // direction turned by a quarter.
        for (int k = 0; k < 7; ++k)
            s.canvas().strokeLine({x + k * 7 * std::cos(ang), y + k * 7 * std::sin(ang)},
                                  {x + k * 7 * std::cos(ang) - 14 * std::sin(ang), y + k * 7 * std::sin(ang) + 14 * std::cos(ang)}, 2.0f, hx(0x1A1A1E));
    }
    // The number of strokes grows with the area, so pictures of different sizes are covered
    // equally densely.
    s.brushStrokes(static_cast<int>(W * H / 60), 6.0f, 2.0f, 0.25f);
    s.finish(0.06f, 0.15f);
}

void AbstractPainter::mondrian(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    std::vector<Cell> cells;
    split(r, {0, 0, W, H}, 95.0f, cells);
    const Color colours[] = {hx(0xD8282A), hx(0xF2CC1E), hx(0x1E3A9A), hx(0x1A1A1E), hx(0xDCDAD2)};
    const Color whites[] = {hx(0xF4F0E6), hx(0xEEECE4), hx(0xF6F2EA), hx(0xE8E6E0)};
    for (const Cell& c : cells) {
        const float roll = r.uniform();
        // One roll shares out the colours: 0.14 red, 0.12 yellow, 0.11 blue, 0.04 black, 0.09
        // grey, and the remaining half goes to a random white.
        const Color base = roll < 0.14f ? colours[0] : roll < 0.26f ? colours[1] : roll < 0.37f ? colours[2] : roll < 0.41f ? colours[3] : roll < 0.5f ? colours[4] : whites[r.below(4)];
        const float dir = r.chance(0.5f) ? 1.0f : 0.0f;
        const float ox = r.range(0, 100);
        // Each field painted in strokes that run along its longer side, lighter where the brush lifted.
        s.canvas().fillRect(c.x, c.y, c.w, c.h, Shader([&s, c, base, dir, ox](float x, float y) {
            // Runs from 0 to 1 across the cell, along x or y as dir says, and lifts the brightness
            // from 0.9 to 1.04 before the streaks are added.
            const float u = dir > 0 ? (x - c.x) / c.w : (y - c.y) / c.h;
            // Noise that changes slowly along the longer side and quickly across it is stretched
            // into streaks.
            const float streak = c.w > c.h ? s.noise().fbm(x * 0.02f + ox, y * 0.3f, 3) : s.noise().fbm(x * 0.3f + ox, y * 0.02f, 3);
            return base * (0.9f + 0.14f * u + 0.1f * streak);
        }));
    }
    const float lw = r.range(6.0f, 9.0f);
    // Lines wait for a second pass, or fields painted later would cover half of them. Each cell
    // draws only its top and left edge; the neighbours' edges close the other sides. Starting half
    // a width back centres the line on the seam.
    for (const Cell& c : cells) {
        s.canvas().fillRect(c.x - lw * 0.5f, c.y - lw * 0.5f, c.w + lw, lw, hx(0x16161A));
        s.canvas().fillRect(c.x - lw * 0.5f, c.y - lw * 0.5f, lw, c.h + lw, hx(0x16161A));
    }
    s.brushStrokes(static_cast<int>(W * H / 30), 10.0f, 2.5f, 0.3f);
    s.finish(0.07f, 0.12f);
}

void AbstractPainter::klee(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // Aims at tiles of about 38 pixels: a width of 640 gives 16 columns of 40.
    const int cols = static_cast<int>(W / 38), rows = static_cast<int>(H / 38);
    std::vector<float> xs{0}, ys{0};
    // The outer edges stay on the canvas border. Inner ones move by at most 8, so neighbours at
    // least 38 apart keep 22 between them and cannot cross.
    for (int i = 1; i < cols; ++i) xs.push_back(W * i / cols + r.range(-8, 8));
    xs.push_back(W);
    for (int i = 1; i < rows; ++i) ys.push_back(H * i / rows + r.range(-8, 8));
    ys.push_back(H);
    // Warm ochres and reds, or a cool night blue, as the painter's palettes run; never acid.
    const float bases[] = {0.02f, 0.07f, 0.11f, 0.6f};
    const float hue0 = bases[r.below(4)] + r.range(-0.02f, 0.02f);
    const float ox = r.range(0, 100);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const float cx = (xs[i] + xs[i + 1]) * 0.5f, cy = (ys[j] + ys[j + 1]) * 0.5f;
            // Hue drifts across the canvas in broad zones, with a jump here and there.
            const float zone = s.noise().fbm(cx * 0.004f + ox, cy * 0.004f, 3);
            // One tile in ten jumps half the colour wheel, to the opposite hue. The sum can leave
            // 0 to 1, as 0.6 + 0.5 = 1.1 does, so this relies on Color::hsv taking such hues.
            const float hue = hue0 + 0.12f * zone + (r.chance(0.1f) ? 0.5f : 0.0f) + r.range(-0.04f, 0.04f);
            const Color c = Color::hsv(hue, r.range(0.35f, 0.7f), r.range(0.55f, 0.95f));
            const float x0 = xs[i] + r.range(-2, 2), y0 = ys[j] + r.range(-2, 2);
            const float x1 = xs[i + 1] + r.range(-2, 2), y1 = ys[j + 1] + r.range(-2, 2);
            s.canvas().fillPolygon({{x0, y0}, {x1, y0 + r.range(-2, 2)}, {x1, y1}, {x0, y1 + r.range(-2, 2)}},
                                   Shader([=, &s](float x, float y) {
                                       // Distance to the nearest side as a share of the tile's
                                       // size. Times 6 below, it reaches full brightness a sixth
                                       // of the way in, while the rim is darkened to 0.72.
                                       const float ex = std::min(x - x0, x1 - x) / (x1 - x0), ey = std::min(y - y0, y1 - y) / (y1 - y0);
                                       const float edge = std::clamp(std::min(ex, ey) * 6.0f, 0.0f, 1.0f);
                                       return c * (0.72f + 0.28f * edge) * (1.0f + 0.12f * s.noise().at(x * 0.3f, y * 0.3f));
                                   }));
        }
    // Roofs, towers and a sun drawn over the mosaic, as in the painter's castles.
    const Color ink = hx(0x2A1A1A);
    for (int i = 0; i < 7; ++i) {
        // Here base is the foot of the building, so walls rise to base - h and the roof's tip
        // stands another 0.7 of the width above that.
        const float x = r.range(0.05f, 0.9f) * W, base = r.range(0.5f, 1.0f) * H, w = r.range(30.0f, 80.0f), h = r.range(40.0f, 140.0f);
        s.canvas().fillRect(x, base - h, w, h, Color::hsv(hue0 + 0.55f, 0.5f, 0.45f), 0.35f);
        s.canvas().fillPolygon({{x - 4, base - h}, {x + w * 0.5f, base - h - w * 0.7f}, {x + w + 4, base - h}}, Color::hsv(hue0 + 0.05f, 0.8f, 0.75f), 0.75f);
        s.canvas().strokePath({{x, base}, {x, base - h}, {x + w * 0.5f, base - h - w * 0.7f}, {x + w, base - h}, {x + w, base}}, 2.0f, 2.0f, ink, 0.8f);
        s.canvas().fillRect(x + w * 0.4f, base - h * 0.4f, w * 0.2f, h * 0.25f, ink, 0.6f);
    }
    const float sx = r.range(0.15f, 0.85f) * W, sy = r.range(0.1f, 0.3f) * H;
    s.canvas().fillCircle(sx, sy, std::min(W, H) * 0.07f, hx(0xE8402A), 0.95f);
    // Puts the second disc on the other side from the sun: a sun at 0.3 of the width puts it at
    // 0.7. It stays within the canvas for any sx.
    const float mx = sx + (sx < W * 0.5f ? W * 0.4f : -W * 0.4f);
    s.canvas().fillCircle(mx, sy + H * 0.05f, std::min(W, H) * 0.05f, hx(0xF4E8C0), 0.9f);
    // A slightly smaller disc, shifted to the right, covers most of the pale one and leaves a
    // crescent.
    s.canvas().fillCircle(mx + std::min(W, H) * 0.025f, sy + H * 0.04f, std::min(W, H) * 0.045f, Color::hsv(hue0, 0.6f, 0.7f), 0.9f);
    s.finish(0.07f, 0.15f);
}

void AbstractPainter::concentric(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // The grid turns with the picture, so cells stay closer to square.
    const int cols = s.portrait() ? 5 : 8, rows = s.portrait() ? 8 : 5;
    const float cw = W / cols, ch = H / rows;
    const int pal = r.below(8);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const float x = i * cw, y = j * ch;
            int last = r.below(5);
            // One pixel of overlap hides gaps where cell edges fall between pixels.
            s.canvas().fillRect(x, y, cw + 1, ch + 1, pigment(s, fromPalette(pal, last, r, 1.0f), 0.08f));
            const float cx = x + cw * 0.5f + r.range(-4, 4), cy = y + ch * 0.5f + r.range(-4, 4);
            const float rr = std::min(cw, ch) * 0.46f;
            const int rings = 3 + r.below(4);
            for (int k = 0; k < rings; ++k) {
                const float t = static_cast<float>(k) / rings;
                // Moves on by 1 to 4 places out of 5, so a ring never takes the same palette entry
                // as what lies directly under it.
                last = (last + 1 + r.below(4)) % 5;
                // Radii shrink with t so that later rings leave earlier ones showing; the small
                // shifts keep them from being perfectly centred.
                s.canvas().fillCircle(cx + r.range(-2, 2), cy + r.range(-2, 2), rr * (1.0f - t * 0.9f) * r.range(0.9f, 1.05f),
                                      pigment(s, fromPalette(pal, last, r, 1.0f), 0.1f), 0.95f, 2.0f);
            }
        }
    s.brushStrokes(static_cast<int>(W * H / 40), 6.0f, 2.0f, 0.3f);
    s.finish(0.07f, 0.15f);
}

void AbstractPainter::marbled(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // Bands left to flow where the water took them, or combed: a comb drawn through the bath
    // pulls every band into a row of pointed arches.
    const bool combed = r.chance(0.5f);
    std::vector<Color> palette;
    const int pal = r.below(8);
    // The index gives palette entries 0, 2, 4, 1, 3, 1, 3, so no two neighbouring bands share one,
    // not even where the seventh meets the first.
    for (int i = 0; i < 7; ++i) palette.push_back(fromPalette(pal, i * 2 + (i / 5), r, 1.0f));
    const float ox = r.range(0, 100), band = H / (combed ? r.range(14.0f, 18.0f) : r.range(9.0f, 14.0f));
    const float tilt = combed ? 0.0f : r.range(-0.4f, 0.4f);
    const float tooth = W / r.range(5.0f, 8.0f);
    s.canvas().apply([&](int x, int y, Color) {
        const float warp = s.noise().warped(x * 0.004f + ox, y * 0.004f, 4, 2.5f) * H * (combed ? 0.2f : 0.35f);
        // The comb wavers as it is drawn, so no two arches come out alike.
        const float u = std::fmod(x / tooth + 0.4f * s.noise().fbm(y * 0.006f, ox, 2) + 10.0f, 1.0f);
        // The last factor is 1 at the tooth's edges and 0 in its middle, which bends a band into a
        // point. The slow noise varies the height of the arches.
        const float arch = combed ? H * 0.12f * (0.6f + 0.8f * std::fabs(s.noise().fbm(x * 0.003f - ox, y * 0.003f, 2))) * std::fabs(u * 2.0f - 1.0f) : 0.0f;
        // Counts bands down the picture after all shifts: the whole part names the band, the
        // fraction is the place within it.
        const float v = (y + x * tilt + warp + arch) / band;
        const float f = v - std::floor(v);
        // Bands above the start have negative numbers, and the second modulo brings them back into
        // range: -1 becomes 6.
        const int k = ((static_cast<int>(std::floor(v)) % 7) + 7) % 7;
        // The last 0.15 of a band blends into the next colour, so no hard step is left when k
        // moves on.
        Color c = palette[k].mix(palette[(k + 1) % 7], std::clamp((f - 0.85f) * 6.6f, 0.0f, 1.0f));
        // Thin gold veins where bands meet.
        if (f < 0.04f) c = c.mix(hx(0xE8C060), 0.7f);
        return c * (0.9f + 0.1f * s.noise().at(x * 0.2f, y * 0.2f));
    });
    // Pale drops go on after the bands, so the flow does not bend them.
    for (int i = 0; i < 60; ++i)
        s.canvas().fillCircle(r.range(0, W), r.range(0, H), r.range(1.5f, 5.0f), hx(0xF4E0A0), r.range(0.5f, 0.9f));
    s.brushStrokes(static_cast<int>(W * H / 60), 8.0f, 2.0f, 0.25f);
    s.finish(0.06f, 0.15f);
}

}  // namespace Picgen
