/*
 * Paints four town views onto a Scenery: a river skyline at dusk or at night, a quay of gabled
 * houses, and rows of rooftops. paint() maps a style name to a member function, which works from
 * back to front: sky and clouds, then buildings, then water or foreground, with brush strokes and
 * finish() near the end. The helpers at the top draw single towers, rows of them and the
 * foreground of the wide night river. Random choices come from the one generator held by the
 * Scenery, so adding, removing or reordering a draw can change what is painted after it.
 */
#include "CityPainter.h"

#include <algorithm>
#include <cmath>

namespace Picgen {

namespace {

// How the windows of a row are lit. litShare is the base chance for one window, which tower()
// raises or lowers floor by floor; warm colours both the lit pane and its halo.
struct Lights {
    float litShare;
    Color dark, warm;
};

// Draws one building with x at its left edge and base at its foot; y grows downwards, so base - h
// is the roof line. Roof ornaments rise above that, by up to a quarter of h for the spire, so h is
// not the full height. A glowAlpha of 0 leaves out the window halos.
void tower(Scenery& s, float x, float base, float w, float h, Color wall, const Lights& l, float glowAlpha) {
    Canvas& cv = s.canvas();
    Rng& r = s.rng();
    const int top = r.below(4);
    cv.fillRect(x, base - h, w, h, Shader([=](float px, float) {
        // The right-hand 30 per cent of the wall is darkened, which gives the flat rectangle a
        // shaded side.
        return wall * ((px - x) < w * 0.7f ? 1.0f : 0.78f);
    }));
    if (top == 1) {
        cv.fillRect(x + w * 0.15f, base - h - h * 0.08f, w * 0.7f, h * 0.08f, wall * 0.9f);
        cv.fillRect(x + w * 0.3f, base - h - h * 0.14f, w * 0.4f, h * 0.06f, wall * 0.85f);
    } else if (top == 2) {
        cv.fillPolygon({{x + w * 0.2f, base - h}, {x + w * 0.5f, base - h - h * 0.25f}, {x + w * 0.8f, base - h}}, wall * 0.9f);
    } else if (top == 3) {
        cv.strokeLine({x + w * 0.5f, base - h}, {x + w * 0.5f, base - h - h * 0.2f}, 1.2f, wall * 0.8f);
        cv.fillCircle(x + w * 0.5f, base - h - h * 0.2f, 1.8f, hx(0xFF3A2A), 0.9f);
        cv.fillCircle(x + w * 0.5f, base - h - h * 0.2f, 6.0f, hx(0xFF3A2A), 0.25f, 5.0f);
    }
    const float ww = std::max(1.5f, w * 0.09f), wh = std::max(2.0f, ww * 1.4f);
    const float gapx = ww * 0.9f, gapy = wh * 0.7f;
    // Counts the columns that fit, then centres them; the offset adds one gapx back because the
    // last column needs no gap after it. For w = 40, ww is 3.6 and gapx 3.24, so 5 columns fit,
    // 30.96 wide, and offset is 4.52 on both sides. The floor of one column keeps windows on very
    // thin towers.
    const int cols = std::max(1, static_cast<int>((w - gapx) / (ww + gapx)));
    const float offset = (w - cols * (ww + gapx) + gapx) * 0.5f;
    const float floorLit = r.uniform();
    // Rows stop while a whole window still clears the foot by 2 pixels, so a very low tower gets
    // none.
    for (float y = base - h + gapy * 1.5f; y + wh < base - 2; y += wh + gapy) {
        // Lighting is decided per floor first, so whole storeys look busy or empty. A litShare of
        // 0.5 becomes 0.7 on a busy floor and 0.3 on a quiet one; at 0.85 a busy floor reaches
        // 1.19, which lights every window on it.
        const bool litFloor = r.uniform() < floorLit;
        for (int c = 0; c < cols; ++c) {
            const float wx = x + offset + c * (ww + gapx);
            const bool lit = r.uniform() < l.litShare * (litFloor ? 1.4f : 0.6f);
            const Color glass = lit ? l.warm.shifted(r.range(-0.02f, 0.02f), r.range(-0.2f, 0.1f), r.range(-0.15f, 0.05f)) : l.dark;
            cv.fillRect(wx, y, ww, wh, glass);
            if (lit && glowAlpha > 0) cv.fillCircle(wx + ww / 2, y + wh / 2, ww * 1.6f, l.warm, glowAlpha, ww * 1.4f);
        }
    }
}

// Fills the width with towers standing on one base line. The start lies up to maxW left of the
// picture, so the row can open with a tower cut by the edge. minW must be above zero: the step is
// at least 0.8 * minW, and that is what ends the loop.
void skylineRow(Scenery& s, float base, float minH, float maxH, float minW, float maxW, Color wall,
                const Lights& l, float glow) {
    for (float x = -s.rng().range(0, maxW); x < s.w();) {
        const float w = s.rng().range(minW, maxW);
        // About one tower in seven is half as tall again, so heights can pass maxH by up to 1.5
        // times.
        const float h = s.rng().range(minH, maxH) * (s.rng().chance(0.15f) ? 1.5f : 1.0f);
        tower(s, x, base, w, h, wall.shifted(s.rng().range(-0.03f, 0.03f), 0, s.rng().range(-0.05f, 0.05f)), l, glow);
        x += w + s.rng().range(-minW * 0.2f, minW * 0.3f);
    }
}

// A lit river barge and the quay's railing and lamps along the foot of a wide night river.
void openReach(Scenery& s, float river) {
    Rng& r = s.rng();
    Canvas& cv = s.canvas();
    const float W = s.w(), H = s.h();
    // The barge lies 38 per cent of the way down the water: with the river at 0.5 H its deck is at
    // 0.69 H, well above the quay at 0.9 H.
    const float bx = W * r.range(0.3f, 0.6f), byy = river + (H - river) * 0.38f, bl = W * 0.26f;
    cv.fillPolygon({{bx, byy}, {bx + bl, byy}, {bx + bl * 0.95f, byy + H * 0.035f}, {bx + bl * 0.04f, byy + H * 0.035f}}, hx(0x10121C));
    cv.fillRect(bx + bl * 0.55f, byy - H * 0.05f, bl * 0.3f, H * 0.05f, hx(0x1A1E2E));
    for (int i = 0; i < 4; ++i) cv.fillRect(bx + bl * (0.58f + i * 0.065f), byy - H * 0.038f, bl * 0.04f, H * 0.022f, hx(0xFFD878));
    cv.fillCircle(bx + bl * 0.02f, byy - 2, 2.5f, hx(0xFF3A2A));
    cv.fillCircle(bx + bl * 0.98f, byy - 2, 2.5f, hx(0x4AFF8A));
    for (int i = 0; i < 6; ++i)
        cv.strokeLine({bx + bl * (0.6f + i * 0.05f), byy + H * 0.04f}, {bx + bl * (0.6f + i * 0.05f) + r.range(-4, 4), byy + H * 0.04f + H * r.range(0.03f, 0.09f)}, 2.0f, hx(0xFFD890), 0.3f);
    const float quay = H * 0.9f;
    cv.fillRect(0, quay, W, H - quay, Shader([&](float x, float y) {
        // Stone courses are 10 pixels high with joints 28 apart, and every second course shifts by
        // half a block. At y = 545 joints fall at x = 0 and 28, at y = 555 at x = 14 and 42. The
        // shader holds references to locals, so it must not be kept beyond this call.
        const bool joint = std::fmod(x + (static_cast<int>(y / 10) % 2) * 14.0f, 28.0f) < 1.5f || std::fmod(y, 10.0f) < 1.2f;
        return hx(0x2A2C38) * (joint ? 0.6f : 0.9f + 0.15f * s.noise().at(x * 0.1f, y * 0.1f));
    }));
    cv.fillRect(0, quay - H * 0.05f, W, 3, hx(0x0C0E16));
    for (float x = r.range(4, 12); x < W; x += 12) cv.fillRect(x, quay - H * 0.05f, 2, H * 0.05f, hx(0x0C0E16));
    // People out late along the quay: benches, a couple at the rail, someone with a dog, a bicycle.
    for (int i = 0; i < 4; ++i) {
        // Each group gets its own quarter of the middle 88 per cent of the width and stays off the
        // quarter's ends, so their centres are at least 0.066 W apart. y is the ground line; the
        // shapes below are fixed pixel offsets up from it.
        const float x = W * (0.06f + 0.88f * (i + r.range(0.15f, 0.85f)) / 4), y = quay + H * r.range(0.06f, 0.09f);
        const Color ink = hx(0x07080E);
        switch (i % 4) {
            case 0:
                cv.fillRect(x - 16, y - 9, 32, 3, hx(0x4A3A2A));
                cv.fillRect(x - 16, y - 15, 32, 3, hx(0x4A3A2A));
                cv.fillRect(x - 14, y - 9, 2, 9, ink);
                cv.fillRect(x + 12, y - 9, 2, 9, ink);
                break;
            case 1:
                for (float dx : {-5.0f, 5.0f}) {
                    cv.fillEllipse(x + dx, y - 12, 3.5f, 10, 0, ink);
                    cv.fillCircle(x + dx, y - 25, 3.5f, ink);
                }
                break;
            case 2:
                cv.fillEllipse(x, y - 12, 3.5f, 10, 0, ink);
                cv.fillCircle(x, y - 25, 3.5f, ink);
                cv.fillEllipse(x + 14, y - 4, 6, 3, 0, ink);
                cv.fillCircle(x + 20, y - 7, 2.5f, ink);
                cv.strokeLine({x + 2, y - 14}, {x + 14, y - 6}, 0.8f, ink);
                break;
            default:
                for (float dx : {-9.0f, 9.0f}) {
                    std::vector<Vec2> wheel;
                    // Twenty-one points a tenth of pi apart make a full turn, so the last meets
                    // the first and closes the rim. A radius of 6 about y - 6 rests the wheel on
                    // the ground line.
                    for (int k = 0; k <= 20; ++k) wheel.push_back({x + dx + std::cos(k * kPi / 10) * 6, y - 6 + std::sin(k * kPi / 10) * 6});
                    cv.strokePath(wheel, 1.2f, 1.2f, ink);
                }
                cv.strokePath({{x - 9, y - 6}, {x - 2, y - 14}, {x + 9, y - 6}, {x + 2, y - 6}, {x - 2, y - 14}}, 1.4f, 1.4f, ink);
                break;
        }
    }
    // The lamps come last so that their pools of light fall over the paving and the people.
    for (float lx = W * r.range(0.05f, 0.12f); lx < W; lx += W * 0.28f) {
        cv.fillEllipse(lx, quay + H * 0.05f, W * 0.1f, H * 0.045f, 0, hx(0xFFC060), 0.45f, W * 0.06f);
        cv.strokeLine({lx, quay}, {lx, quay - H * 0.16f}, 3.0f, hx(0x0C0E16));
        cv.fillCircle(lx, quay - H * 0.165f, 4.0f, hx(0xFFF0C0));
        cv.fillCircle(lx, quay - H * 0.165f, 22.0f, hx(0xFFC060), 0.3f, 18.0f);
    }
}

}  // namespace

// These names must match the comparisons in paint(), which turns down any other.
std::vector<std::string> CityPainter::styles() { return {"city_dusk", "city_night", "harbour_town", "rooftops"}; }

// Returns false for an unknown style before anything is drawn.
bool CityPainter::paint(const std::string& style, Scenery& s) {
    if (style == "city_dusk") skyline(s, false);
    else if (style == "city_night") skyline(s, true);
    else if (style == "harbour_town") harbourTown(s);
    else if (style == "rooftops") rooftops(s);
    else return false;
    return true;
}

void CityPainter::skyline(Scenery& s, bool night) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // The night river in landscape is a wide open reach seen from the quay, the bridge kept for
    // the tall picture, so the two night views are not one scene in two frames.
    const bool openRiver = night && !s.portrait();
    // The tall dusk view has no bridge: slender towers stand high over a darkening river.
    const bool slender = !night && s.portrait();
    // The order of the tests matters: tall dusk is taken by slender, so 0.66 is reached only by
    // the tall night view and 0.64 only by the wide dusk one.
    const float river = H * (openRiver ? 0.5f : slender ? 0.74f : s.portrait() ? 0.66f : 0.64f);
    const Vec2 glowAt{W * r.range(0.2f, 0.8f), river - H * 0.05f};
    if (night) {
        s.sky({{0, hx(0x050818)}, {0.4f, hx(0x141E44)}, {0.64f, hx(0x3A3466)}}, glowAt, hx(0xC87A6A), W * 0.5f, 0.35f);
        s.stars(250, river * 0.6f, 0.7f);
        s.moon({W * r.range(0.1f, 0.9f), H * 0.12f}, W * (openRiver ? 0.03f : 0.06f), hx(0xB0C0FF));
        s.stratus(H * 0.05f, H * 0.35f, hx(0x4A5A8A), 0.45f);
        s.cloudBand(H * 0.03f, H * 0.25f, 3, hx(0x5A6A9A), hx(0x1E2850), 0.7f);
    } else {
        s.sky({{0, hx(0x27306E)}, {0.3f, hx(0x7A5A9A)}, {0.5f, hx(0xF08A6A)}, {0.64f, hx(0xFFD08A)}}, glowAt, hx(0xFFA060),
              W * 0.5f, 0.9f);
        s.stratus(H * 0.15f, H * 0.45f, hx(0xFFA890), 0.5f);
        s.cloudBand(H * 0.05f, H * 0.25f, 3, hx(0xFFB8A0), hx(0x7A4A7A), 0.8f);
    }
    // The tall night view is all towers crowded with lit windows; the open river keeps them low.
    const bool crowded = night && !openRiver;
    const Lights far{crowded ? 0.8f : night ? 0.5f : 0.25f, night ? hx(0x2A3050) : hx(0x6A5A7A), hx(0xFFE0A0)};
    const Lights near{crowded ? 0.85f : night ? 0.55f : 0.35f, night ? hx(0x1A1E30) : hx(0x3A3450), hx(0xFFD27A)};
    const float thin = slender ? 0.6f : 1.0f, tall = slender ? 1.35f : 1.0f;
    // The far row goes first and is the taller, so it shows above the near row that overlaps it.
    // The thin and tall factors differ from 1 only in the slender view. In the crowded view a far
    // tower can reach 0.5 * 1.5 = 0.75 H above a river at 0.66 H, and so runs off the top.
    skylineRow(s, river, H * (crowded ? 0.28f : 0.15f * tall), H * (crowded ? 0.5f : 0.38f * tall), W * 0.04f * thin, W * 0.08f * thin, night ? hx(0x2E3656) : hx(0x8A6A8A), far, 0.0f);
    skylineRow(s, river, H * (crowded ? 0.14f : 0.08f * tall), H * (crowded ? 0.32f : 0.25f * tall), W * 0.05f * thin, W * 0.11f * thin, night ? hx(0x1C2036) : hx(0x4A3A5A), near, night ? 0.12f : 0.06f);
    s.canvas().fillRect(0, river - 3, W, 4, night ? hx(0x101420) : hx(0x2A2236));
    // The skyline is complete before the water calls, while boats, quay and bridge are painted
    // after them and so lie over the water.
    s.reflect(river + 1, night ? hx(0x0A1028) : hx(0x3A2A4A), 0.35f, 3.0f);
    s.waves(river + 3, H, night ? hx(0xFFD890) : hx(0xFFC8A0), 0.3f);
    // Both views without a bridge finish inside this block and return, so nothing below it runs
    // for them.
    if (openRiver || slender) {
        if (openRiver) openReach(s, river);
        if (slender) {
            // Boats with lit cabins crossing the darkening river, each trailing its wake.
            for (int i = 0; i < 3; ++i) {
                // Boats go from far to near, so a nearer one covers those behind. Depth and size
                // grow together: sz is 0.05, 0.09 and 0.13 W. The middle boat heads left from the
                // right-hand side, the other two the opposite way.
                const float y = river + (H - river) * (0.2f + 0.27f * i + r.range(-0.04f, 0.04f)), sz = W * (0.05f + 0.04f * i);
                const float x = W * (i == 1 ? r.range(0.55f, 0.8f) : r.range(0.15f, 0.45f)), dir = i == 1 ? -1.0f : 1.0f;
                // The wake trails on the side away from dir. Each stroke begins where the last one
                // ended across the picture, at 1.1, 1.6, 2.1 and 2.6 sz from the boat's middle,
                // and fades from 0.5 to 0.125.
                for (int k = 1; k <= 4; ++k)
                    s.canvas().strokeLine({x - dir * sz * (0.6f + 0.5f * k), y + k * 1.5f}, {x - dir * sz * (0.6f + 0.5f * k) - dir * sz * 0.5f, y + k * 3.5f}, 1.5f, hx(0xFFD0A8), 0.5f / k);
                s.canvas().fillPolygon({{x - sz * 0.6f, y - sz * 0.12f}, {x + sz * 0.6f, y - sz * 0.12f}, {x + sz * 0.45f * dir + sz * 0.1f, y}, {x - sz * 0.45f * dir - sz * 0.1f, y}}, hx(0x1A1424));
                s.canvas().fillRect(x - sz * 0.3f, y - sz * 0.32f, sz * 0.6f, sz * 0.2f, hx(0x2A2234));
                for (int k = 0; k < 3; ++k) s.canvas().fillRect(x - sz * 0.25f + k * sz * 0.19f, y - sz * 0.28f, sz * 0.12f, sz * 0.1f, hx(0xFFD878));
                s.canvas().fillCircle(x, y - sz * 0.2f, sz * 0.8f, hx(0xFFC070), 0.12f, sz * 0.6f);
                // The lower end is held to the picture's foot: the nearest boat can lie 0.78 of
                // the way down the water, and another 0.25 would go past it.
                s.glitter(x, y + 2, std::min(H, y + (H - river) * 0.25f), hx(0xFFD890), sz * 0.2f);
            }
            // The near bank: a low wall with lamps, and trees in blossom leaning over it.
            const float bank = H * 0.93f;
            s.canvas().fillRect(0, bank, W, H - bank, Shader([&](float x, float y) {
                const bool joint = std::fmod(x + (static_cast<int>(y / 8) % 2) * 10.0f, 20.0f) < 1.2f || std::fmod(y, 8.0f) < 1.0f;
                return hx(0x3A2E44) * (joint ? 0.6f : 0.9f + 0.15f * s.noise().at(x * 0.1f, y * 0.1f));
            }));
            for (float lx = W * r.range(0.1f, 0.2f); lx < W; lx += W * 0.36f) {
                s.canvas().strokeLine({lx, bank}, {lx, bank - H * 0.09f}, 2.5f, hx(0x141018));
                s.canvas().fillCircle(lx, bank - H * 0.095f, 3.5f, hx(0xFFF0C0));
                s.canvas().fillCircle(lx, bank - H * 0.095f, 18.0f, hx(0xFFC060), 0.3f, 15.0f);
            }
            for (int i = 0; i < 2; ++i) {
                const float tx = i == 0 ? W * r.range(-0.05f, 0.08f) : W * r.range(0.9f, 1.05f);
                // Fourteen overlapping discs around tx make one crown; tx may lie outside the
                // picture, which leaves a crown cut by the edge.
                for (int k = 0; k < 14; ++k)
                    s.canvas().fillCircle(tx + r.range(-1.0f, 1.0f) * W * 0.12f, bank - H * r.range(0.04f, 0.12f), W * r.range(0.03f, 0.06f), hx(0xE8A0B8).mix(hx(0x7A4A6A), r.uniform()), 0.9f);
            }
        }
        // These closing values are repeated at the end of the function for the bridge views, so a
        // change to the overall finish belongs in both places.
        s.brushStrokes(static_cast<int>(W * H / 50), 7.0f, 2.0f, 0.25f);
        s.finish(0.05f, 0.25f);
        return;
    }
    // A bridge of lamps crossing the river in the foreground.
    const float by = river + (H - river) * 0.45f;
    const float span = W * r.range(0.25f, 0.35f);
    s.canvas().fillRect(0, by, W, H * 0.025f, night ? hx(0x141826) : hx(0x2A2034));
    const Color deck = night ? hx(0x141826) : hx(0x2A2034);
    // Each step draws one pier centred on x and the arch to its right. The pier is 0.1 span wide
    // and the arch runs from 0.05 to 0.95 span, so it springs from the face of one pier to the
    // face of the next.
    for (float x = r.range(0, span); x < W + span; x += span) {
        std::vector<Vec2> arch;
        for (int i = 0; i <= 24; ++i) {
            const float t = i / 24.0f;
            // The sine lifts the middle of the arch to just under the deck and drops its ends
            // halfway to the picture's foot. In the wide dusk view with H = 600, by is 481.2, the
            // crown lies at 493.2 and the ends at 552.6.
            arch.push_back({x + span * 0.05f + span * 0.9f * t, by + H * 0.02f + (H - by) * 0.5f * (1 - std::sin(t * 3.14159f))});
        }
        s.canvas().strokePath(arch, H * 0.018f, H * 0.018f, deck);
        s.canvas().fillRect(x - span * 0.05f, by, span * 0.1f, H - by, deck);
    }
    for (float x = span * 0.25f; x < W; x += span * 0.5f) {
        s.canvas().strokeLine({x, by}, {x, by - H * 0.05f}, 1.5f, hx(0x101018));
        s.canvas().fillCircle(x, by - H * 0.05f, 2.5f, hx(0xFFE8B0));
        s.canvas().fillCircle(x, by - H * 0.05f, 14.0f, hx(0xFFD890), night ? 0.35f : 0.2f, 12.0f);
        // A faint streak from under the deck to the foot of the picture stands for the lamp's
        // light on the water.
        s.canvas().strokeLine({x, by + H * 0.04f}, {x, H}, 3.0f, hx(0xFFD890), 0.12f);
    }
    s.brushStrokes(static_cast<int>(W * H / 50), 7.0f, 2.0f, 0.25f);
    s.finish(0.05f, 0.25f);
}

