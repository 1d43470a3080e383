#include "FigurePainter.h"

#include <algorithm>
#include <cmath>

namespace Picgen {

namespace {

// An impressionist pass: short dabs of nearby colour all over, heavier than the usual finish.
void dabs(Scenery& s, int count, float size) {
    Rng& r = s.rng();
    for (int i = 0; i < count; ++i) {
        const float x = r.range(0, s.w()), y = r.range(0, s.h());
        const Color c = s.canvas().sample(x, y).shifted(r.range(-0.03f, 0.03f), r.range(-0.05f, 0.1f), r.range(-0.08f, 0.1f));
        const float a = r.range(-0.6f, 0.6f) + std::sin(y * 0.01f);
        s.canvas().strokeLine({x - std::cos(a) * size, y - std::sin(a) * size}, {x + std::cos(a) * size, y + std::sin(a) * size}, size * 0.7f, c, 0.55f);
    }
}

}  // namespace

std::vector<std::string> FigurePainter::styles() { return {"parasol_walk", "kite_flyer"}; }

bool FigurePainter::paint(const std::string& style, Scenery& s) {
    if (style == "parasol_walk") parasolWalk(s);
    else if (style == "kite_flyer") kiteFlyer(s);
    else return false;
    return true;
}

void FigurePainter::parasolWalk(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    s.sky({{0, hx(0x6A9AD8)}, {0.6f, hx(0xD8E8F4)}}, {W * 0.2f, H * 0.2f}, hx(0xFFF8E0), W * 0.5f, 0.5f);
    s.cloudBand(H * 0.05f, H * 0.5f, s.portrait() ? 10 : 7, hx(0xFFFFFF), hx(0xB8C8E0), 0.85f);
    // Small far clouds low over the hill, so the lower sky is no one plain wash.
    s.cloudBand(H * (s.portrait() ? 0.36f : 0.45f), H * (s.portrait() ? 0.58f : 0.66f), 6, hx(0xFFFFFF), hx(0xC8D0E4), 0.7f);
    // Seen from below, the sky fills most of the tall picture: a third band of clouds behind her
    // keeps each part of it its own.
    if (s.portrait()) s.cloudBand(H * 0.45f, H * 0.72f, 7, hx(0xFFFFFF), hx(0xC0CCE0), 0.75f);
    s.gulls(4 + r.below(3), H * 0.1f, H * 0.5f, hx(0x4A5068));
    // The tall picture looks up at her from below the crest, so she stands large against the sky;
    // the wide one sees her small and far off where a long slope rises to the left.
    const bool below = s.portrait();
    const float crest = H * (below ? 0.74f : 0.5f);
    const Profile hill = [&] {
        Profile p;
        for (int x = 0; x < static_cast<int>(W); ++x) {
            const float u = x / W;
            const float slope = below ? H * 0.1f * std::pow(u - 0.55f, 2.0f) * 4.0f : H * 0.22f * (1.0f - u) * (1.0f - u);
            p.y.push_back(crest + slope + 4 * s.noise().fbm(x * 0.02f, 3.0f, 3));
        }
        return p;
    }();
    // The tall picture stands in a green spring meadow; the wide one is a summer slope of ripe
    // grass and poppies, a path climbing it past a tree the wind has bent.
    s.ground(hill, below ? hx(0x9ABE5A) : hx(0xC8B86A), below ? hx(0x5A8A3A) : hx(0x8A8A3A), 0.35f);
    // Meadow rows start below the lowest point of the crest so no blade stands in the sky; the
    // far slope above them gets short grass bent by the wind, rooted on the hill line itself.
    const float low = below ? crest + H * 0.07f : crest + H * 0.23f;
    if (!below)
        for (int i = 0; i < static_cast<int>(W * 3); ++i) {
            const float x = r.range(0, W), y = hill.at(x) + r.range(0, low - hill.at(x) + 4);
            const float len = r.range(3, 7);
            cv.strokeLine({x, y}, {x + len * 0.8f, y - len}, 1.0f, hx(0x5A8A3A).mix(hx(0xC8DE8A), r.uniform()), 0.8f);
        }
    if (!below) {
        // The path winds up from the near corner to the crest where she stands.
        std::vector<Vec2> left, right;
        for (int i = 0; i <= 30; ++i) {
            const float t = i / 30.0f, x = W * (0.2f + 0.6f * t) + std::sin(t * 7.0f) * W * 0.05f * (1 - t), y = H + 4 - (H + 4 - hill.at(W * 0.8f)) * t;
            const float half = W * (0.05f * (1 - t) + 0.004f);
            left.push_back({x - half, y});
            right.push_back({x + half, y});
        }
        std::vector<Vec2> path(left.begin(), left.end());
        path.insert(path.end(), right.rbegin(), right.rend());
        cv.fillPolygon(path, Shader([&](float x, float y) { return hx(0xE0D0A8).mix(hx(0xB8A478), 0.5f + 0.5f * s.noise().fbm(x * 0.05f, y * 0.05f, 2)); }));
        // A lone tree bent away from the wind halfway up.
        const float tx = W * 0.3f, ty = hill.at(tx) + H * 0.06f;
        cv.strokePath({{tx, ty}, {tx + W * 0.02f, ty - H * 0.12f}, {tx + W * 0.07f, ty - H * 0.22f}}, W * 0.018f, W * 0.006f, hx(0x5A4030));
        for (int i = 0; i < 16; ++i)
            s.canvas().fillCircle(tx + W * (0.06f + r.range(-0.05f, 0.08f)), ty - H * (0.22f + r.range(-0.06f, 0.05f)), W * r.range(0.025f, 0.045f),
                                  hx(0x3A6A2A).mix(hx(0x8AB04A), r.uniform()), 0.95f);
    }
    s.grass(low - H * 0.02f, H + 6, static_cast<int>(W * 5), below ? hx(0x4A7A2A) : hx(0x7A7A2A), below ? hx(0xD8E88A) : hx(0xF0E0A0));
    if (below) s.flowers(low, H, static_cast<int>(W * 0.4f), {hx(0xF8F0E0), hx(0xF4D23A), hx(0xE83A2A)});
    else s.flowers(low - H * 0.05f, H, static_cast<int>(W * 0.9f), {hx(0xE8302A), hx(0xD82A20), hx(0xF04A3A), hx(0xF8F0E0)});
    s.meadowDetails(low + H * 0.02f, H, static_cast<int>(W * 0.05f));
    // The painterly dabs go over the landscape only, so the figures stay solid in front of it.
    dabs(s, static_cast<int>(W * H / 20), 3.5f);
    const float k = std::min(W, H) / 400.0f * (below ? 1.9f : 0.6f);
    const float fx = below ? W * r.range(0.36f, 0.44f) : W * r.range(0.78f, 0.84f), fy = hill.at(fx) + (below ? 30 : 10) * k;
    // A long white dress: a fitted bodice, a sash at the waist, and a full skirt the wind blows
    // out behind her in soft folds; then arms, head and hat.
    const Color dress = hx(0xF4F4F8), shade = hx(0x8A9CC8), ink = hx(0x3A4260);
    const auto bez = [](Vec2 a, Vec2 b, Vec2 c, Vec2 d, std::vector<Vec2>& out) {
        for (int i = 0; i <= 16; ++i) {
            const float t = i / 16.0f, u = 1 - t;
            out.push_back({u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                           u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y});
        }
    };
    std::vector<Vec2> skirt;
    bez({fx + 6 * k, fy - 96 * k}, {fx + 10 * k, fy - 60 * k}, {fx + 22 * k, fy - 25 * k}, {fx + 26 * k, fy}, skirt);
    for (int i = 1; i <= 20; ++i) {
        const float t = i / 20.0f;
        skirt.push_back({fx + 26 * k - t * 60 * k, fy + (2 + 4 * std::sin(t * kPi * 5)) * k - t * t * 14 * k});
    }
    bez({fx - 34 * k, fy - 12 * k}, {fx - 46 * k, fy - 30 * k}, {fx - 22 * k, fy - 60 * k}, {fx - 7 * k, fy - 96 * k}, skirt);
    cv.fillPolygon(skirt, Shader([=, &s](float x, float y) {
                       const float fold = std::sin((x - fx) * 0.3f / k - (y - fy) * 0.06f / k);
                       const float side = std::clamp((x - fx) / (30 * k), -1.0f, 1.0f);
                       return dress.mix(shade, 0.25f + 0.25f * fold + 0.2f * side) * (0.95f + 0.1f * s.noise().at(x * 0.2f, y * 0.2f));
                   }));
    std::vector<Vec2> hem = skirt;
    hem.push_back(skirt.front());
    cv.strokePath(hem, 1.3f * k, 1.3f * k, ink, 0.6f);
    // Fold lines run down from the waist into the blown hem.
    for (int i = 0; i < 4; ++i) {
        const float x0 = fx + (-4.0f + i * 3.0f) * k, x1 = fx + (-30.0f + i * 16.0f) * k;
        cv.strokePath({{x0, fy - 92 * k}, {(x0 + x1) * 0.5f - 4 * k, fy - 50 * k}, {x1, fy - 4 * k}}, 0.9f * k, 1.2f * k, shade, 0.6f);
    }
    cv.fillPolygon({{fx - 8 * k, fy - 120 * k}, {fx + 8 * k, fy - 120 * k}, {fx + 6 * k, fy - 96 * k}, {fx - 7 * k, fy - 96 * k}},
                   Shader([=](float x, float) { return dress.mix(shade, x > fx ? 0.35f : 0.12f); }));
    cv.fillRect(fx - 8 * k, fy - 100 * k, 15 * k, 5 * k, hx(0x3A6AB0));
    cv.strokePath({{fx - 6 * k, fy - 97 * k}, {fx - 16 * k, fy - 88 * k}, {fx - 26 * k, fy - 84 * k}}, 2.2f * k, 1.2f * k, hx(0x3A6AB0));
    // The free arm holds the skirt down at her side.
    cv.strokePath({{fx - 7 * k, fy - 116 * k}, {fx - 12 * k, fy - 100 * k}, {fx - 14 * k, fy - 84 * k}}, 4 * k, 3 * k, dress * 0.9f);
    cv.fillCircle(fx - 14 * k, fy - 83 * k, 2.5f * k, hx(0xF0C8A8));
    cv.fillRect(fx - 3 * k, fy - 126 * k, 5 * k, 6 * k, hx(0xE8B898));
    // Hair falls behind the head; she looks out over the meadow with a face of her own.
    cv.fillEllipse(fx - 5 * k, fy - 130 * k, 10 * k, 13 * k, 0.2f, hx(0x6A4028));
    cv.fillEllipse(fx - 1 * k, fy - 133 * k, 9 * k, 11 * k, 0, hx(0xF0C8A8));
    cv.fillCircle(fx + 3 * k, fy - 135 * k, 1.3f * k, hx(0x2A1E1A));
    cv.fillCircle(fx + 4 * k, fy - 129 * k, 2.0f * k, hx(0xE8A090), 0.7f);
    cv.strokeLine({fx + 1 * k, fy - 126.5f * k}, {fx + 5 * k, fy - 126.5f * k}, 1.0f * k, hx(0xA85A4A));
    cv.fillEllipse(fx - 1 * k, fy - 142 * k, 18 * k, 4 * k, -0.1f, hx(0xF4E8C8));
    cv.fillEllipse(fx - 1 * k, fy - 146 * k, 8 * k, 6 * k, 0, hx(0xF4E8C8));
    // The hat's ribbon streams from its crown in the wind.
    cv.fillRect(fx - 8 * k, fy - 146 * k, 15 * k, 2.5f * k, hx(0x3A6AB0));
    cv.strokePath({{fx - 8 * k, fy - 145 * k}, {fx - 20 * k, fy - 141 * k}, {fx - 32 * k, fy - 146 * k}}, 2.5f * k, 1 * k, hx(0x3A6AB0));
    cv.strokeLine({fx + 6 * k, fy - 110 * k}, {fx + 22 * k, fy - 130 * k}, 4 * k, dress * 0.85f);
    const Vec2 hand{fx + 22 * k, fy - 132 * k};
    cv.fillCircle(hand.x, hand.y, 2.5f * k, hx(0xF0C8A8));
    // The parasol is a dome over her head; its shaft runs from her hand to the dome's crown.
    const float tilt = -0.35f;
    const Vec2 centre{hand.x - 26 * k, hand.y - 44 * k};
    auto turn = [&](float dx, float dy) { return Vec2{centre.x + dx * std::cos(tilt) - dy * std::sin(tilt), centre.y + dx * std::sin(tilt) + dy * std::cos(tilt)}; };
    std::vector<Vec2> canopy;
    for (int i = 0; i <= 24; ++i) {
        const float a = kPi * (1.0f + i / 24.0f);
        canopy.push_back(turn(std::cos(a) * 62 * k, std::sin(a) * 30 * k));
    }
    for (int i = 24; i >= 0; --i) {
        const float u = i / 24.0f;
        canopy.push_back(turn((u * 2 - 1) * 62 * k, 6 * k * std::fabs(std::sin(u * kPi * 6))));
    }
    const Vec2 crown = turn(0, -30 * k);
    cv.strokeLine(hand, turn(0, 4 * k), 2 * k, hx(0x5A4030));
    cv.fillPolygon(canopy, Shader([=](float x, float y) {
        const float dx = (x - centre.x) * std::cos(tilt) + (y - centre.y) * std::sin(tilt);
        const float rib = std::cos(dx / (62 * k) * kPi * 3);
        return hx(0x4A8A5A).mix(hx(0x2A5A3A), 0.3f + 0.2f * rib + 0.3f * dx / (62 * k));
    }));
    std::vector<Vec2> rim(canopy.begin() + 25, canopy.end());
    cv.strokePath(rim, 1.2f * k, 1.2f * k, hx(0x1E3A28), 0.8f);
    cv.strokeLine(crown, turn(0, -36 * k), 2 * k, hx(0x5A4030));
    // A child further down the hill, in the tall picture; the wide one shows her alone.
    if (!below) {
        s.finish(0.06f, 0.2f);
        return;
    }
    const float cx = fx + W * (below ? 0.34f : 0.16f), cy = hill.at(cx) + (below ? 34 : 16) * k;
    // A smock with a collar over short legs, one hand raised to hold the straw hat on.
    for (float lx : {-3.5f, 3.5f}) cv.strokeLine({cx + lx * k, cy - 14 * k}, {cx + lx * 1.2f * k, cy}, 2.6f * k, hx(0xE8C8B0));
    const std::vector<Vec2> smock = {{cx - 5 * k, cy - 44 * k}, {cx + 5 * k, cy - 44 * k}, {cx + 7 * k, cy - 30 * k}, {cx + 13 * k, cy - 13 * k},
                                     {cx + 4 * k, cy - 11 * k}, {cx - 5 * k, cy - 12 * k}, {cx - 14 * k, cy - 15 * k}, {cx - 7 * k, cy - 30 * k}};
    cv.fillPolygon(smock, Shader([=](float x, float) { return hx(0xF2E8DA).mix(hx(0xB8B0C8), x > cx ? 0.3f : 0.05f); }));
    std::vector<Vec2> edge = smock;
    edge.push_back(smock.front());
    cv.strokePath(edge, 0.9f * k, 0.9f * k, ink, 0.6f);
    cv.fillPolygon({{cx - 5 * k, cy - 44 * k}, {cx, cy - 39 * k}, {cx + 5 * k, cy - 44 * k}}, hx(0xE8606A));
    cv.strokePath({{cx - 5 * k, cy - 41 * k}, {cx - 9 * k, cy - 32 * k}, {cx - 10 * k, cy - 26 * k}}, 2.4f * k, 2.0f * k, hx(0xF2E8DA));
    cv.strokePath({{cx + 5 * k, cy - 41 * k}, {cx + 9 * k, cy - 48 * k}, {cx + 6 * k, cy - 55 * k}}, 2.4f * k, 2.0f * k, hx(0xF2E8DA));
    cv.fillCircle(cx - 1 * k, cy - 50 * k, 6.5f * k, hx(0x8A5A30));
    cv.fillCircle(cx, cy - 50 * k, 6 * k, hx(0xF0C8A8));
    cv.fillCircle(cx + 2 * k, cy - 51 * k, 0.9f * k, hx(0x2A1E1A));
    cv.fillEllipse(cx, cy - 55 * k, 10 * k, 3 * k, 0, hx(0xE8D8A0));
    s.finish(0.06f, 0.2f);
}

namespace {

// The kite seen from right under it: a towering afternoon sky over the dunes by the sea, the
// line running down to a child on the top of a dune far below.
void seasideKite(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    const float k = std::min(W, H) / 400.0f;
    s.sky({{0, hx(0x2A5FB8)}, {0.45f, hx(0x7FB4E6)}, {0.8f, hx(0xF2D6BC)}}, {W * 0.25f, H * 0.7f}, hx(0xFFE6B0), W * 0.6f, 0.55f);
    // Heaped clouds at every height, the kite's tail playing in front of them.
    s.cloudBand(H * 0.08f, H * 0.3f, 3, hx(0xFFFFFF), hx(0xA8B8D8), 0.95f);
    s.cloudBand(H * 0.32f, H * 0.55f, 4, hx(0xFFF8F0), hx(0xC8B8C8), 0.9f);
    s.cloudBand(H * 0.6f, H * 0.76f, 6, hx(0xFFF0E0), hx(0xD8B8B0), 0.8f);
    s.gulls(7, H * 0.3f, H * 0.72f, hx(0x4A5068));
    const float seaY = H * 0.8f;
    cv.fillRect(0, seaY, W, H * 0.08f, Shader([&](float x, float y) {
        return hx(0x3A8AA8).mix(hx(0x7AC0C8), (y - seaY) / (H * 0.08f)) * (0.92f + 0.12f * s.noise().at(x * 0.05f, y * 0.4f));
    }));
    s.waves(seaY + 2, seaY + H * 0.07f, hx(0xF4FAFF), 0.5f);
    s.sailboat({W * r.range(0.6f, 0.85f), seaY + H * 0.025f}, W * 0.05f, hx(0xE8E4DC), hx(0xE84A3A));
    // Dunes rise from the beach, one side higher, with tufts of marram grass.
    const bool rightHigh = r.chance(0.5f);
    const Profile dune = [&] {
        Profile p;
        for (int x = 0; x < static_cast<int>(W); ++x) {
            const float u = rightHigh ? x / W : 1.0f - x / W;
            p.y.push_back(H * (0.9f - 0.06f * u * u) + H * 0.012f * s.noise().fbm(x * 0.015f, 7.0f, 3));
        }
        return p;
    }();
    cv.fillBelow([&](float x) { return dune.at(x); }, Shader([&](float x, float y) {
        const float ripple = 0.5f + 0.5f * std::sin(y * 0.5f + s.noise().fbm(x * 0.01f, y * 0.02f, 2) * 6.0f);
        return hx(0xF0D8A8).mix(hx(0xC89A68), std::clamp((y - H * 0.84f) / (H * 0.16f), 0.0f, 1.0f)) * (0.92f + 0.08f * ripple);
    }));
    for (int i = 0; i < 70; ++i) {
        const float x = r.range(0, W), y = dune.at(x) + r.range(2.0f, H * 0.09f);
        for (int b = 0; b < 5; ++b) {
            const float a = -kPi * (0.3f + 0.4f * b / 4.0f) + r.range(-0.1f, 0.1f), len = r.range(8, 18) * k;
            cv.strokeLine({x, y}, {x + std::cos(a) * len, y + std::sin(a) * len}, 1.3f, hx(0x7A9A4A).mix(hx(0xC8C87A), r.uniform()));
        }
    }
    // The child, small on the high end of the dunes, holding the line.
    const float px = rightHigh ? W * 0.8f : W * 0.2f, py = dune.at(px) + 6 * k;
    cv.fillRect(px - 4 * k, py - 22 * k, 8 * k, 12 * k, hx(0xF2C230));
    cv.strokeLine({px - 2 * k, py - 10 * k}, {px - 3 * k, py}, 2.5f * k, hx(0x2A3A6A));
    cv.strokeLine({px + 2 * k, py - 10 * k}, {px + 4 * k, py}, 2.5f * k, hx(0x2A3A6A));
    cv.fillCircle(px, py - 26 * k, 4.5f * k, hx(0xF0C8A8));
    cv.fillEllipse(px, py - 29 * k, 5 * k, 3 * k, 0, hx(0x2A1A10));
    const Vec2 hand{px + (rightHigh ? -6 : 6) * k, py - 22 * k};
    cv.strokeLine({px, py - 18 * k}, hand, 2 * k, hx(0xF2C230));
    // The kite itself, large and near, a six-sided one of red and white panels.
    const Vec2 kite{rightHigh ? W * r.range(0.25f, 0.4f) : W * r.range(0.6f, 0.75f), H * r.range(0.14f, 0.22f)};
    std::vector<Vec2> line;
    for (int i = 0; i <= 40; ++i) {
        const float t = i / 40.0f;
        line.push_back({hand.x + (kite.x - hand.x) * t + std::sin(t * kPi) * 40 * k, hand.y + (kite.y + 60 * k - hand.y) * t});
    }
    cv.strokePath(line, 1.2f, 1.0f, hx(0xF8F8F8), 0.9f);
    const float ks = 62 * k, tilt = rightHigh ? 0.25f : -0.25f;
    std::vector<Vec2> corners;
    for (int i = 0; i < 6; ++i) {
        const float a = tilt + i * kPi / 3 - kPi / 2;
        const float rr = i == 0 ? ks * 1.1f : i == 3 ? ks * 1.3f : ks;
        corners.push_back({kite.x + std::cos(a) * rr * 0.8f, kite.y + 40 * k + std::sin(a) * rr});
    }
    const Vec2 mid{kite.x, kite.y + 40 * k};
    const Color panels[] = {hx(0xE8402A), hx(0xF8F4EC), hx(0x2A6AD0), hx(0xE8402A), hx(0xF8F4EC), hx(0xF2C230)};
    for (int q = 0; q < 6; ++q) cv.fillPolygon({mid, corners[q], corners[(q + 1) % 6]}, panels[q]);
    for (int q = 0; q < 6; ++q) {
        cv.strokeLine(mid, corners[q], 1.6f, hx(0x4A3A2A));
        cv.strokeLine(corners[q], corners[(q + 1) % 6], 1.2f, hx(0x4A3A2A));
    }
    // A long tail of bows that curls down across the clouds.
    std::vector<Vec2> tail;
    const Vec2 foot = corners[3];
    for (int i = 0; i <= 60; ++i) {
        const float t = i / 60.0f;
        tail.push_back({foot.x + std::sin(t * 9.0f) * 26 * k * (0.3f + t) + (rightHigh ? 1 : -1) * t * W * 0.25f, foot.y + t * H * 0.42f});
    }
    cv.strokePath(tail, 1.8f, 1.0f, hx(0x4A3A2A));
    for (int i = 3; i < 60; i += 5) cv.fillEllipse(tail[i].x, tail[i].y, 8 * k, 3.5f * k, 0.6f * (i % 2 ? 1 : -1), panels[(i / 5) % 6]);
    dabs(s, static_cast<int>(W * H / 25), 3.0f);
    s.finish(0.05f, 0.2f);
}

}  // namespace

void FigurePainter::kiteFlyer(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    if (s.portrait()) {
        seasideKite(s);
        return;
    }
    s.sky({{0, hx(0x3A80D8)}, {0.6f, hx(0xB8DCF4)}}, {W * 0.8f, H * 0.15f}, hx(0xFFF8E0), W * 0.5f, 0.5f);
    s.cloudBand(H * 0.05f, H * 0.45f, 6, hx(0xFFFFFF), hx(0xB0C4DE), 0.9f);
    const Profile far = s.hillProfile(H * 0.7f, H * 0.08f, 3.0f / W);
    s.ground(far, hx(0x8AB06A), hx(0x6A9A4A), 0.2f);
    s.forest(far, W / 25, H * 0.03f, H * 0.07f, hx(0x3A6A3A), hx(0x8ABE5A), 0.3f);
    const Profile near = s.hillProfile(H * 0.82f, H * 0.06f, 2.0f / W);
    s.ground(near, hx(0x9AC85A), hx(0x5A8A2A), 0.35f);
    s.grass(H * 0.78f, H + 6, static_cast<int>(W * 4), hx(0x4A7A2A), hx(0xD8EA8A));
    s.flowers(H * 0.8f, H, static_cast<int>(W * 0.3f), {hx(0xFFFFFF), hx(0xF4D23A), hx(0xE8607A)});
    s.meadowDetails(H * 0.8f, H, static_cast<int>(W * 0.05f));
    const float k = std::min(W, H) / 400.0f;
    const float px = W * r.range(0.2f, 0.4f), py = near.at(px) + 20 * k;
    cv.fillRect(px - 7 * k, py - 40 * k, 14 * k, 22 * k, hx(0xE84A3A));
    cv.strokeLine({px - 4 * k, py - 18 * k}, {px - 6 * k, py}, 4 * k, hx(0x2A3A6A));
    cv.strokeLine({px + 4 * k, py - 18 * k}, {px + 7 * k, py}, 4 * k, hx(0x2A3A6A));
    cv.fillCircle(px, py - 48 * k, 8 * k, hx(0xF0C8A8));
    cv.fillEllipse(px, py - 53 * k, 9 * k, 5 * k, 0, hx(0x4A2A1A));
    const Vec2 hand{px + 10 * k, py - 48 * k};
    cv.strokeLine({px + 5 * k, py - 36 * k}, hand, 3 * k, hx(0xE84A3A));
    const Vec2 kite{W * r.range(0.6f, 0.85f), H * r.range(0.12f, 0.3f)};
    std::vector<Vec2> line;
    for (int i = 0; i <= 30; ++i) {
        const float t = i / 30.0f;
        line.push_back({hand.x + (kite.x - hand.x) * t, hand.y + (kite.y - hand.y) * t + std::sin(t * kPi) * 30 * k});
    }
    cv.strokePath(line, 1.0f, 1.0f, hx(0xF8F8F8), 0.9f);
    const float ks = 40 * k;
    const Color kc[] = {hx(0xF2C230), hx(0xE8402A), hx(0x2A6AD0), hx(0x3AB06A)};
    const Vec2 pts[] = {{kite.x, kite.y - ks}, {kite.x + ks * 0.7f, kite.y}, {kite.x, kite.y + ks * 1.3f}, {kite.x - ks * 0.7f, kite.y}};
    for (int q = 0; q < 4; ++q) cv.fillPolygon({kite, pts[q], pts[(q + 1) % 4]}, kc[q]);
    cv.strokeLine(pts[0], pts[2], 1.5f, hx(0x4A3A2A));
    cv.strokeLine(pts[1], pts[3], 1.5f, hx(0x4A3A2A));
    std::vector<Vec2> tail;
    for (int i = 0; i <= 20; ++i) tail.push_back({pts[2].x + std::sin(i * 0.6f) * 10 * k, pts[2].y + i * 5 * k});
    cv.strokePath(tail, 1.5f, 1.0f, hx(0x4A3A2A));
    for (int i = 2; i < 20; i += 4) cv.fillEllipse(tail[i].x, tail[i].y, 6 * k, 3 * k, 0.5f, kc[(i / 4) % 4]);
    dabs(s, static_cast<int>(W * H / 25), 3.0f);
    s.finish(0.05f, 0.2f);
}

}  // namespace Picgen
