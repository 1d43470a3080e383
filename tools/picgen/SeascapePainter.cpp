#include "SeascapePainter.h"

#include <algorithm>
#include <cmath>

namespace Picgen {

namespace {

// Open water from the horizon down: colour deepens toward the viewer, with swell bands.
void sea(Scenery& s, float horizon, Color far, Color near, float swell) {
    const float H = s.h();
    // A random shift into the noise field, so two pictures of the same size don't get the same
    // water. The shader captures it by value along with references to the locals.
    const float ox = s.rng().range(0, 100);
    s.canvas().fillRect(0, horizon, s.w(), H - horizon, Shader([&, ox](float x, float y) {
        const float t = (y - horizon) / (H - horizon);
        // Dividing by a term that grows with t fakes perspective. Along x the noise frequency is
        // 0.01 / 0.2 = 0.05 per pixel at the horizon and 0.01 / 1.2, about 0.008, at the bottom
        // edge, so swells are about six times wider near the viewer.
        const float band = s.noise().fbm(x * 0.01f / (0.2f + t) + ox, y * 0.25f / (0.15f + t), 3);
        const float drift = s.noise().fbm(x * 0.003f, y * 0.01f + ox, 2);
        const float patch = s.noise().fbm(x * 0.007f - ox, y * 0.035f / (0.3f + t), 3);
        // The square root brings the near colour in early: a quarter of the way down, sqrt(0.25) =
        // 0.5 is already half the mix, which leaves the pale tone to a narrow band below the
        // horizon.
        return far.mix(near, std::sqrt(t)) * (1.0f + swell * band + 0.18f * drift + 0.22f * patch);
    }));
    // Shadows of passing clouds darken wide, soft patches of the water.
    for (int i = 0; i < 5; ++i) {
        const float y = horizon + (H - horizon) * s.rng().range(0.05f, 0.9f);
        const float t = (y - horizon) / (H - horizon);
        // Shadows grow and get rounder toward the viewer. At t = 0.05 the width factor is 0.45 and
        // the height is about 0.13 of the width; at t = 0.9 they are 1.3 and about 0.35.
        const float rx = s.w() * s.rng().range(0.08f, 0.2f) * (0.4f + t), ry = rx * (0.12f + 0.25f * t);
        s.canvas().fillEllipse(s.rng().range(0, s.w()), y, rx, ry, 0, near * 0.6f, 0.3f, ry * 0.8f);
    }
}

// Draws a palm from the ground up: trunk, fronds, then nuts over the crown. `lean` is the sideways
// shift of the top as a share of the height, positive to the right. It is multiplied by t squared,
// so the trunk starts upright and bends more toward the top: with height 100 and lean 0.35 it is
// 8.75 pixels over at half height and 35 at the crown.
void palm(Scenery& s, Vec2 base, float height, float lean) {
    Canvas& cv = s.canvas();
    std::vector<Vec2> trunk;
    for (int i = 0; i <= 12; ++i) {
        const float t = i / 12.0f;
        trunk.push_back({base.x + lean * height * t * t, base.y - height * t});
    }
    // The trunk tapers from 7% to 4% of the height. The sine of y gives bark rings about 7 pixels
    // apart, a fixed spacing that doesn't scale with the palm.
    cv.strokePath(trunk, height * 0.07f, height * 0.04f, Shader([&](float x, float y) {
        return hx(0x8A6A4A) * (0.8f + 0.25f * std::sin(y * 0.9f) + 0.1f * s.noise().at(x * 0.3f, y * 0.3f));
    }));
    const Vec2 top = trunk.back();
    // Eight to ten fronds. The angle step below divides by fronds - 1, so the minimum must stay
    // above one.
    const int fronds = 8 + s.rng().below(3);
    for (int k = 0; k < fronds; ++k) {
        // Fans the fronds from just above horizontal on the right, over the top, to just above
        // horizontal on the left; negative angles point up because y grows downward. The jitter of
        // 0.15 is slightly less than the end margin of 0.05 * pi, about 0.157, so no frond starts
        // out below horizontal.
        const float a = -3.14159f * (0.05f + 0.9f * k / (fronds - 1)) + s.rng().range(-0.15f, 0.15f);
        const float len = height * s.rng().range(0.4f, 0.6f);
        std::vector<Vec2> spine;
        for (int i = 0; i <= 10; ++i) {
            const float t = i / 10.0f;
            // The squared term makes a frond droop by half its length at the tip. One that starts
            // straight up therefore ends only half a length above the crown, and a nearly level
            // one hangs well below it.
            spine.push_back({top.x + std::cos(a) * len * t, top.y + std::sin(a) * len * t + len * 0.5f * t * t});
        }
        const Color leaf = hx(0x2E7A3A).mix(hx(0x6ABE4A), s.rng().uniform());
        // Starts at 1 because point 0 is the crown itself. Leaflets leave the spine at 1.8 radians
        // to each side, a little more than a right angle, sag by 0.6 of their length and shorten
        // toward the tip; one side is darker to give the frond some depth.
        for (size_t i = 1; i < spine.size(); ++i) {
            const float t = static_cast<float>(i) / spine.size();
            const float l = len * 0.22f * (1.0f - t * 0.7f);
            const Vec2 p = spine[i];
            cv.strokeLine(p, {p.x + std::cos(a + 1.8f) * l, p.y + std::sin(a + 1.8f) * l + l * 0.6f}, 1.6f, leaf * 0.85f);
            cv.strokeLine(p, {p.x + std::cos(a - 1.8f) * l, p.y + std::sin(a - 1.8f) * l + l * 0.6f}, 1.6f, leaf);
        }
        // The midrib goes on after the leaflets so that it covers the points where they join.
        cv.strokePath(spine, height * 0.025f, 1.0f, leaf * 0.7f);
    }
    for (int i = 0; i < 3; ++i)
        cv.fillCircle(top.x + s.rng().range(-6, 6), top.y + s.rng().range(2, 8), height * 0.03f, hx(0x5A3A1E));
}

// `base` is the middle of the foot and `height` reaches only to the top of the tower; gallery,
// lantern and roof add 1.5 top widths, so the whole stands about 1.2 times `height`. `lit` turns
// it into a night view: darker walls, a glowing lantern, a halo and two beams.
void lighthouse(Scenery& s, Vec2 base, float height, bool lit) {
    Canvas& cv = s.canvas();
    const float bw = height * 0.2f, tw = height * 0.13f;
    cv.fillPolygon({{base.x - bw / 2, base.y}, {base.x - tw / 2, base.y - height}, {base.x + tw / 2, base.y - height},
                    {base.x + bw / 2, base.y}},
                   Shader([=](float x, float y) {
                       // Six bands counted from the foot, even ones white. With a height of 120
                       // each is 20 pixels, so a point 50 above the foot falls in band 2 and is
                       // white. The topmost band is number 5, red.
                       const int band = static_cast<int>((base.y - y) / (height / 6));
                       const Color c = band % 2 == 0 ? hx(0xF2EEE6) : hx(0xC8322A);
                       return c * (x < base.x ? 1.05f : 0.78f) * (lit ? 0.55f : 1.0f);
                   }));
    cv.fillRect(base.x - tw * 0.7f, base.y - height - 3, tw * 1.4f, 4, hx(0x2A2A30));
    cv.fillRect(base.x - tw * 0.4f, base.y - height - tw * 0.8f, tw * 0.8f, tw * 0.8f, lit ? hx(0xFFF2B0) : hx(0x8AB0C8));
    cv.fillPolygon({{base.x - tw * 0.55f, base.y - height - tw * 0.8f}, {base.x, base.y - height - tw * 1.5f},
                    {base.x + tw * 0.55f, base.y - height - tw * 0.8f}},
                   hx(0x2A2A30));
    if (lit) {
        const Vec2 lamp{base.x, base.y - height - tw * 0.4f};
        cv.fillCircle(lamp.x, lamp.y, tw * 3.0f, hx(0xFFE8A0), 0.35f, tw * 2.6f);
        // One pass for each beam. Multiplying by `side` makes dx positive on the beam's own half
        // of the picture, and the other half returns zero.
        for (int side : {-1, 1}) {
            const float reach = s.w() * 0.7f;
            cv.fillField(0, lamp.y - reach * 0.3f, s.w(), lamp.y + reach * 0.3f, [=](float x, float y) {
                const float dx = (x - lamp.x) * side;
                if (dx <= 0) return 0.0f;
                // The beam's centre line rises 5 pixels for every 100 outward while its half-width
                // grows by 12, so it widens and tilts slightly upward. Spread reaches 1 at the
                // beam's edge, where the strength falls to zero.
                const float spread = std::fabs(y - lamp.y + dx * 0.05f) / (tw * 0.4f + dx * 0.12f);
                return std::max(0.0f, 1.0f - spread) * std::exp(-dx / reach * 2.0f) * 0.55f;
            }, hx(0xFFF0C0));
        }
    }
}


// A clinker dinghy drawn up on the sand, seen a little from above: the near side of the hull,
// the inside of the far side with a thwart and oars, and the sunset catching the gunwale.
void beachedDinghy(Scenery& s, Vec2 c, float length, float bowDir, Color hull, Color glow) {
    Canvas& cv = s.canvas();
    const float half = length * 0.5f, depth = length * 0.2f;
    const auto bezier = [](Vec2 a, Vec2 b, Vec2 e, int n) {
        std::vector<Vec2> pts;
        for (int i = 0; i <= n; ++i) {
            const float t = static_cast<float>(i) / n, u = 1 - t;
            pts.push_back({u * u * a.x + 2 * u * t * b.x + t * t * e.x, u * u * a.y + 2 * u * t * b.y + t * t * e.y});
        }
        return pts;
    };
    const Vec2 stern{c.x - bowDir * half, c.y - depth * 0.35f}, bow{c.x + bowDir * half, c.y - depth * 0.95f};
    // Its shadow on the wet sand, thrown toward the viewer by the low sun.
    cv.fillEllipse(c.x - bowDir * half * 0.05f, c.y + depth * 0.55f, half * 1.1f, depth * 0.42f, -0.06f * bowDir, hx(0x3A2030), 0.45f, 6.0f);
    const auto nearRail = bezier(stern, {c.x, c.y - depth * 0.05f}, bow, 24);
    const auto farRail = bezier({stern.x + bowDir * depth * 0.1f, stern.y - depth * 0.75f}, {c.x, c.y - depth * 1.35f}, bow, 24);
    const auto keel = bezier({stern.x + bowDir * depth * 0.15f, stern.y + depth * 0.75f}, {c.x + bowDir * half * 0.3f, c.y + depth * 0.85f}, bow, 24);
    // Inside: weathered planking, darker down toward the bottom boards.
    std::vector<Vec2> inside = farRail;
    inside.insert(inside.end(), nearRail.rbegin(), nearRail.rend());
    cv.fillPolygon(inside, Shader([=, &s](float x, float y) {
        const float t = std::clamp((y - (c.y - depth * 1.1f)) / (depth * 1.0f), 0.0f, 1.0f);
        const float grain = 0.92f + 0.08f * s.noise().at(x * 0.5f, y * 0.08f);
        return hx(0xC89A6A).mix(hx(0x6A4A3A), t * 0.7f) * grain;
    }));
    // The thwart across the middle and a pair of oars laid along it.
    const Vec2 tFar{c.x + bowDir * half * 0.1f, c.y - depth * 1.08f}, tNear{c.x + bowDir * half * 0.02f, c.y - depth * 0.08f};
    cv.strokePath({tFar, tNear}, depth * 0.24f, depth * 0.28f, hx(0x8A5A38));
    cv.strokePath({{tFar.x - bowDir * 1.5f, tFar.y}, {tNear.x - bowDir * 1.5f, tNear.y}}, depth * 0.08f, depth * 0.08f, hx(0xE0B888), 0.7f);
    for (float o : {0.0f, 0.14f}) {
        const Vec2 a{stern.x + bowDir * half * (0.2f + o), stern.y - depth * (0.45f + o)}, b{c.x + bowDir * half * (0.45f - o), c.y - depth * (0.95f - o * 0.5f)};
        cv.strokeLine(a, b, depth * 0.08f, hx(0xE8C490));
        cv.fillEllipse(b.x + bowDir * depth * 0.3f, b.y - depth * 0.02f, depth * 0.42f, depth * 0.1f, std::atan2(b.y - a.y, b.x - a.x), hx(0xE8C898));
    }
    // The near side of the hull: three overlapping strakes, lit along the top, dark at the keel.
    std::vector<Vec2> side = nearRail;
    side.insert(side.end(), keel.rbegin(), keel.rend());
    cv.fillPolygon(side, Shader([=](float x, float y) {
        const float t = std::clamp((y - (c.y - depth * 0.3f)) / (depth * 1.1f), 0.0f, 1.0f);
        const float along = std::clamp((x - c.x) * bowDir / half * 0.5f + 0.5f, 0.0f, 1.0f);
        return hull.mix(hull * 0.45f, t).mix(glow, (1 - t) * 0.25f * along);
    }));
    for (float f : {0.33f, 0.62f}) {
        std::vector<Vec2> lap;
        for (size_t i = 0; i < nearRail.size(); ++i)
            lap.push_back({nearRail[i].x + (keel[i].x - nearRail[i].x) * f, nearRail[i].y + (keel[i].y - nearRail[i].y) * f});
        cv.strokePath(lap, 1.6f, 1.0f, hull * 0.55f, 0.8f);
        for (auto& p : lap) p.y -= 1.6f;
        cv.strokePath(lap, 1.0f, 0.6f, hull.mix(glow, 0.4f), 0.5f);
    }
    // A white rubbing strake under the gunwale, then the gunwale itself catching the light.
    std::vector<Vec2> strake;
    for (size_t i = 0; i < nearRail.size(); ++i)
        strake.push_back({nearRail[i].x + (keel[i].x - nearRail[i].x) * 0.1f, nearRail[i].y + (keel[i].y - nearRail[i].y) * 0.1f});
    cv.strokePath(strake, depth * 0.12f, depth * 0.06f, hx(0xF0E4D4));
    cv.strokePath(nearRail, depth * 0.1f, depth * 0.05f, hx(0x8A5A3A));
    cv.strokePath(nearRail, depth * 0.04f, depth * 0.02f, glow, 0.7f);
    cv.strokePath(farRail, depth * 0.07f, depth * 0.04f, hx(0x7A4A32));
    // The transom at the stern, and a painter rope from the bow to a stake in the sand.
    cv.fillPolygon({{stern.x, stern.y}, {stern.x + bowDir * depth * 0.1f, stern.y - depth * 0.55f}, {stern.x - bowDir * depth * 0.06f, stern.y - depth * 0.5f},
                    {stern.x - bowDir * depth * 0.05f, stern.y + depth * 0.55f}, {stern.x + bowDir * depth * 0.15f, stern.y + depth * 0.75f}},
                   hull * 0.6f);
    const Vec2 stake{bow.x + bowDir * length * 0.28f, c.y + depth * 0.25f};
    cv.strokePath(bezier(bow, {bow.x + bowDir * length * 0.14f, c.y + depth * 0.35f}, {stake.x, stake.y - depth * 0.3f}, 16), 1.4f, 1.4f, hx(0xD8C8A8), 0.9f);
    cv.strokeLine({stake.x, stake.y}, {stake.x + bowDir * 1.5f, stake.y - depth * 0.5f}, 3.0f, hx(0x4A3028));
}

}  // namespace

// Each name here needs a matching branch in paint(), which compares against the same strings; a
// name added only here would make paint() return false.
std::vector<std::string> SeascapePainter::styles() {
    return {"sea_sunset", "sailboats", "lighthouse_night", "tropical_beach", "cliff_coast"};
}

// An unknown style returns false before anything is drawn or any random number is taken, so the
// canvas and the generator stay as they were.
bool SeascapePainter::paint(const std::string& style, Scenery& s) {
    if (style == "sea_sunset") seaSunset(s);
    else if (style == "sailboats") sailboats(s);
    else if (style == "lighthouse_night") lighthouseNight(s);
    else if (style == "tropical_beach") tropicalBeach(s);
    else if (style == "cliff_coast") cliffCoast(s);
    else return false;
    return true;
}

void SeascapePainter::seaSunset(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // Two places to watch the sun go down: out at sea past a headland, or on a beach where the
    // tide runs in over wet sand under a higher, redder sky.
    const bool beach = r.chance(0.5f);
    const float hz = H * (beach ? 0.42f : (s.portrait() ? 0.55f : 0.58f));
    const Vec2 sun{W * r.range(0.3f, 0.7f), hz - H * (beach ? r.range(0.1f, 0.16f) : r.range(0.04f, 0.1f))};
    if (beach)
        s.sky({{0, hx(0x3A1A4A)}, {0.2f, hx(0x9A3050)}, {0.36f, hx(0xF0704A)}, {0.42f, hx(0xFFD08A)}}, sun, hx(0xFFB060), W * 0.4f, 0.9f);
    else
        s.sky({{0, hx(0x1E2258)}, {0.25f, hx(0x6A3C7A)}, {0.45f, hx(0xE0604A)}, {0.58f, hx(0xFFC05A)}}, sun, hx(0xFF9A40), W * 0.5f, 1.0f);
    s.stratus(H * (beach ? 0.1f : 0.2f), hz - H * 0.08f, hx(0xFF8A5A), 0.55f);
    s.cloudBand(H * 0.04f, H * (beach ? 0.22f : 0.3f), beach ? 6 : 4, hx(0xFFB07A), hx(0x7A3A6A), 0.9f);
    // Out at sea the sun is low and deep gold; on the beach it is still a little higher and paler.
    s.sun(sun, W * (beach ? 0.04f : 0.05f), beach ? hx(0xFFF2C0) : hx(0xFFC850), beach ? hx(0xFF9040) : hx(0xFF7A20));
    const bool left = r.chance(0.5f);
    const float cw = W * r.range(0.25f, 0.4f);
    if (!beach)
        s.canvas().fillBelow([&](float x) {
            const float u = left ? x / cw : (W - x) / cw;
            if (u > 1.0f) return 1e9f;
            return hz - H * 0.2f * (1.0f - u * u) * (0.8f + 0.2f * s.noise().fbm(x * 0.03f, 1.0f, 3));
        }, hx(0x1A1228), 1.0f, hz + 2);
    // The sea mirrors the burning sky, clouds and headland, darkening toward the viewer.
    s.reflect(hz, hx(0x2A1E48), beach ? 0.2f : 0.35f, 3.0f, 1.3f);
    s.glitter(sun.x, hz + 1, H, beach ? hx(0xFFD890) : hx(0xFFB830), W * (beach ? 0.06f : 0.08f));
    if (!beach) s.glitter(sun.x, hz + 1, H, hx(0xFFE070), W * 0.04f);
    s.waves(hz + 3, H, hx(0xFFB880), 0.35f);
    if (beach) {
        // Wet sand shines with the sky; each spent wave leaves a lace of foam higher up the beach.
        const float sandTop = H * 0.66f;
        Canvas& cv = s.canvas();
        const Noise& nz = s.noise();
        // The sand mirrors the sky only as a blur: each row's colour across the picture, so the
        // sun leaves a soft streak of light on it rather than a second disc.
        std::vector<Color> rowMean(static_cast<size_t>(cv.height()));
        for (int y = 0; y < cv.height(); ++y) {
            Color sum;
            for (int x = 0; x < cv.width(); x += 4) sum = sum + cv.get(x, y);
            rowMean[static_cast<size_t>(y)] = sum * (4.0f / cv.width());
        }
        cv.fillBelow([&](float x) { return sandTop + H * 0.03f * std::sin(x * 0.012f) + H * 0.015f * nz.fbm(x * 0.02f, 3.0f, 3); },
                     Shader([&](float x, float y) {
                         const float t = (y - sandTop) / (H - sandTop);
                         const int from = std::clamp(static_cast<int>(2 * sandTop - y - H * 0.3f), 0, cv.height() - 1);
                         const float streak = std::exp(-std::pow((x - sun.x) / (W * 0.05f), 2.0f)) * (0.3f + 0.2f * nz.at(x * 0.05f, y * 0.3f));
                         const Color wet = rowMean[static_cast<size_t>(from)].mix(hx(0xFFC890), std::max(0.0f, streak) * (1.0f - t));
                         return wet.mix(hx(0x8A5A50), 0.45f + 0.3f * t).mix(hx(0xC88A60), t * 0.5f) *
                                (0.9f + 0.2f * nz.fbm(x * 0.05f, y * 0.2f, 3));
                     }));
        for (int k = 0; k < 5; ++k) {
            const float base = sandTop + (H - sandTop) * (0.05f + k * 0.19f), phase = r.range(0.0f, 6.0f);
            std::vector<Vec2> lace;
            for (int i = 0; i <= 60; ++i) {
                const float x = W * i / 60.0f;
                lace.push_back({x, base + H * 0.02f * std::sin(x * 0.015f + phase) + H * 0.01f * nz.fbm(x * 0.04f, k * 2.0f, 2)});
            }
            cv.strokePath(lace, 2.5f - k * 0.3f, 2.5f - k * 0.3f, hx(0xFFE8D0), 0.75f - k * 0.1f);
        }
        // Pools left by the tide hold bits of the bright sky; weed and shells lie between them.
        for (int i = 0; i < 8; ++i) {
            const float px = W * (i + r.range(0.1f, 0.9f)) / 8, py = r.range(sandTop + H * 0.06f, H * 0.95f), pr = W * r.range(0.02f, 0.06f);
            const Color sky = rowMean[static_cast<size_t>(std::clamp(static_cast<int>(H * r.range(0.15f, 0.35f)), 0, cv.height() - 1))];
            cv.fillEllipse(px, py + 1.5f, pr * 1.05f, pr * 0.32f, 0, hx(0x4A2A30), 0.5f);
            cv.fillEllipse(px, py, pr, pr * 0.28f, r.range(-0.1f, 0.1f), Shader([=](float x, float) { return sky * (1.05f + 0.15f * std::sin(x * 0.3f)); }));
        }
        for (int i = 0; i < 6; ++i) {
            const float wx = r.range(0, W), wy = r.range(sandTop + H * 0.08f, H);
            for (int k = 0; k < 5; ++k)
                cv.strokePath({{wx, wy}, {wx + r.range(-12, 12), wy - r.range(2, 6)}, {wx + r.range(-20, 20), wy + r.range(-3, 3)}}, 2.2f, 0.8f, hx(0x3A4A2A), 0.85f);
        }
        for (int i = 0; i < 30; ++i)
            cv.fillEllipse(r.range(0, W), r.range(sandTop + H * 0.05f, H), r.range(3.0f, 7.0f), r.range(1.5f, 3.0f), r.range(-0.5f, 0.5f),
                           r.chance(0.5f) ? hx(0xF2D8C8) : hx(0x5A3A40));
        s.sailboat({W * (left ? r.range(0.6f, 0.85f) : r.range(0.15f, 0.4f)), hz + H * 0.08f}, W * 0.07f, hx(0x1A1228), hx(0xFFE0C0));
        // A line of footprints wanders along the tide line to a dinghy drawn up on the sand.
        for (int k = 0; k < 30; ++k) {
            const float t = k / 30.0f;
            const float x = W * (0.05f + 0.9f * t), y = sandTop + (H - sandTop) * (0.35f + 0.25f * std::sin(t * 4.0f + 1.0f)) + (k % 2 ? 5.0f : -5.0f);
            cv.fillEllipse(x, y, 3.5f, 1.8f, 0.2f, hx(0x5A3438), 0.6f);
        }
        beachedDinghy(s, {W * (left ? 0.25f : 0.75f), sandTop + (H - sandTop) * 0.75f}, W * 0.24f, left ? 1.0f : -1.0f, hx(0x3A6A8A), hx(0xFFB070));
    } else {
        for (int i = 0; i < 4; ++i)
            s.rock({left ? r.range(0, cw) : W - r.range(0, cw), H * r.range(0.8f, 0.98f)}, W * r.range(0.03f, 0.07f), hx(0x22182E));
        s.sailboat({W * r.range(0.15f, 0.85f), hz + H * 0.06f}, W * 0.05f, hx(0x1A1228), hx(0x2A1E38));
    }
    s.gulls(6 + r.below(5), H * 0.12f, H * 0.4f, hx(0x1A1228));
    s.brushStrokes(static_cast<int>(W * H / 40), 10.0f, 2.5f, 0.3f);
    s.finish(0.05f, 0.25f);
}

void SeascapePainter::sailboats(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // Three days on the water: a bay scattered with sails below a white town, a race seen
    // close up with one big boat heeling past a buoy, or boats leaving past a harbour wall.
    const int view = r.below(3);
    const float hz = H * (view == 1 ? 0.36f : view == 2 ? 0.52f : (s.portrait() ? 0.45f : 0.48f));
    const bool left = r.chance(0.5f);
    if (view == 1)
        s.sky({{0, hx(0x1A4E9A)}, {0.25f, hx(0x4A8AD0)}, {0.36f, hx(0xBFDDF2)}}, {W * 0.2f, H * 0.08f}, hx(0xFFF8E0), W * 0.3f, 0.4f);
    else if (view == 2)
        // Boats come home past the wall in the late afternoon light.
        s.sky({{0, hx(0x4A70B0)}, {0.3f, hx(0xA8B8D0)}, {0.52f, hx(0xF8D8A8)}}, {left ? W * 0.2f : W * 0.8f, H * 0.4f}, hx(0xFFD890), W * 0.5f, 0.8f);
    else
        s.sky({{0, hx(0x2A6ACC)}, {0.3f, hx(0x7AB4E8)}, {0.48f, hx(0xDCEEF8)}}, {W * 0.8f, H * 0.1f}, hx(0xFFF8E0), W * 0.4f, 0.5f);
    s.cloudBand(H * 0.03f, hz - H * 0.12f, view == 1 ? 4 : 7, hx(0xFFFFFF), hx(0xAFC0DA));
    // Small far clouds low over the sea, so no stretch of the sky is one plain blue.
    s.cloudBand(hz - H * 0.2f, hz - H * 0.03f, 6, hx(0xFFFFFF), hx(0xC0CCE0), 0.75f);
    const Color sails[] = {hx(0xFFFFFF), hx(0xF4E8D0), hx(0xE84A3A), hx(0xF2C230), hx(0x3A8AD8), hx(0xF07A50)};
    const Color hulls[] = {hx(0xFFFFFF), hx(0x1E3A6A), hx(0x8A3A2A), hx(0x2A2A2A)};
    if (view == 0) {
        // A far coast with a white town.
        const Profile coast = s.hillProfile(hz, H * 0.05f, 5.0f / W);
        s.ground(coast, hx(0x7A9A8A), hx(0x6A8A7A), 0.15f, hz + 1);
        for (int i = 0; i < 40; ++i) {
            const float x = r.range(0, W * 0.5f) + (r.chance(0.5f) ? W * 0.5f : 0);
            s.canvas().fillRect(x, coast.at(x) + r.range(0, 6), r.range(3, 7), r.range(2, 5), hx(0xF4F0E8).mix(hx(0xE8B890), r.uniform() * 0.5f));
        }
    }
    sea(s, hz, view == 1 ? hx(0x3A80B8) : view == 2 ? hx(0xB8A890) : hx(0x6AA0C8), view == 1 ? hx(0x0A3A66) : view == 2 ? hx(0x2A4A6A) : hx(0x14507A), view == 1 ? 0.45f : 0.3f);
    s.waves(hz + 2, H, hx(0xEAF6FF), 0.55f);
    if (view == 2) {
        // The harbour wall runs in from one side and ends in a small white light tower.
        const float end = left ? W * r.range(0.42f, 0.55f) : W * r.range(0.45f, 0.58f);
        const float x0 = left ? 0.0f : W, x1 = left ? end : W - end;
        s.canvas().fillPolygon({{x0, H * 0.62f}, {x1, hz + H * 0.04f}, {x1, hz + H * 0.08f}, {x0, H * 0.8f}},
                               Shader([&](float x, float y) { return hx(0x9A948A) * (0.8f + 0.3f * s.noise().fbm(x * 0.08f, y * 0.08f, 3)); }));
        s.canvas().fillPolygon({{x0, H * 0.6f}, {x1, hz + H * 0.035f}, {x1, hz + H * 0.045f}, {x0, H * 0.63f}}, hx(0xD8D2C4));
        for (int k = 0; k < 12; ++k) {
            const float t = k / 12.0f, x = x0 + (x1 - x0) * t, y = H * 0.61f + (hz + H * 0.04f - H * 0.61f) * t;
            s.canvas().fillRect(x - 1, y - H * 0.05f * (1 - t) - 4, 2 + 2 * (1 - t), H * 0.05f * (1 - t) + 4, hx(0x4A4440));
        }
        lighthouse(s, {x1, hz + H * 0.045f}, H * 0.16f, false);
    }
    std::vector<std::pair<float, float>> boats;
    const int count = view == 1 ? 3 + r.below(2) : 5 + r.below(4);
    for (int i = 0; i < count; ++i) boats.push_back({r.range(0.05f, 0.95f) * W, r.uniform() * (view == 1 ? 0.6f : 1.0f)});
    std::sort(boats.begin(), boats.end(), [](auto& a, auto& b) { return a.second < b.second; });
    // The bay's regatta flies sails of every colour, no two boats alike; other days most are white.
    const Color festive[] = {hx(0xE84A3A), hx(0xF2C230), hx(0x3A8AD8), hx(0x3AB06A), hx(0xB05AC8), hx(0xF07A50), hx(0xF06AA0), hx(0x2AB0B8)};
    const int first = r.below(8);
    int nth = 0;
    for (auto& [x, d] : boats) {
        const float y = hz + (H - hz) * (0.05f + 0.75f * d * d);
        const Color sail = view == 0 ? festive[(first + 3 * nth++) % 8] : sails[r.below(6)];
        s.sailboat({view == 2 ? (left ? W * 0.55f + x * 0.45f : x * 0.45f) : x, y}, W * (0.025f + 0.09f * d * d), hulls[r.below(4)], sail);
    }
    if (view == 1) {
        // A racing buoy, then the leader close enough to read her sail numbers' stripes.
        const Vec2 buoy{left ? W * 0.78f : W * 0.22f, hz + (H - hz) * 0.55f};
        s.canvas().fillEllipse(buoy.x, buoy.y, W * 0.018f, H * 0.03f, 0, hx(0xF07A30));
        s.canvas().fillRect(buoy.x - W * 0.018f, buoy.y - H * 0.005f, W * 0.036f, H * 0.01f, hx(0xFFFFFF));
        s.sailboat({left ? W * 0.36f : W * 0.64f, H * 0.9f}, W * 0.3f, hulls[r.below(4)], sails[2 + r.below(4)]);
    }
    s.gulls(5 + r.below(4), H * 0.08f, H * 0.35f, hx(0x3A4050));
    s.brushStrokes(static_cast<int>(W * H / 40), 9.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.2f);
}

void SeascapePainter::lighthouseNight(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const float hz = H * 0.62f;
    const Vec2 moon{W * r.range(0.6f, 0.85f), H * r.range(0.1f, 0.2f)};
    // The tall coast is a sea-green night after rain, the wide one a clear blue one.
    const bool green = s.portrait();
    if (green) s.sky({{0, hx(0x04141A)}, {0.4f, hx(0x123A44)}, {0.62f, hx(0x3A7A76)}}, moon, hx(0xC8F0D8), W * 0.4f, 0.45f);
    else s.sky({{0, hx(0x060A22)}, {0.4f, hx(0x182550)}, {0.62f, hx(0x3A4E80)}}, moon, hx(0xA8B8FF), W * 0.4f, 0.45f);
    s.stars(800, hz, 1.0f);
    s.moon(moon, W * 0.04f, green ? hx(0xD8F8E0) : hx(0xB8C8FF));
    s.stratus(H * 0.25f, hz - H * 0.05f, green ? hx(0x6A9A8A) : hx(0x5A6A9A), 0.4f);
    if (green) s.cloudBand(H * 0.05f, H * 0.4f, 5, hx(0x8AB8A8), hx(0x1A3A3A), 0.6f);
    sea(s, hz, green ? hx(0x2A6A66) : hx(0x34487A), green ? hx(0x06201E) : hx(0x0A1430), 0.3f);
    s.glitter(moon.x, hz + 1, H, hx(0xDDE4FF), W * 0.05f);
    s.waves(hz + 2, H, hx(0x8A9ACC), 0.35f);
    if (!green) {
        // A steamer passing far out, its portholes lit.
        const float sx = W * r.range(0.55f, 0.8f), sy = hz + H * r.range(0.1f, 0.16f), sl = W * 0.12f;
        s.canvas().fillPolygon({{sx - sl * 0.5f, sy - sl * 0.1f}, {sx + sl * 0.55f, sy - sl * 0.1f}, {sx + sl * 0.42f, sy}, {sx - sl * 0.42f, sy}}, hx(0x0A0E1C));
        s.canvas().fillRect(sx - sl * 0.25f, sy - sl * 0.22f, sl * 0.45f, sl * 0.12f, hx(0x141A2A));
        s.canvas().fillRect(sx + sl * 0.05f, sy - sl * 0.38f, sl * 0.07f, sl * 0.16f, hx(0x141A2A));
        for (int i = 0; i < 7; ++i) s.canvas().fillCircle(sx - sl * 0.36f + i * sl * 0.12f, sy - sl * 0.05f, 1.4f, hx(0xFFD878));
        s.canvas().fillCircle(sx, sy - sl * 0.1f, sl * 0.5f, hx(0xFFC870), 0.1f, sl * 0.4f);
        s.glitter(sx, sy + 2, std::min(H, sy + H * 0.2f), hx(0xFFD890), sl * 0.2f);
    }
    const float cx = W * r.range(0.15f, 0.35f);
    const float reach = W * (s.portrait() ? 0.55f : 0.4f);
    // A headland that runs down into the surf, moonlit on its seaward flank.
    auto headTop = [&](float x) {
        const float u = std::clamp((x - cx) / reach, 0.0f, 1.0f);
        const float fall = std::pow(u * u * (3 - 2 * u), 1.3f);
        return hz - H * 0.12f + (H * 0.14f + (H - hz) + 20.0f) * fall + 10.0f * s.noise().fbm(x * 0.03f, 2.0f, 4);
    };
    s.canvas().fillBelow(headTop, Shader([&](float x, float y) {
        const float gx = 0.035f, gy = 0.05f;
        const float a = s.noise().ridged((x - 1.5f) * gx, y * gy, 5), b = s.noise().ridged((x + 1.5f) * gx, y * gy, 5);
        const float lit = std::clamp((b - a) * 8.0f + 0.5f, 0.0f, 1.0f);
        const float depth = std::clamp((y - headTop(x)) / (H * 0.25f), 0.0f, 1.0f);
        const float heather = s.noise().fbm(x * 0.02f, y * 0.03f, 3);
        const float mass = s.noise().fbm(x * 0.008f + 9.0f, y * 0.006f, 3);
        Color c = hx(0x1C2030).mix(hx(0x6A7498), lit * (0.9f - 0.5f * depth)) * (0.85f + 0.3f * a) * (0.85f + 0.5f * mass);
        if (depth < 0.25f + 0.15f * heather) c = hx(0x24382E).mix(hx(0x5A4A6A), std::clamp(heather + 0.5f, 0.0f, 1.0f)) * (0.8f + 0.4f * lit);
        else if (heather > 0.25f) c = c.mix(hx(0x3A5A3A), (heather - 0.25f) * 1.5f);
        return c;
    }), 1.0f, H);
    for (int i = 0; i < 7; ++i) {
        const float x = cx + reach * r.range(0.45f, 1.05f);
        s.rock({x, std::min(headTop(x), H) + r.range(0.0f, 12.0f)}, W * r.range(0.02f, 0.05f), hx(0x3A405A));
    }
    // Boulders and clumps of gorse on the headland's flank.
    for (int i = 0; i < 10; ++i) {
        const float x = r.range(0.0f, cx + reach * 0.7f);
        const float top = headTop(x);
        if (top > H - 10) continue;
        const float y = top + (H - top) * r.range(0.2f, 0.95f);
        if (r.chance(0.5f)) s.rock({x, y}, W * r.range(0.03f, 0.07f), hx(0x4A5270));
        else {
            // A gorse bush: a mound of small dark tufts, rounder on top, dotted with yellow flowers.
            const float size = W * r.range(0.025f, 0.045f);
            for (int k = 0; k < 9; ++k) {
                const float a = 3.14159f * (1.0f + k / 8.0f);
                s.canvas().fillCircle(x + std::cos(a) * size * 0.8f, y + std::sin(a) * size * 0.5f, size * r.range(0.35f, 0.5f), hx(0x24382A).mix(hx(0x4A6A3A), r.uniform()));
            }
            for (int k = 0; k < 10; ++k)
                s.canvas().fillCircle(x + r.range(-0.8f, 0.8f) * size, y - r.range(0.0f, 0.7f) * size, 1.4f, hx(0xE8C84A), 0.9f);
        }
    }
    // Steps cut down the headland, with a handrail of posts.
    std::vector<Vec2> path;
    for (int i = 0; i <= 20; ++i) {
        const float t = i / 20.0f;
        const float x = cx + reach * 0.6f * t + std::sin(t * 7.0f) * W * 0.03f;
        path.push_back({x, headTop(x) + (H - headTop(x)) * 0.12f * t + 8});
    }
    s.canvas().strokePath(path, 5, 8, hx(0x8A8070), 0.9f);
    for (size_t i = 0; i < path.size(); i += 2) {
        s.canvas().strokeLine({path[i].x + 6, path[i].y - 2}, {path[i].x + 6, path[i].y - 12}, 2.0f, hx(0x3A2E26));
        if (i + 2 < path.size()) s.canvas().strokeLine({path[i].x + 6, path[i].y - 10}, {path[i + 2].x + 6, path[i + 2].y - 10}, 1.2f, hx(0x3A2E26));
    }
    lighthouse(s, {cx, headTop(cx) + 4}, H * 0.3f, true);
    s.house({cx + W * 0.04f, headTop(cx + W * 0.04f) + 6}, W * 0.06f, H * 0.05f, hx(0xC8C0B0), hx(0x6A2A2A), true);
    for (int i = 0; i < 40; ++i) {
        const float x = r.range(cx - reach, cx + reach);
        const float top = std::min(headTop(x), H - 2.0f);
        if (top < hz || top > H) continue;
        const float y = top + r.range(-3.0f, 3.0f);
        s.canvas().fillEllipse(x, y, r.range(6, 22), r.range(2, 5), 0, hx(0xDCE4FF), 0.5f, 3.0f);
    }
    s.brushStrokes(static_cast<int>(W * H / 45), 9.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.25f);
}

namespace {

// A striped beach towel spread on the sand in the parasol's shade, seen in perspective: the
// near edge wider, soft rucks across it, a fringe at each end and a pair of flip-flops by it.
void beachTowel(Scenery& s, Vec2 c, float length, float depth) {
    Canvas& cv = s.canvas();
    const float fy = c.y - depth * 0.5f, ny = c.y + depth * 0.5f;
    const Vec2 farL{c.x - length * 0.44f, fy + depth * 0.06f}, farR{c.x + length * 0.44f, fy - depth * 0.06f};
    const Vec2 nearL{c.x - length * 0.5f, ny + depth * 0.08f}, nearR{c.x + length * 0.5f, ny - depth * 0.08f};
    const auto uv = [=](float x, float y) {
        const float v = std::clamp((y - fy) / (ny - fy), 0.0f, 1.0f);
        const float l = farL.x + (nearL.x - farL.x) * v, r = farR.x + (nearR.x - farR.x) * v;
        return Vec2{(x - l) / (r - l), v};
    };
    // Its thickness shows as a darker lip along the near edge.
    cv.fillPolygon({nearL, nearR, {nearR.x, nearR.y + 2.5f}, {nearL.x, nearL.y + 2.5f}}, hx(0x9A8A7A));
    const Color bands[] = {hx(0x2A8AD0), hx(0xF8F4EC), hx(0xF4C040), hx(0xF8F4EC), hx(0x2A8AD0), hx(0xE86A4A)};
    cv.fillPolygon({farL, farR, nearR, nearL}, Shader([=](float x, float y) {
        const Vec2 p = uv(x, y);
        const Color band = bands[std::clamp(static_cast<int>(p.x * 9.0f), 0, 8) % 6];
        // Rucks across the towel where it was shaken out, and the light from the upper right.
        const float ruck = 0.88f + 0.12f * std::sin(p.x * 15.0f + p.y * 2.0f) * std::sin(p.y * 3.1f + 0.5f);
        return band * (ruck * (0.92f + 0.1f * p.x - 0.04f * p.y));
    }));
    // Terry texture: faint speckle, from its own stream so the rest of the beach keeps its draws.
    Rng terry(Rng::hash("beach towel"));
    for (int i = 0; i < static_cast<int>(length * depth * 0.08f); ++i) {
        const float v = terry.uniform(), u = terry.uniform();
        const float l = farL.x + (nearL.x - farL.x) * v, r = farR.x + (nearR.x - farR.x) * v;
        const float x = l + (r - l) * u, y = fy + (ny - fy) * v + (farR.y - fy) * (u - 0.5f) * 2.0f * (1 - v);
        cv.fillCircle(x, y, 0.7f, hx(0xFFFFFF), 0.12f);
    }
    // Fringe at both short ends.
    for (int end = 0; end < 2; ++end) {
        const Vec2 a = end ? farR : farL, b = end ? nearR : nearL;
        const float out = end ? 1.0f : -1.0f;
        for (int i = 0; i <= 10; ++i) {
            const float t = i / 10.0f;
            const Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            cv.strokeLine(p, {p.x + out * 5.0f, p.y + 0.8f}, 1.0f, hx(0xF4F0E4), 0.9f);
        }
    }
    // The near right corner has flipped over, showing the paler underside.
    const Vec2 fold0{nearR.x - length * 0.12f, nearR.y}, fold1{nearR.x - length * 0.015f, nearR.y - depth * 0.4f};
    cv.fillPolygon({fold0, nearR, fold1}, hx(0xB8A890), 0.5f);
    cv.fillPolygon({fold0, fold1, {nearR.x - length * 0.1f, nearR.y - depth * 0.45f}}, Shader([=](float x, float) {
        return hx(0xE8E4D8).mix(hx(0xC8C4B8), std::clamp((x - fold0.x) / (length * 0.12f), 0.0f, 1.0f));
    }));
    cv.strokeLine(fold0, fold1, 1.2f, hx(0x9A968A), 0.7f);
    // A pair of flip-flops kicked off by the near corner, toes toward the sea.
    for (int i = 0; i < 2; ++i) {
        const Vec2 f{nearR.x + length * (0.08f + 0.07f * i), ny + depth * (0.1f + 0.2f * i)};
        const float a = 1.75f - 0.25f * i, lx = std::cos(a), ly = std::sin(a);
        cv.fillEllipse(f.x + 1.5f, f.y + 1.5f, depth * 0.26f, length * 0.025f, a, hx(0xB8A070), 0.6f);
        cv.fillEllipse(f.x, f.y, depth * 0.26f, length * 0.025f, a, hx(0xF06A8A));
        const Vec2 toe{f.x - lx * depth * 0.15f, f.y - ly * depth * 0.15f};
        for (float side : {-1.0f, 1.0f})
            cv.strokeLine(toe, {f.x + lx * depth * 0.04f - ly * side * length * 0.022f, f.y + ly * depth * 0.04f + lx * side * length * 0.022f}, 1.4f, hx(0xFFFFFF));
    }
}

}  // namespace

void SeascapePainter::tropicalBeach(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const float hz = H * (s.portrait() ? 0.42f : 0.45f);
    s.sky({{0, hx(0x1E78D8)}, {0.3f, hx(0x6AC0F0)}, {0.45f, hx(0xD8F4FA)}}, {W * 0.7f, H * 0.12f}, hx(0xFFFFE0), W * 0.4f, 0.5f);
    s.cloudBand(H * 0.03f, H * 0.3f, 5, hx(0xFFFFFF), hx(0xB0C8E0));
    // A beach with a parasol under two palms, or a wide lagoon with a canoe, the palms on the
    // other side and a bigger island out on the horizon.
    const bool lagoon = r.chance(0.5f);
    const float ix = lagoon ? W * r.range(0.45f, 0.7f) : W * r.range(0.2f, 0.8f);
    const float iw = W * (lagoon ? 0.22f : 0.12f);
    s.canvas().fillBelow([&](float x) {
        const float u = std::fabs(x - ix) / iw;
        return u > 1 ? 1e9f : hz - H * (lagoon ? 0.08f : 0.05f) * (1 - u * u) * (0.85f + 0.3f * s.noise().fbm(x * 0.05f, 3.0f, 2));
    }, hx(0x4A8A5A), 1.0f, hz + 1);
    sea(s, hz, hx(0x3ABCD0), hx(0x1AA8B8), 0.18f);
    const float shore = H * (lagoon ? 0.84f : 0.7f);
    // Shallow water turns turquoise over sand.
    s.canvas().fillRect(0, shore - H * 0.12f, W, H * 0.12f, Shader([&](float, float y) {
        return hx(0x7EE0D8).mix(hx(0xBFF0E0), (y - (shore - H * 0.12f)) / (H * 0.12f));
    }), 0.7f);
    s.waves(hz + 2, shore, hx(0xFFFFFF), 0.5f);
    const Profile beach = [&] {
        Profile p;
        for (int x = 0; x < static_cast<int>(W); ++x)
            p.y.push_back(shore + H * 0.03f * std::sin(x * 0.015f + 1.0f) + 5.0f * s.noise().at(x * 0.02f, 7.0f));
        return p;
    }();
    s.canvas().fillBelow([&](float x) { return beach.at(x) - 4; }, hx(0xFFFFFF), 0.8f);
    s.ground(beach, hx(0xF4E2B8), hx(0xE8C890), 0.12f);
    for (int i = 0; i < 40; ++i) {
        const float x = r.range(0, W), y = r.range(shore + H * 0.05f, H);
        const Color shell = r.chance(0.5f) ? hx(0xF8D8D0) : hx(0xE8C0A0);
        s.canvas().fillEllipse(x, y, r.range(2, 5), r.range(1.5f, 3), r.range(0, 3), shell);
    }
    if (lagoon) {
        // Sand ripples show through the clear shallows, and a canoe rests on them.
        for (int i = 0; i < 30; ++i) {
            const float y = r.range(hz + H * 0.15f, shore - 4), x = r.range(0, W);
            s.canvas().strokeLine({x, y}, {x + W * r.range(0.04f, 0.1f), y + r.range(-2.0f, 2.0f)}, 1.5f, hx(0xE8FFF4), 0.45f);
        }
        const Vec2 canoe{W * r.range(0.25f, 0.45f), shore - H * 0.08f};
        s.canvas().fillEllipse(canoe.x, canoe.y + H * 0.012f, W * 0.1f, H * 0.012f, 0.05f, hx(0x2A8A90), 0.6f);
        s.canvas().fillPolygon({{canoe.x - W * 0.1f, canoe.y - H * 0.012f}, {canoe.x + W * 0.1f, canoe.y - H * 0.018f},
                                {canoe.x + W * 0.07f, canoe.y + H * 0.008f}, {canoe.x - W * 0.07f, canoe.y + H * 0.01f}},
                               hx(0xB0542E));
        s.canvas().strokeLine({canoe.x - W * 0.02f, canoe.y - H * 0.02f}, {canoe.x + W * 0.06f, canoe.y - H * 0.05f}, 2.0f, hx(0x6A4A2A));
        palm(s, {W * r.range(0.8f, 0.95f), H * 0.98f}, H * 0.62f, -0.35f);
        palm(s, {W * r.range(0.62f, 0.74f), H * 0.96f}, H * 0.42f, 0.2f);
        palm(s, {W * r.range(0.02f, 0.1f), H * 0.99f}, H * 0.3f, 0.3f);
        s.brushStrokes(static_cast<int>(W * H / 45), 8.0f, 2.2f, 0.3f);
        s.finish(0.045f, 0.2f);
        return;
    }
    const float ux = W * r.range(0.55f, 0.8f), uy = H * 0.86f;
    s.canvas().strokeLine({ux, uy}, {ux + 4, uy - H * 0.2f}, 2.5f, hx(0x6A4A3A));
    const Color stripes[] = {hx(0xE84A3A), hx(0xFFFFFF)};
    for (int k = 0; k < 6; ++k) {
        const float a0 = 3.14159f + k * 3.14159f / 6, a1 = a0 + 3.14159f / 6;
        const Vec2 tip{ux + 4, uy - H * 0.2f};
        const float rr = W * 0.11f;
        s.canvas().fillPolygon({tip, {tip.x + std::cos(a0) * rr, tip.y + std::sin(a0) * rr * 0.45f + rr * 0.25f},
                                {tip.x + std::cos(a1) * rr, tip.y + std::sin(a1) * rr * 0.45f + rr * 0.25f}},
                               stripes[k % 2]);
    }
    beachTowel(s, {ux - W * 0.07f, uy + H * 0.06f}, W * 0.22f, H * 0.08f);
    // The parasol's shade falls down and to the left, across one end of the towel.
    s.canvas().fillEllipse(ux - W * 0.11f, uy + H * 0.05f, W * 0.1f, H * 0.04f, -0.05f, hx(0x7A6A8A), 0.38f, 10.0f);
    palm(s, {W * r.range(0.05f, 0.2f), H * 0.95f}, H * 0.6f, 0.35f);
    palm(s, {W * r.range(0.25f, 0.4f), H * 0.9f}, H * 0.45f, -0.25f);
    s.brushStrokes(static_cast<int>(W * H / 45), 8.0f, 2.2f, 0.3f);
    s.finish(0.045f, 0.2f);
}

void SeascapePainter::cliffCoast(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // The tall picture faces the cliffs from the water: one white wall across the frame, surf at
    // its foot and gulls high over the lighthouse. The wide one looks along the coast.
    const bool faceOn = s.portrait();
    const float hz = H * (faceOn ? 0.66f : 0.4f);
    const float cliffTop = faceOn ? H * 0.3f : hz * 0.72f;
    const auto foot = [&](float x) { return H * 0.72f + 14.0f * s.noise().fbm(x * 0.01f, 9.0f, 3); };
    s.sky({{0, hx(0x4A82C8)}, {0.4f, hx(0xC4DEF0)}}, {W * 0.3f, H * 0.1f}, hx(0xFFF4D8), W * 0.4f, 0.5f);
    s.cloudBand(H * 0.03f, H * 0.28f, 5, hx(0xFFFFFF), hx(0xA8B8D0));
    sea(s, hz, hx(0x5A90B8), hx(0x1A4A6A), 0.3f);
    s.waves(hz + 2, H, hx(0xF4FAFF), 0.6f);
    const bool left = r.chance(0.5f);
    auto cliffEdge = [&](float y) {
        const float t = (y - hz * 0.7f) / (H - hz * 0.7f);
        if (faceOn) return W * 1.05f;
        return W * (0.35f + 0.25f * t) + 18.0f * s.noise().fbm(y * 0.02f, 3.0f, 4);
    };
    const float ox = r.range(0, 100);
    s.canvas().fillField(0, cliffTop - H * 0.03f, W, H, [&](float x, float y) {
        const float xx = left ? x : W - x;
        const float base = faceOn ? std::clamp(foot(x) - y, 0.0f, 1.0f) : 1.0f;
        return base * std::clamp(cliffEdge(y) - xx, 0.0f, 1.0f) * std::clamp(y - cliffTop - 10.0f * s.noise().at(xx * 0.02f, 1.0f), 0.0f, 1.0f);
    }, Shader([&, ox](float x, float y) {
        const float xx = left ? x : W - x;
        const float top = cliffTop + 10.0f * s.noise().at(xx * 0.02f, 1.0f);
        if (y < top + 12 + 6 * s.noise().at(xx * 0.1f, 2.0f)) return hx(0x6AA04A) * (0.85f + 0.3f * s.noise().at(x * 0.2f, y * 0.2f));
        // Chalk broken into buttresses and gullies: a ridged field lit from the sea side, with
        // soft bands of flint and patches of lichen and stain.
        const float gx = 0.03f, gy = 0.008f;
        const float a = s.noise().ridged((xx - 1.5f) * gx + ox, y * gy, 4), b = s.noise().ridged((xx + 1.5f) * gx + ox, y * gy, 4);
        const float light = std::clamp((a - b) * 7.0f + 0.5f, 0.0f, 1.0f);
        const float band = std::sin(y * 0.12f + 2.0f * s.noise().fbm(x * 0.008f + ox, y * 0.01f, 3));
        const float stain = s.noise().fbm(x * 0.01f - ox, y * 0.006f, 3);
        const float mass = s.noise().fbm(xx * 0.007f + ox, y * 0.005f, 3);
        const float lit = std::clamp((cliffEdge(y) - xx) / 60.0f, 0.0f, 1.0f);
        // White chalk, grey only in the shadows of its gullies, with faint ochre and green stains.
        Color c = hx(0xF6F2EA).mix(hx(0xA8A4A6), std::clamp(0.22f + 0.12f * band - 0.35f * light, 0.0f, 1.0f));
        c = c.mix(stain > 0 ? hx(0xD8C090) : hx(0x8AA488), std::min(0.45f, std::fabs(stain) * 0.5f));
        // Buttresses stand out in full light between shadowed gullies, and the lower wall is
        // darker where the spray keeps it wet.
        const float gully = std::clamp(0.5f + 1.2f * s.noise().fbm(xx * 0.011f + ox, y * 0.0016f, 3), 0.0f, 1.0f);
        const float wet = std::clamp((y - cliffTop) / (H * 0.72f - cliffTop), 0.0f, 1.0f);
        return c * (0.86f + 0.2f * (1 - lit) * (0.6f + 0.4f * light)) * (0.92f + 0.22f * mass) * (0.72f + 0.4f * gully) * (1.0f - 0.22f * wet * wet);
    }));
    // Flint lies in the chalk in level rows of dark nodules; here and there a ledge holds a tuft
    // of grass, and a few gulls nest on them.
    for (int row = 0; row < (faceOn ? 7 : 9); ++row) {
        const float y0 = faceOn ? cliffTop + H * 0.05f + row * (H * 0.6f - cliffTop) / 7.0f : hz + row * (H * 0.55f - hz * 0.3f) / 9.0f + r.range(-6, 6);
        const float tiltY = r.range(-0.03f, 0.03f);
        for (float x = r.range(0, 14); x < W; x += r.range(6, 18)) {
            const float y = y0 + x * tiltY + 3.0f * s.noise().at(x * 0.05f, row * 3.0f);
            const float xx = left ? x : W - x;
            if (!faceOn && xx > cliffEdge(y) - 6) continue;
            if (faceOn && y > foot(x) - 8) continue;
            if (r.chance(0.3f)) continue;
            s.canvas().fillEllipse(x, y, r.range(2.0f, 4.5f), r.range(1.2f, 2.4f), r.range(-0.3f, 0.3f), hx(0x4A4650), 0.75f);
        }
    }
    for (int i = 0; i < (faceOn ? 8 : 12); ++i) {
        const float y = faceOn ? r.range(cliffTop + H * 0.06f, H * 0.6f) : r.range(hz, H * 0.85f), x = cliffEdge(y) * r.range(0.15f, 0.85f);
        const float px = left ? x : W - x;
        for (int k = 0; k < 9; ++k)
            s.canvas().strokeLine({px + k * 2.2f - 9, y}, {px + k * 2.2f - 9 + r.range(-3, 3), y - r.range(3, 8)}, 1.4f, hx(0x5A8A3A).mix(hx(0x9AC060), r.uniform()), 0.9f);
        if (i % 3 == 0) {
            s.canvas().fillEllipse(px + 4, y - 3, 3.2f, 1.8f, 0, hx(0xFFFFFF));
            s.canvas().fillCircle(px + 6.5f, y - 4.5f, 1.3f, hx(0xFFFFFF));
        }
    }
    for (int i = 0; i < (faceOn ? 0 : 14); ++i) {
        const float y = r.range(hz, H * 0.95f);
        const float x = cliffEdge(y) - r.range(10, 60);
        s.canvas().fillEllipse(left ? x : W - x, y, r.range(6, 16), r.range(2, 4), 0, hx(0x5A8A3A), 0.9f);
    }
    for (int i = 0; i < (faceOn ? 0 : 6); ++i) {
        const float y = r.range(hz + H * 0.2f, H);
        s.rock({left ? cliffEdge(y) + r.range(10, 60) : W - cliffEdge(y) - r.range(10, 60), y}, W * r.range(0.02f, 0.05f), hx(0x8A8078));
    }
    if (faceOn) {
        // The sea has worn a cave into the foot of the wall, dark inside, off to one side.
        const float cvx = left ? W * r.range(0.6f, 0.8f) : W * r.range(0.2f, 0.4f), cvw = W * 0.09f, cvh = H * 0.12f;
        std::vector<Vec2> mouth;
        for (int k = 0; k <= 20; ++k) {
            const float a = kPi * k / 20.0f;
            mouth.push_back({cvx + std::cos(a) * cvw, foot(cvx) - std::sin(a) * cvh});
        }
        s.canvas().fillPolygon(mouth, Shader([&](float, float y) { return hx(0x2A2A34).mix(hx(0x4A4A54), (y - (foot(cvx) - cvh)) / cvh); }));
        // Surf thrown up along the whole foot of the wall, and fallen blocks in the breakers.
        for (int i = 0; i < 9; ++i) s.rock({W * (i + r.range(0.2f, 0.8f)) / 9, foot(W * (i + 0.5f) / 9) + r.range(4, 30)}, W * r.range(0.03f, 0.06f), hx(0x8A8078));
        for (int i = 0; i < 90; ++i) {
            const float x = r.range(0, W), y = foot(x) + r.range(-H * 0.05f, H * 0.06f);
            s.canvas().fillEllipse(x, y, r.range(10, 34), r.range(4, 12), 0, hx(0xFFFFFF), 0.55f, 5.0f);
        }
        // Out on the water below: a fishing boat, the floats of its pots and a raft of seabirds.
        s.sailboat({left ? W * r.range(0.15f, 0.35f) : W * r.range(0.65f, 0.85f), H * r.range(0.86f, 0.92f)}, W * 0.09f, hx(0x8A3A2A), hx(0xE8D8B8));
        for (int i = 0; i < 5; ++i)
            s.canvas().fillCircle(W * r.range(0.05f, 0.95f), H * r.range(0.8f, 0.97f), 3.0f, i % 2 ? hx(0xF07A30) : hx(0xF2D040));
        for (int i = 0; i < 7; ++i) {
            const float bx = W * (left ? 0.7f : 0.3f) + r.range(-1.0f, 1.0f) * W * 0.12f, by = H * r.range(0.82f, 0.9f);
            s.canvas().fillEllipse(bx, by, 6, 2.5f, 0, hx(0x1A1E24));
            s.canvas().fillCircle(bx + 5, by - 3, 2.2f, hx(0x1A1E24));
        }
        lighthouse(s, {left ? W * 0.25f : W * 0.75f, cliffTop + 4}, H * 0.18f, false);
        s.gulls(14, H * 0.02f, H * 0.2f, hx(0x404858));
        s.brushStrokes(static_cast<int>(W * H / 40), 9.0f, 2.4f, 0.3f);
        s.finish(0.05f, 0.22f);
        return;
    }
    s.sailboat({left ? W * r.range(0.7f, 0.9f) : W * r.range(0.1f, 0.3f), hz + (H - hz) * r.range(0.1f, 0.4f)}, W * 0.05f, hx(0x1E3A6A), hx(0xF4F0E8));
    for (int i = 0; i < 30; ++i) {
        const float y = r.range(hz + H * 0.1f, H);
        const float x = cliffEdge(y) + r.range(-5, 25);
        s.canvas().fillEllipse(left ? x : W - x, y, r.range(10, 30), r.range(3, 7), 0, hx(0xFFFFFF), 0.55f, 4.0f);
    }
    const float lx = left ? W * 0.15f : W * 0.85f;
    lighthouse(s, {lx, hz * 0.74f}, H * 0.22f, false);
    // A far headland and a steamer on the horizon.
    const float fx = left ? W * r.range(0.65f, 0.9f) : W * r.range(0.1f, 0.35f);
    s.canvas().fillBelow([&](float x) {
        const float u = std::fabs(x - fx) / (W * 0.18f);
        return u > 1 ? 1e9f : hz - H * 0.04f * (1 - u * u) + 2 * s.noise().at(x * 0.05f, 4.0f);
    }, hx(0x7A9AAA), 1.0f, hz + 1);
    const float sx = left ? W * r.range(0.45f, 0.6f) : W * r.range(0.4f, 0.55f);
    s.canvas().fillRect(sx, hz - 5, W * 0.06f, 4, hx(0x2A2A30));
    s.canvas().fillRect(sx + W * 0.02f, hz - 10, W * 0.015f, 6, hx(0xB83A2A));
    s.gulls(7, H * 0.08f, H * 0.45f, hx(0x404858));
    s.brushStrokes(static_cast<int>(W * H / 40), 9.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.22f);
}

}  // namespace Picgen