void CityPainter::harbourTown(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // A bright morning on the quay, or the evening when the windows and the quay lamps come on.
    const bool evening = r.chance(0.5f);
    const float quay = H * (s.portrait() ? 0.62f : 0.66f);
    if (evening) {
        s.sky({{0, hx(0x2A2A6A)}, {0.3f, hx(0x8A4A7A)}, {0.55f, hx(0xF29A6A)}}, {W * 0.3f, quay}, hx(0xFFB070), W * 0.5f, 0.8f);
        s.cloudBand(H * 0.03f, H * 0.25f, 4, hx(0xF8B890), hx(0x6A3A6A), 0.8f);
    } else {
        s.sky({{0, hx(0x3A7ACC)}, {0.5f, hx(0xBEDCF2)}}, {W * 0.7f, H * 0.1f}, hx(0xFFF4D8), W * 0.4f, 0.5f);
        s.cloudBand(H * 0.03f, H * 0.25f, 5, hx(0xFFFFFF), hx(0xB0C0D8));
    }
    const Color walls[] = {hx(0xE8A23A), hx(0xC8442E), hx(0x3A6AA8), hx(0x4A9A6A), hx(0xE87A8A), hx(0xF2D06A), hx(0x8A4A3A), hx(0xF4EEE0)};
    // Houses stand wall to wall, since x moves on by exactly one width; the last may be cut by the
    // right edge.
    for (float x = -r.range(0, 20); x < W;) {
        const float hw = W * r.range(0.07f, 0.11f), hh = H * r.range(0.3f, 0.45f);
        // The argument must equal the number of entries in walls; the same holds for hulls further
        // down.
        const Color wall = walls[r.below(8)];
        const float top = quay - hh;
        s.canvas().fillRect(x, top, hw, hh, Shader([&, wall](float px, float py) {
            return wall * ((evening ? 0.62f : 0.92f) + 0.1f * s.noise().fbm(px * 0.08f, py * 0.08f, 3));
        }));
        const int gable = r.below(3);
        if (gable == 0) {
            s.canvas().fillPolygon({{x, top}, {x + hw * 0.5f, top - hw * 0.6f}, {x + hw, top}}, wall * 0.9f);
        } else if (gable == 1) {
            // Three shrinking blocks make a stepped gable: for hw = 100 they are 70, 40 and 10
            // wide, each 18 higher than the one before. The extra pixel of height overlaps the
            // block below, so no seam shows.
            for (int k = 0; k < 3; ++k) {
                const float inset = hw * 0.15f * (k + 1);
                s.canvas().fillRect(x + inset, top - hw * 0.18f * (k + 1), hw - 2 * inset, hw * 0.18f + 1, wall * (0.95f - 0.03f * k));
            }
        } else {
            s.canvas().fillPolygon({{x - 2, top}, {x + hw * 0.5f, top - hw * 0.35f}, {x + hw + 2, top}}, hx(0x6A3A2A));
        }
        s.canvas().fillRect(x, top, hw, 3, wall * 0.7f);
        const int cols = hw > W * 0.09f ? 3 : 2;
        // Windows begin at 0.1, 0.3, 0.5 and 0.7 of the house height, which gives four storeys.
        // The lowest pane ends at 0.82, just above the door, which starts at 0.84.
        for (float wy = top + hh * 0.1f; wy < quay - hh * 0.2f; wy += hh * 0.2f)
            for (int c = 0; c < cols; ++c) {
                const float wx = x + hw * (0.12f + c * (0.76f / cols)), ww = hw * 0.5f / cols;
                // A pale rectangle one pixel larger on all sides goes under the pane and is left
                // showing as its frame.
                s.canvas().fillRect(wx - 1, wy - 1, ww + 2, hh * 0.12f + 2, hx(0xF8F4EC));
                const bool lit = evening && r.chance(0.7f);
                s.canvas().fillRect(wx, wy, ww, hh * 0.12f, lit ? hx(0xFFD070).mix(hx(0xFFA040), r.uniform()) : hx(0x2A3A4A).mix(hx(0x8AB0D0), r.uniform() * 0.5f));
            }
        s.canvas().fillRect(x + hw * 0.35f, quay - hh * 0.16f, hw * 0.3f, hh * 0.16f, wall * 0.5f);
        x += hw;
    }
    s.canvas().fillRect(0, quay, W, H * 0.02f, hx(0x6A625A));
    if (evening)
        for (float lx = W * r.range(0.03f, 0.1f); lx < W; lx += W * 0.16f) {
            s.canvas().strokeLine({lx, quay}, {lx, quay - H * 0.09f}, 2.0f, hx(0x2A2A30));
            s.canvas().fillCircle(lx, quay - H * 0.095f, 3.0f, hx(0xFFF0C0));
            s.canvas().fillCircle(lx, quay - H * 0.095f, 14.0f, hx(0xFFC060), 0.3f, 12.0f);
        }
    const float water = quay + H * 0.02f;
    s.reflect(water, hx(0x2A5A6A), 0.3f, 3.0f);
    s.waves(water + 2, H, hx(0xE0F0F8), 0.35f);
    const Color hulls[] = {hx(0x1E3A6A), hx(0xC83A2A), hx(0xF4F0E8), hx(0x2A6A4A)};
    const int boats = 3 + r.below(3);
    for (int i = 0; i < boats; ++i) {
        // t sets both depth and size, so a boat lower on the water is also larger, from 0.0475 W
        // at t = 0.15 to 0.08 W at 0.8.
        const float t = r.range(0.15f, 0.8f);
        s.rowBoat({r.range(0.1f, 0.9f) * W, water + (H - water) * t}, W * (0.04f + 0.05f * t), hulls[r.below(4)]);
    }
    s.brushStrokes(static_cast<int>(W * H / 40), 8.0f, 2.2f, 0.3f);
    s.finish(0.05f, 0.22f);
}

void CityPainter::rooftops(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const Vec2 sun{W * r.range(0.2f, 0.8f), H * 0.2f};
    s.sky({{0, hx(0x6A8AC8)}, {0.25f, hx(0xE8B8C0)}, {0.4f, hx(0xFCE0C0)}}, sun, hx(0xFFE0B0), W * 0.4f, 0.8f);
    s.sun(sun, W * 0.03f, hx(0xFFF6E0), hx(0xFFD0A0));
    s.stratus(H * 0.05f, H * 0.3f, hx(0xFFE8E0), 0.5f);
    s.cloudBand(H * 0.03f, H * 0.32f, 5 + r.below(3), hx(0xFFF4EC), hx(0xD8A8B0), 0.85f);
    s.gulls(5 + r.below(4), H * 0.05f, H * 0.35f, hx(0x4A4058));
    const Color zinc[] = {hx(0x6A7A8E), hx(0x7E8A9C), hx(0x5A6678), hx(0x8A6A5A)};
    const Color stone[] = {hx(0xE8DCC8), hx(0xDCCCB0), hx(0xF0E4D0), hx(0xD8C0A0)};
    // Six rows from far to near, each covering the foot of the one behind. From first to last,
    // base goes from 0.42 to 1.07 H, scale from 0.6 to 2.1 and haze from 0.5 to 0, so distant
    // roofs are small and pale and the nearest row runs past the bottom edge.
    for (int row = 0; row < 6; ++row) {
        const float base = H * (0.42f + 0.13f * row);
        const float scale = 0.6f + 0.3f * row;
        const float haze = std::max(0.0f, 0.5f - 0.12f * row);
        for (float x = -r.range(0, 30); x < W;) {
            const float bw = W * r.range(0.08f, 0.14f) * scale, wallH = H * r.range(0.06f, 0.1f) * scale;
            const float roofH = H * r.range(0.04f, 0.07f) * scale;
            const Color wall = stone[r.below(4)].mix(hx(0xE8D8E0), haze), roof = zinc[r.below(4)].mix(hx(0xC8C0D8), haze);
            const float top = base - wallH - roofH;
            // The wall goes on 0.15 H below base, more than the 0.13 H between rows, so no sky
            // shows between one row and the next.
            s.canvas().fillRect(x, base - wallH, bw, wallH + H * 0.15f, wall);
            s.canvas().fillPolygon({{x - 2, base - wallH}, {x + bw * 0.12f, top}, {x + bw * 0.88f, top}, {x + bw + 2, base - wallH}},
                                   Shader([&, roof, top, roofH](float px, float py) {
                                       // Seams repeat every 6 * scale pixels, measured from the
                                       // picture's left edge and not from the house; the roof also
                                       // brightens from 0.9 at the ridge to 1.1 at the eaves.
                                       const float seam = std::fmod(px, 6.0f * scale) < 1.0f ? 0.85f : 1.0f;
                                       return roof * seam * (0.9f + 0.2f * (py - top) / roofH);
                                   }));
            // Scale cancels out here, so the count depends only on the random width: a house drawn
            // at 0.11 W gives 2.75, hence two dormers, centred at 0.35 and 0.65 of the width.
            const int dormers = static_cast<int>(bw / (W * 0.04f * scale));
            for (int d = 0; d < dormers; ++d) {
                const float dx = x + bw * (0.2f + 0.6f * (d + 0.5f) / dormers) - 3 * scale;
                s.canvas().fillRect(dx, top + roofH * 0.3f, 6 * scale, roofH * 0.5f, hx(0xF0ECE4).mix(roof, haze));
                s.canvas().fillRect(dx + 1.5f * scale, top + roofH * 0.42f, 3 * scale, roofH * 0.34f, hx(0x3A4050));
            }
            const int pots = 1 + r.below(3);
            for (int p = 0; p < pots; ++p) {
                const float px = x + bw * r.range(0.15f, 0.8f);
                // The stack reaches 2 * scale below the ridge, so it looks set into the roof and
                // not balanced on it.
                s.canvas().fillRect(px, top - 8 * scale, 7 * scale, 10 * scale, hx(0xB86A4A).mix(hx(0xD8B8C0), haze));
                for (int k = 0; k < 3; ++k)
                    s.canvas().fillRect(px + 1 + k * 2 * scale, top - 11 * scale, 1.4f * scale, 4 * scale, hx(0xC87A5A).mix(hx(0xD8B8C0), haze));
            }
            // Rows of windows carry on below base because the wall does; the next row of houses
            // hides many of them.
            for (float wy = base - wallH * 0.8f; wy < base + H * 0.1f; wy += wallH * 0.5f)
                for (float wx = x + bw * 0.1f; wx < x + bw * 0.85f; wx += bw * 0.22f)
                    s.canvas().fillRect(wx, wy, bw * 0.1f, wallH * 0.3f, hx(0x4A5060).mix(wall, haze + 0.1f));
            x += bw + r.range(0, 4);
        }
    }
    s.gulls(5, H * 0.1f, H * 0.35f, hx(0x4A4A5A));
    s.brushStrokes(static_cast<int>(W * H / 40), 8.0f, 2.2f, 0.3f);
    // The window frame goes on after the brush strokes, so they touch only the view outside, and
    // before finish(), which then treats the whole picture alike.
    if (s.portrait()) highWindow(s);
    s.finish(0.05f, 0.22f);
}

// The tall view is seen from a garret: a casement frame, its open shutter and a sill with a pot
// of geraniums, painted over the roofs.
void CityPainter::highWindow(Scenery& s) {
    Rng& r = s.rng();
    Canvas& cv = s.canvas();
    const float W = s.w(), H = s.h();
    // Captures s by reference, so the lambda is for use within this function only.
    const auto plaster = [&](float x, float y) { return hx(0xE8DCCB) * (0.88f + 0.12f * s.noise().fbm(x * 0.05f, y * 0.05f, 3)); };
    cv.fillRect(0, 0, W * 0.1f, H, Shader(plaster));
    cv.fillRect(W * 0.9f, 0, W * 0.1f, H, Shader(plaster));
    cv.fillRect(0, 0, W, H * 0.07f, Shader(plaster));
    const Color wood = hx(0x3E5A4A);
    cv.fillRect(W * 0.1f, H * 0.07f, W * 0.03f, H * 0.83f, wood);
    cv.fillRect(W * 0.87f, H * 0.07f, W * 0.03f, H * 0.83f, wood);
    cv.fillRect(W * 0.1f, H * 0.07f, W * 0.8f, H * 0.02f, wood);
    cv.fillRect(W * 0.13f, H * 0.4f, W * 0.74f, H * 0.012f, wood);
    // The right casement stands open into the room, its panes catching the sky.
    cv.fillPolygon({{W * 0.87f, H * 0.09f}, {W, H * 0.04f}, {W, H * 0.94f}, {W * 0.87f, H * 0.88f}}, wood * 0.8f);
    cv.fillPolygon({{W * 0.895f, H * 0.12f}, {W * 0.975f, H * 0.09f}, {W * 0.975f, H * 0.42f}, {W * 0.895f, H * 0.43f}}, hx(0xC8D8EC));
    cv.fillPolygon({{W * 0.895f, H * 0.47f}, {W * 0.975f, H * 0.47f}, {W * 0.975f, H * 0.88f}, {W * 0.895f, H * 0.85f}}, hx(0xB8C8E0));
    cv.fillRect(0, H * 0.9f, W, H * 0.03f, hx(0xD8CCB8));
    // The noise changes fifteen times faster down than across, which draws it out into a level
    // wood grain.
    cv.fillRect(0, H * 0.93f, W, H * 0.07f, Shader([&](float x, float y) { return hx(0x8A5A3A) * (0.8f + 0.2f * s.noise().fbm(x * 0.02f, y * 0.3f, 3)); }));
    const float px = W * r.range(0.2f, 0.35f), py = H * 0.9f;
    // py is the top of the sill, so the pot stands on it. The rim is at 0.07 H, leaves are centred
    // from 0.08 to 0.14 H and flowers from 0.12 to 0.17 H above the sill; painting them in that
    // order keeps the blooms on top.
    cv.fillPolygon({{px - W * 0.07f, py - H * 0.07f}, {px + W * 0.07f, py - H * 0.07f}, {px + W * 0.05f, py}, {px - W * 0.05f, py}}, hx(0xB8603A));
    for (int i = 0; i < 14; ++i) {
        const float lx = px + r.range(-W * 0.09f, W * 0.09f), ly = py - H * r.range(0.08f, 0.14f);
        cv.fillEllipse(lx, ly, W * 0.03f, W * 0.022f, r.range(0, 3), hx(0x3A7A3A).mix(hx(0x5AA04A), r.uniform()));
    }
    for (int i = 0; i < 6; ++i) cv.fillCircle(px + r.range(-W * 0.07f, W * 0.07f), py - H * r.range(0.12f, 0.17f), W * 0.018f, hx(0xE8302A).mix(hx(0xF87A8A), r.uniform() * 0.5f));
}

}  // namespace Picgen
