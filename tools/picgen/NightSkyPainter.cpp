/*
 * Composes night pictures on a Scenery supplied by the caller, choosing the composition from a
 * style name. The scenes work from back to front: sky and stars, then land and water, then
 * foreground details, with s.finish as the last drawing step. Later shapes cover earlier ones and
 * some shaders read back painted pixels, so the order of calls is part of the picture. Sizes are
 * mostly fractions of the canvas width and height, with y growing downward. Layout choices come
 * from the Scenery's random generator, so adding or moving a draw shifts the values that later
 * steps receive.
 */
#include "NightSkyPainter.h"

#include <algorithm>
#include <cmath>

namespace Picgen {

namespace {

// Walks the ridge from left to right in random steps of 8 to 30 pixels and leaves about a third of
// the stops empty, which breaks the row into clumps and gaps. The steps are in pixels, not
// fractions of the width, so a wider canvas gets more trees rather than wider gaps.
void silhouetteTrees(Scenery& s, const Profile& ground, Color c, float minH, float maxH) {
    Rng& r = s.rng();
    for (float x = 0; x < s.w(); x += r.range(8.0f, 30.0f)) {
        if (r.chance(0.35f)) continue;
        // The foot goes 3 pixels below the ridge line, so no sky shows under the trunk where the
        // ground slopes.
        s.pine({x, ground.at(x) + 3}, r.range(minH, maxH), c, c * 1.3f);
    }
}

// A campfire seen from across the water: crossed logs, tongues of flame and a few sparks.
void campfire(Scenery& s, Vec2 base, float size) {
    Canvas& cv = s.canvas();
    Rng& r = s.rng();
    // The glow goes down first so that the logs and flames stay crisp on top of it.
    cv.fillCircle(base.x, base.y - size * 0.6f, size * 2.6f, hx(0xFF8A30), 0.22f, size * 2.2f);
    cv.strokeLine({base.x - size, base.y}, {base.x + size * 0.9f, base.y - size * 0.35f}, size * 0.28f, hx(0x4A2A1A));
    cv.strokeLine({base.x + size, base.y}, {base.x - size * 0.9f, base.y - size * 0.35f}, size * 0.28f, hx(0x3A2214));
    // Three tongues stand side by side with the middle one tallest. At size 8 they are centred
    // 3.04 pixels apart and rise 8.8, 12.8 and 8.8 pixels.
    for (int i = 0; i < 3; ++i) {
        const float dx = (i - 1) * size * 0.38f, h = size * (i == 1 ? 1.6f : 1.1f), w = size * (i == 1 ? 0.42f : 0.3f);
        std::vector<Vec2> flame;
        // Angles from 0 to pi trace the lower half of an ellipse from right to left, because a
        // positive sine points down here. The tip added after the loop closes this round bottom
        // into a teardrop, and the outer two tips lean away from the middle.
        for (int k = 0; k <= 16; ++k) {
            const float a = kPi * k / 16.0f;
            flame.push_back({base.x + dx + std::cos(a) * w, base.y - size * 0.2f + std::sin(a) * w * 0.6f});
        }
        flame.push_back({base.x + dx + (i - 1) * size * 0.15f, base.y - size * 0.2f - h});
        cv.fillPolygon(flame, hx(0xFF7A20));
        // Shrinks the same outline about the flame's base to half its width and 0.6 of its height,
        // then reuses it as the yellow core. This overwrites the points, so the orange flame has
        // to be filled before it.
        for (Vec2& p : flame) p = {base.x + dx + (p.x - base.x - dx) * 0.5f, base.y - size * 0.2f + (p.y - base.y + size * 0.2f) * 0.6f};
        cv.fillPolygon(flame, hx(0xFFE070));
    }
    // Sparks start at 1.8 sizes above the base, which is exactly where the middle flame's tip ends
    // (0.2 + 1.6), and reach up to 3.5 sizes.
    for (int i = 0; i < 6; ++i)
        cv.fillCircle(base.x + r.range(-1.0f, 1.0f) * size, base.y - size * r.range(1.8f, 3.5f), 0.9f, hx(0xFFD080), r.range(0.5f, 0.9f));
}

}  // namespace

// These names must match the strings compared in paint exactly; a new scene needs an entry in both
// places.
std::vector<std::string> NightSkyPainter::styles() {
    return {"milky_way", "aurora", "moonrise", "meteor_shower", "starry_swirls"};
}

// Matching is exact and case-sensitive. An unknown style returns false before anything is drawn or
// any random number is taken, so the Scenery is left as it was.
bool NightSkyPainter::paint(const std::string& style, Scenery& s) {
    if (style == "milky_way") milkyWay(s);
    else if (style == "aurora") aurora(s);
    else if (style == "moonrise") moonrise(s);
    else if (style == "meteor_shower") meteorShower(s);
    else if (style == "starry_swirls") starrySwirls(s);
    else return false;
    return true;
}

void NightSkyPainter::milkyWay(Scenery& s) {
    // The tall format is a separate composition that runs through to its own finish, so control
    // must not fall through into the wide scene.
    if (s.portrait()) {
        starRiver(s);
        return;
    }
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // A deep blue night with the last green of dusk along the hills.
    s.sky({{0, hx(0x020A1E)}, {0.5f, hx(0x0E2044)}, {0.8f, hx(0x1E4A5A)}}, {W * 0.5f, H * 0.85f}, hx(0x6AB0A0), W * 0.6f, 0.35f);
    s.stars(1400, H * 0.85f, 0.9f);
    const bool rising = r.chance(0.5f);
    // The upper end lies above the top edge, so the band runs out of the picture instead of
    // stopping in the sky.
    s.milkyWay({rising ? W * 0.1f : W * 0.9f, H * 0.95f}, {rising ? W * 0.85f : W * 0.15f, -H * 0.1f}, W * 0.09f, hx(0x9AA8FF));
    const float lake = H * (s.portrait() ? 0.78f : 0.8f);
    const Profile hills = s.ridgeProfile(lake, H * 0.12f, 3.5f / W, 0.4f);
    s.canvas().fillBelow([&](float x) { return hills.at(x); }, Shader([&](float x, float y) {
        return hx(0x0A0C16).mix(hx(0x1E2238), 0.5f + 0.5f * s.noise().fbm(x * 0.04f, y * 0.04f, 3));
    }), 1.0f, lake + 1);
    silhouetteTrees(s, hills, hx(0x06080E), H * 0.03f, H * 0.09f);
    // A tent glowing on the ridge gives the eye somewhere to rest.
    const float tx = W * r.range(0.2f, 0.8f), ty = hills.at(tx) + 4;
    // Glow, canvas and dark doorway are painted in that order, each smaller than the last and
    // covering part of it.
    s.canvas().fillCircle(tx, ty - 8, 30, hx(0xFFB060), 0.25f, 26);
    s.canvas().fillPolygon({{tx - 14, ty}, {tx, ty - 18}, {tx + 14, ty}}, hx(0xFFC070));
    s.canvas().fillPolygon({{tx - 3, ty}, {tx, ty - 10}, {tx + 3, ty}}, hx(0x6A3A1A));
    // Comes after the hills, trees and tent, and before the light paths, fires and islet, which
    // are laid over the finished water.
    s.reflect(lake + 1, hx(0x0A0E22), 0.3f, 1.2f, 1.4f);
    s.glitter(tx, lake + 2, H, hx(0xFFC070), W * 0.02f);
    // Other campers' fires along the shore lay their own paths on the water, so no stretch of
    // the lake is bare.
    for (int i = 0; i < 3; ++i) {
        // Each fire gets its own third of the middle 80 percent of the shore. The ranges are 0.153
        // to 0.313, 0.42 to 0.58 and 0.687 to 0.847 of the width, so two fires can never crowd
        // each other.
        const float fx = W * (0.1f + 0.8f * (i + r.range(0.2f, 0.8f)) / 3);
        // A fire too close to the tent is dropped, not moved, so the shore may show fewer than
        // three. This keeps its light path apart from the tent's.
        if (std::fabs(fx - tx) < W * 0.08f) continue;
        campfire(s, {fx, lake - 1}, 8.0f);
        s.glitter(fx, lake + 2, H, hx(0xFF9A40), W * 0.01f);
    }
    // The islet goes on the other half of the lake from the tent: a tent at 0.3 of the width puts
    // it between 0.6 and 0.85.
    s.islet({tx < W * 0.5f ? W * r.range(0.6f, 0.85f) : W * r.range(0.15f, 0.4f), lake + (H - lake) * r.range(0.25f, 0.4f)}, W * 0.16f, hx(0x0A0C16), hx(0x06080E), hx(0x1E2238), 0.4f);
    for (int i = 0; i < 5; ++i)
        s.rock({W * r.range(0, 1), H * r.range(0.92f, 1.0f)}, W * r.range(0.03f, 0.07f), hx(0x22263A));
    // The stroke count follows the canvas area, so the texture keeps its density at any size: 1200
    // by 800 pixels gives 16000 strokes.
    s.brushStrokes(static_cast<int>(W * H / 60), 7.0f, 2.0f, 0.2f);
    s.finish(0.045f, 0.3f);
}

// A violet night over folded hills: the Milky Way stands up behind them and its light runs
// down a river that winds toward us, a tent glowing on the ridge above the water.
void NightSkyPainter::starRiver(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    // The row of the horizon; the hills, meadow shading, tree sizes and river reflection below are
    // all measured from it.
    const float hy = H * 0.58f;
    s.sky({{0, hx(0x07041A)}, {0.35f, hx(0x1E1444)}, {0.58f, hx(0x6A3A6A)}}, {W * 0.5f, hy}, hx(0xE08A8A), W * 0.5f, 0.4f);
    s.stars(1100, hy, 0.9f);
    const bool leftTop = r.chance(0.5f);
    // The band starts a little below the horizon so that the hills painted next hide its foot and
    // it seems to rise from behind them.
    s.milkyWay({W * 0.5f, hy + H * 0.05f}, {leftTop ? W * 0.1f : W * 0.9f, -H * 0.05f}, W * 0.14f, hx(0xB09AF0));
    const Profile far = s.ridgeProfile(hy, H * 0.08f, 3.0f / W, 0.5f);
    cv.fillBelow([&](float x) { return far.at(x); }, Shader([&](float x, float y) {
        return hx(0x2A1E40).mix(hx(0x3A2A52), 0.5f + 0.5f * s.noise().fbm(x * 0.02f, y * 0.03f, 3));
    }));
    const Profile near = s.hillProfile(hy + H * 0.04f, H * 0.06f, 4.0f / W);
    // Meadows in starlight, their swells and hollows catching the violet of the sky.
    cv.fillBelow([&](float x) { return near.at(x); }, Shader([&](float x, float y) {
        const float swell = 0.5f + 0.5f * s.noise().fbm(x * 0.008f + 3.0f, y * 0.012f, 3);
        // The lighter tone is weighted by 0.4 at the horizon and by 1.0 at the bottom edge, so
        // swells and hollows stand out more strongly toward the viewer.
        return hx(0x100A1C).mix(hx(0x3E2C5A), swell * (0.4f + 0.6f * (y - hy) / (H - hy))) * (0.9f + 0.2f * s.noise().at(x * 0.05f, y * 0.05f));
    }));
    silhouetteTrees(s, near, hx(0x08060E), H * 0.02f, H * 0.06f);
    s.grass(hy + H * 0.12f, H + 6, static_cast<int>(W * 3), hx(0x0A0812), hx(0x6A5A8A));
    for (int i = 0; i < 5; ++i) {
        // Two trees keep to the left 22 percent, two to the right 22 percent and one may stand
        // anywhere, which leaves the middle mostly open for the river.
        const float x = W * (i < 2 ? r.range(0.0f, 0.22f) : i < 4 ? r.range(0.78f, 1.0f) : r.range(0.0f, 1.0f));
        const float y = r.range(hy + H * 0.1f, H * 0.95f);
        // Height grows with nearness: a pine at 0.1H below the horizon is about 0.089H tall, and
        // one at 0.95H about 0.166H.
        s.pine({x, y}, H * (0.06f + 0.12f * (y - hy) / (H - hy)), hx(0x0A0814), hx(0x2A2040));
    }
    // The river: narrow where it leaves the hills, wide at our feet, mirroring the sky above.
    const float x0 = W * r.range(0.45f, 0.55f), top = near.at(x0) + 4;
    // The two banks are filled in step, so the same index on either side means the same row. The
    // reeds and stones below rely on this.
    std::vector<Vec2> left, right;
    for (int i = 0; i <= 50; ++i) {
        // The factor 1.02 carries the last points past the bottom edge, so the river leaves the
        // frame without a gap.
        const float t = i / 50.0f, y = top + (H - top) * t * 1.02f;
        // The bend is multiplied by t, so it starts at nothing where the river leaves the hills
        // and swings wider as it comes nearer.
        const float x = x0 + std::sin(t * 5.5f + 0.4f) * W * 0.22f * t;
        // Squaring t keeps the river thin for a long way before it opens out: the half-width is
        // 0.01W at the top, 0.085W halfway and 0.31W at the end.
        const float half = W * (0.01f + 0.3f * t * t);
        left.push_back({x - half, y});
        right.push_back({x + half, y});
    }
    std::vector<Vec2> river(left.begin(), left.end());
    // The right bank is added in reverse so the outline goes down one side and back up the other;
    // in forward order the polygon would cross itself.
    river.insert(river.end(), right.rbegin(), right.rend());
    cv.fillPolygon(river, Shader([&](float x, float y) {
        const float d = (y - top) / (H - top);
        // Each river pixel looks up a row mirrored about the horizon and squeezed to 0.7. With H =
        // 1000 the horizon is row 580, and row 1000 reads row 286. The sine shifts the column by
        // up to 3 pixels to ripple the image. The sample comes from the canvas as it stands, so
        // only what is painted before the river can appear in it.
        const float mx = x + 3.0f * std::sin(y * 0.25f), my = std::max(0.0f, hy - (y - hy) * 0.7f);
        return cv.sample(mx, my) * (0.75f - 0.15f * d) + hx(0x1A1440) * 0.2f;
    }));
    // Banks of reeds and stones along the water.
    for (int i = 0; i < 90; ++i) {
        const int side = i % 2;
        // Each bank holds 51 points, so even an index of 50 is valid. Starting at 5 keeps reeds
        // off the narrow head of the river, and their length and thickness grow with k to match
        // the perspective.
        const int k = static_cast<int>(r.range(5, 50));
        const Vec2 p = side ? right[k] : left[k];
        const float len = H * (0.01f + 0.04f * k / 50.0f) * r.range(0.6f, 1.2f);
        cv.strokeLine(p, {p.x + r.range(-0.3f, 0.3f) * len, p.y - len}, 1.0f + 1.5f * k / 50.0f, hx(0x0A0812));
    }
    for (int i = 0; i < 10; ++i) {
        const int k = static_cast<int>(r.range(10, 50));
        const Vec2 p = i % 2 ? right[k] : left[k];
        s.rock({p.x, p.y}, W * (0.01f + 0.04f * k / 50.0f), hx(0x221A30));
    }
    // The tent on the ridge on the far side of the Milky Way, and its light on the water.
    const float tx = leftTop ? W * r.range(0.65f, 0.85f) : W * r.range(0.15f, 0.35f), ty = near.at(tx) + 4;
    cv.fillCircle(tx, ty - 8, 34, hx(0xFFB060), 0.25f, 30);
    cv.fillPolygon({{tx - 16, ty}, {tx, ty - 20}, {tx + 16, ty}}, hx(0xFFC070));
    cv.fillPolygon({{tx - 3, ty}, {tx, ty - 11}, {tx + 3, ty}}, hx(0x6A3A1A));
    // The fire burns 26 pixels from the tent, on the side facing the middle of the picture.
    campfire(s, {tx + (leftTop ? -26.0f : 26.0f), ty - 1}, 5.0f);
    // Fireflies are a small bright dot with a wide faint halo. They come after the river and
    // banks, so they float over both.
    for (int i = 0; i < 70; ++i) {
        const float x = r.range(0, W), y = r.range(hy + H * 0.08f, H);
        cv.fillCircle(x, y, 1.5f, hx(0xE8FF9A), 0.9f);
        cv.fillCircle(x, y, 8.0f, hx(0xC8FF7A), 0.25f, 7.0f);
    }
    s.brushStrokes(static_cast<int>(W * H / 60), 7.0f, 2.0f, 0.2f);
    s.finish(0.045f, 0.3f);
}

void NightSkyPainter::aurora(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // Far north the lights burn green; the tall picture shows a rarer night of red and violet.
    const bool red = s.portrait();
    // For the tall picture this trades the red and green channels and lifts the weaker ones: {0.2,
    // 0.9, 0.6} becomes {0.855, 0.27, 0.64}. Inputs between 0 and 1 stay in that range. Only the
    // aurora curtains pass through it; the sky, waves and glitter keep their own colours in both
    // formats.
    const auto tint = [red](Color c) { return red ? Color{c.g * 0.95f, c.r * 0.6f + 0.15f, c.b * 0.9f + 0.1f} : c; };
    // A still lake under the peaks, or open snow with a lit hut where the lights arch overhead.
    const bool snow = r.chance(0.5f);
    if (snow) {
        const float land = H * 0.74f;
        s.sky({{0, hx(0x040A1E)}, {0.5f, hx(0x0E2240)}, {0.74f, hx(0x2A4A6A)}}, {W * 0.5f, land}, hx(0x4AAA8A), W * 0.6f, 0.35f);
        s.stars(900, land, 0.9f);
        s.aurora(H * 0.5f, H * 0.4f, tint(hx(0x3AF0A0)), tint(hx(0x6A5AE0)));
        s.aurora(H * 0.22f, H * 0.18f, tint(hx(0x9AF890)), tint(hx(0xF06AB0)));
        const Profile hills = s.hillProfile(land, H * 0.05f, 2.5f / W);
        s.canvas().fillBelow([&](float x) { return hills.at(x); }, Shader([&](float x, float y) {
            // Snow lit green by the sky, with wind-drift ridges running across it.
            const float drift = 0.5f + 0.5f * std::sin(y * 0.09f + s.noise().fbm(x * 0.006f, y * 0.01f, 3) * 14.0f);
            // Hills can rise above the land row, where the difference is negative, so the clamp
            // holds the colour blend at its starting value there.
            const float t = std::clamp((y - land) / (H - land), 0.0f, 1.0f);
            return hx(0x9ADCC8).mix(hx(0x3A5A80), t * 0.5f + 0.3f * s.noise().fbm(x * 0.004f + 5.0f, y * 0.006f, 3)) * (0.8f + 0.2f * drift);
        }));
        // The hut stands 0.06H below the hill line, so it sits on the snow in front of the crest
        // and not on the skyline.
        const float hutX = W * r.range(0.2f, 0.8f), hutY = hills.at(hutX) + H * 0.06f;
        s.house({hutX, hutY}, W * 0.09f, H * 0.06f, hx(0x4A3A3A), hx(0xD8E8F0), true);
        s.canvas().fillEllipse(hutX, hutY + H * 0.05f, W * 0.12f, H * 0.02f, 0, hx(0xFFC060), 0.25f, 10.0f);
        for (int i = 0; i < 9; ++i) {
            const float x = W * r.range(0, 1);
            s.pine({x, hills.at(x) + H * r.range(0.0f, 0.03f)}, H * r.range(0.05f, 0.12f), hx(0x0A1420), hx(0x2A4A4A));
        }
        // Prints alternate 6 pixels to either side of the track and grow toward the viewer, from a
        // 3 pixel radius at the door to 6.2 at the last one.
        for (int i = 0; i < 5; ++i) {
            // Footprints lead away from the door.
            const float t = i / 5.0f;
            s.canvas().fillEllipse(hutX + (i % 2 ? 6.0f : -6.0f) + t * W * 0.05f, hutY + H * 0.03f + t * (H - hutY) * 0.8f, 3 + t * 4, 1.5f + t * 2, 0,
                                   hx(0x2A4A6A), 0.7f);
        }
    } else {
        const float lake = H * 0.7f;
        s.sky({{0, hx(0x030618)}, {0.5f, hx(0x0C1A34)}, {0.7f, hx(0x16304A)}}, {W * 0.5f, lake}, hx(0x3A9A8A), W * 0.6f, 0.3f);
        s.stars(900, lake, 0.9f);
        s.milkyWay({-W * 0.1f, H * 0.25f}, {W * 1.1f, -H * 0.05f}, W * 0.06f, hx(0x7A8AC8));
        s.aurora(H * 0.42f, H * 0.32f, tint(hx(0x3AF0A0)), tint(hx(0xB05AE0)));
        s.aurora(H * 0.3f, H * 0.2f, tint(hx(0x5AF8C0)), tint(hx(0x4A8AF0)));
        s.aurora(H * 0.14f, H * 0.12f, tint(hx(0x8AF8A0)), tint(hx(0xE06AC0)));
        const Profile far = s.ridgeProfile(lake, H * 0.16f, 3.0f / W, 0.7f);
        // The smallest y is the highest summit, and the row passed here lies 0.04H beneath it, so
        // it follows whichever ridge was drawn. The profile must not be empty, because the result
        // of min_element is dereferenced.
        s.mountains(far, hx(0x1A2A40), hx(0x0E1828), hx(0x1A3A4A), 0.2f, *std::min_element(far.y.begin(), far.y.end()) + H * 0.04f, 1.0f);
        const Profile shore = s.hillProfile(lake + 2, H * 0.025f, 8.0f / W);
        s.canvas().fillBelow([&](float x) { return shore.at(x); }, hx(0x060A12), 1.0f, lake + 5);
        silhouetteTrees(s, shore, hx(0x050810), H * 0.03f, H * 0.08f);
        // The lake takes the lights at full strength, so its water is as lively as the sky.
        s.reflect(lake + 4, hx(0x0C2A30), 0.1f, 1.5f, 2.2f);
        // Placed after the reflection so that the islet lies on the water instead of being painted
        // over by it.
        s.islet({W * r.range(0.2f, 0.8f), lake + (H - lake) * r.range(0.2f, 0.35f)}, W * r.range(0.15f, 0.25f), hx(0x0A1018), hx(0x060A10), hx(0x1A3A3A), 0.45f);
        s.waves(lake + 6, H, hx(0x6AE8C0), 0.35f);
        // One light path falls in each quarter of the middle 80 percent of the width; the last,
        // for example, lands between 0.74 and 0.86.
        for (int i = 0; i < 4; ++i) s.glitter(W * (0.1f + 0.8f * (i + r.range(0.2f, 0.8f)) / 4), lake + 6, H, i % 2 ? hx(0x7AF0B0) : hx(0xC890F0), W * 0.02f);
        for (int i = 0; i < 7; ++i)
            s.rock({W * r.range(0, 1), H * r.range(0.88f, 1.0f)}, W * r.range(0.03f, 0.06f), hx(0x2A3444));
        s.grass(H * 0.95f, H + 6, static_cast<int>(W * 1.5f), hx(0x060A10), hx(0x2A5A4A));
    }
    s.brushStrokes(static_cast<int>(W * H / 60), 8.0f, 2.0f, 0.2f);
    s.finish(0.045f, 0.3f);
}

void NightSkyPainter::moonrise(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const float hz = H * 0.62f;
    const Vec2 moon{W * r.range(0.35f, 0.65f), hz - H * 0.13f};
    // The tall picture is later in the night: a silver moon, and the pier seen from the side with
    // its lantern near; the wide one has the moon rising amber and the pier running out to it.
    const bool side = s.portrait();
    // One colour serves both the moon and the glow around it in the sky, so the two stay matched.
    const Color moonlight = side ? hx(0xE4ECFF) : hx(0xFFC890);
    if (side) s.sky({{0, hx(0x050A20)}, {0.35f, hx(0x1A2A58)}, {0.62f, hx(0x4A5A8A)}}, moon, moonlight, W * 0.35f, 0.45f);
    else s.sky({{0, hx(0x0A0E2A)}, {0.35f, hx(0x26305E)}, {0.62f, hx(0x8A6A8A)}}, moon, moonlight, W * 0.35f, 0.45f);
    s.stars(500, hz * 0.8f, 0.8f);
    s.stratus(H * 0.2f, hz - H * 0.15f, side ? hx(0x7A88B0) : hx(0x8A80A8), 0.45f);
    s.cloudBand(H * 0.03f, H * 0.35f, side ? 8 : 5, side ? hx(0xB0BCD8) : hx(0xB8A8C8), hx(0x3A3A6A), 0.65f);
    s.moon(moon, W * 0.1f, moonlight);
    // This band is drawn after the moon and crosses its face, while the earlier clouds lie behind
    // it.
    s.stratus(moon.y - H * 0.04f, moon.y + H * 0.04f, side ? hx(0x5A6A8A) : hx(0x6A5A7A), 0.5f);
    s.reflect(hz, hx(0x101430), 0.4f, 3.0f, 1.3f);
    s.islet({moon.x + (r.chance(0.5f) ? -1.0f : 1.0f) * W * r.range(0.2f, 0.32f), hz + 3}, W * 0.2f, hx(0x140E20), hx(0x0E0A18), hx(0x2A2440), 0.5f);
    s.glitter(moon.x, hz + 1, H, side ? hx(0xF0F4FF) : hx(0xFFE6C0), W * 0.07f);
    s.waves(hz + 2, H, side ? hx(0xC0CCE8) : hx(0xB8A8D0), 0.3f);
    if (side) {
        // A jetty on piles runs in from one edge; the lantern hangs from a post at its end.
        const bool fromLeft = r.chance(0.5f);
        const float deck = hz + (H - hz) * 0.5f, end = fromLeft ? W * 0.7f : W * 0.3f;
        // Whichever edge the jetty starts from, x0 stays the smaller value, so the loops below can
        // run left to right. The 10 extra pixels push its cut end out of the frame.
        const float x0 = fromLeft ? -10.0f : end, x1 = fromLeft ? end : W + 10.0f;
        for (float x = x0 + 6; x < x1; x += W * 0.08f) {
            s.canvas().fillRect(x, deck, W * 0.018f, H * 0.09f, hx(0x140E18));
            // A faint strip continues each pile below its foot as its reflection.
            s.canvas().fillRect(x, deck + H * 0.09f, W * 0.018f, H * 0.06f, hx(0x5A6080), 0.3f);
        }
        // The deck's lower edge reaches 0.006H past the row where the piles begin, so it covers
        // their heads and leaves no gap.
        s.canvas().fillRect(x0, deck - H * 0.022f, x1 - x0, H * 0.028f, Shader([&](float x, float y) {
            return hx(0x2A2430) * ((static_cast<int>(x / 14.0f) % 2 ? 0.85f : 1.0f) + 0.1f * s.noise().at(x * 0.2f, y * 0.2f));
        }));
        for (float x = x0 + 10; x < x1; x += W * 0.16f) s.canvas().strokeLine({x, deck - H * 0.022f}, {x, deck - H * 0.06f}, 2.5f, hx(0x140E18));
        s.canvas().strokeLine({x0, deck - H * 0.055f}, {x1, deck - H * 0.055f}, 2.0f, hx(0x140E18));
        // The lamp stands 0.02W in from the jetty's free end on either side. Its y is the top of
        // the lantern, and the body hangs down from there.
        const Vec2 lamp{end + (fromLeft ? -W * 0.02f : W * 0.02f), deck - H * 0.16f};
        // The post runs 0.02H above the lantern's top and is drawn first, so the lantern covers
        // its middle part.
        s.canvas().strokeLine({lamp.x, deck - H * 0.02f}, {lamp.x, lamp.y - H * 0.02f}, 3.5f, hx(0x140E18));
        s.canvas().fillRect(lamp.x - W * 0.02f, lamp.y, W * 0.04f, H * 0.04f, hx(0x140E18));
        s.canvas().fillRect(lamp.x - W * 0.014f, lamp.y + H * 0.005f, W * 0.028f, H * 0.03f, hx(0xFFD880));
        s.canvas().fillCircle(lamp.x, lamp.y + H * 0.02f, W * 0.12f, hx(0xFFC860), 0.3f, W * 0.1f);
        s.canvas().strokeLine({lamp.x, deck + H * 0.01f}, {lamp.x, H}, 5.0f, hx(0xFFD890), 0.18f);
        s.brushStrokes(static_cast<int>(W * H / 50), 8.0f, 2.2f, 0.25f);
        s.finish(0.045f, 0.28f);
        // The side view is complete here; going on would paint the second pier over it.
        return;
    }
    // Pier running out toward the moon.
    const float px = W * r.range(0.1f, 0.3f) + (r.chance(0.5f) ? W * 0.6f : 0.0f);
    const Color wood = hx(0x2A1E22);
    const float pierTop = hz + H * 0.08f;
    // The pier is a trapezoid 0.02W wide at the far end and 0.24W at the bottom edge, which gives
    // it its perspective.
    s.canvas().fillPolygon({{px - W * 0.01f, pierTop}, {px + W * 0.01f, pierTop}, {px + W * 0.12f, H}, {px - W * 0.12f, H}},
                           Shader([&](float x, float y) {
                               const float t = (y - pierTop) / (H - pierTop);
                               // The added 0.1 keeps the divisor above zero at the far end, where
                               // t is 0.
                               const float plank = std::sin(y * 3.0f / (0.1f + t)) > 0.7f ? 0.6f : 1.0f;
                               const float lit = std::clamp(1.0f - std::fabs(x - moon.x) / W, 0.0f, 1.0f);
                               return wood.mix(hx(0x8A6A7A), 0.25f + 0.35f * lit) * plank * (0.9f + 0.2f * s.noise().at(x * 0.3f, y * 0.05f));
                           }));
    for (int i = 0; i < 9; ++i) {
        const float t = i / 8.0f;
        const float y = pierTop + (H - pierTop) * t;
        // These are the same edges as the pier polygon, 0.01W to 0.12W from its centre line, so
        // the posts stay on its sides; change the two together.
        const float half = W * (0.01f + 0.11f * t);
        // Inside this loop side is -1 or 1 and hides the bool of the same name above.
        for (float side : {-1.0f, 1.0f}) {
            s.canvas().strokeLine({px + side * half, y - 4 - 24 * t}, {px + side * half, y + 6 + 30 * t}, 1.5f + 4 * t, hx(0x140E14));
            s.canvas().strokeLine({px + side * half, y + 8 + 30 * t}, {px + side * half, y + 14 + 50 * t}, 1.5f + 4 * t, hx(0x6A5A6A), 0.3f);
        }
    }
    // The rails join the tops of the first and last posts: at t = 1 a post starts at H - 4 - 24,
    // which is the H - 28 used here.
    s.canvas().strokeLine({px - W * 0.01f, pierTop - 4}, {px - W * 0.12f, H - 28}, 2.0f, hx(0x140E14));
    s.canvas().strokeLine({px + W * 0.01f, pierTop - 4}, {px + W * 0.12f, H - 28}, 2.0f, hx(0x140E14));
    s.canvas().fillCircle(px, hz + H * 0.075f, 3, hx(0xFFD890));
    s.canvas().fillCircle(px, hz + H * 0.075f, 18, hx(0xFFD890), 0.3f, 16);
    s.brushStrokes(static_cast<int>(W * H / 50), 8.0f, 2.2f, 0.25f);
    s.finish(0.045f, 0.28f);
}

void NightSkyPainter::meteorShower(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // A lone tree on a purple night, or a teal night over a hillside farm where the meteors
    // fall from the other side of the sky.
    const bool farm = r.chance(0.5f);
    if (farm)
        s.sky({{0, hx(0x02101E)}, {0.5f, hx(0x0A3048)}, {0.72f, hx(0x2A6A72)}}, {W * 0.3f, H * 0.72f}, hx(0x8AD0B0), W * 0.5f, 0.35f);
    else
        s.sky({{0, hx(0x060820)}, {0.55f, hx(0x1E1E4A)}, {0.78f, hx(0x5A3A6A)}}, {W * 0.5f, H * 0.8f}, hx(0xD07A8A), W * 0.5f, 0.4f);
    s.stars(1100, H * 0.8f, 0.9f);
    if (!farm) s.milkyWay({-W * 0.1f, H * 0.3f}, {W * 1.1f, H * 0.1f}, W * 0.07f, hx(0x8A7AE0));
    const Vec2 radiant{W * (farm ? r.range(0.05f, 0.3f) : r.range(0.6f, 0.9f)), H * r.range(0.02f, 0.1f)};
    const int count = (farm ? 40 : 16) + r.below(8);
    if (farm) {
        // A thin crescent low in the east, and a few bright planets.
        const Vec2 m{radiant.x < W * 0.5f ? W * r.range(0.65f, 0.85f) : W * r.range(0.15f, 0.35f), H * r.range(0.12f, 0.2f)};
        s.canvas().fillCircle(m.x, m.y, W * 0.08f, hx(0x8AC0D0), 0.12f, W * 0.07f);
        s.canvas().fillCircle(m.x, m.y, W * 0.03f, hx(0xF4F0D8));
        // The crescent is what remains of the pale disc after a slightly smaller one covers its
        // upper right. The covering colour equals the middle stop of the farm sky, so a change to
        // that sky needs the same change here.
        s.canvas().fillCircle(m.x + W * 0.012f, m.y - W * 0.006f, W * 0.028f, hx(0x0A3048));
        for (int i = 0; i < 4; ++i) {
            const float x = r.range(0, W), y = r.range(H * 0.1f, H * 0.5f);
            s.canvas().fillCircle(x, y, 12, hx(0xFFF0D0), 0.18f, 10);
            s.canvas().fillCircle(x, y, 2.4f, hx(0xFFF8E8));
        }
    }
    for (int i = 0; i < count; ++i) {
        // The angles span 63 to 171 degrees, where the sine is positive, so every meteor heads
        // downward.
        const float a = r.range(0.35f, 0.95f) * kPi;
        const float d0 = r.range(W * 0.05f, W * 0.6f), len = r.range(W * 0.05f, W * 0.2f);
        // Both ends lie on one ray from the radiant, so all the streaks trace back to a single
        // point in the sky.
        const Vec2 a0{radiant.x + std::cos(a) * d0, radiant.y + std::sin(a) * d0};
        const Vec2 a1{radiant.x + std::cos(a) * (d0 + len), radiant.y + std::sin(a) * (d0 + len)};
        const Color c = r.chance(0.5f) ? hx(0xE8F0FF) : hx(0xB8FFE8);
        // The streak widens from 0.4 pixels at the tail to its full width at the leading end,
        // where the glow below is placed.
        s.canvas().strokePath({a0, a1}, 0.4f, farm ? 3.2f : 2.4f, c, 0.9f);
        s.canvas().fillCircle(a1.x, a1.y, 5, c, 0.3f, 4);
    }
    if (farm) {
        // The hill climbs from one side; a farmhouse with lit windows sits on its shoulder and a
        // fence runs down through the grass.
        const bool rise = r.chance(0.5f);
        const auto slope = [&](float x) {
            // Measures the distance from the low side, so one formula serves both directions.
            // Before the noise, the ground is at 0.85H on the low side, 0.775H halfway and 0.55H
            // on the high side.
            const float u = rise ? x / W : 1.0f - x / W;
            return H * (0.85f - 0.3f * u * u) + H * 0.02f * s.noise().fbm(x * 0.01f, 2.0f, 3);
        };
        s.canvas().fillBelow(slope, Shader([&](float x, float y) {
            return hx(0x0E1E24).mix(hx(0x2A4A4A), 0.5f + 0.5f * s.noise().fbm(x * 0.03f, y * 0.05f, 3));
        }));
        // Either way this is 0.8 of the way up from the low side, so the house stands high on the
        // hill.
        const float hx0 = rise ? W * 0.8f : W * 0.2f;
        s.house({hx0, slope(hx0) + H * 0.02f}, W * 0.12f, H * 0.09f, hx(0x3A3440), hx(0x1A1620), true);
        for (float x = rise ? W * 0.3f : W * 0.05f; x < (rise ? W * 0.95f : W * 0.7f); x += W * 0.045f) {
            const float y = slope(x) + H * 0.06f;
            s.canvas().strokeLine({x, y}, {x, y - H * 0.04f}, 3.0f, hx(0x2A2A30));
            // Each rail ends where the next post will stand, at that post's own rail height. Its
            // 0.045W length must equal the loop's step or the fence comes apart.
            s.canvas().strokeLine({x, y - H * 0.03f}, {x + W * 0.045f, slope(x + W * 0.045f) + H * 0.03f}, 1.8f, hx(0x3A3A40));
        }
        // Grass only where the hill is, not in the sky over its low end.
        s.grass(H * 0.8f, H + 4, static_cast<int>(W * 4), hx(0x0A1414), hx(0x5A8A7A));
        for (int i = 0; i < 90; ++i) {
            // The lower limit of y follows the slope at this x, so fireflies stay over the hill
            // and out of the sky.
            const float x = r.range(0, W), y = r.range(slope(x), H);
            s.canvas().fillCircle(x, y, 1.5f, hx(0xE8FF9A), 0.9f);
            s.canvas().fillCircle(x, y, 7.0f, hx(0xC8FF7A), 0.3f, 6.0f);
        }
        s.brushStrokes(static_cast<int>(W * H / 60), 7.0f, 2.0f, 0.2f);
        s.finish(0.045f, 0.3f);
        return;
    }
    const Profile hills = s.hillProfile(H * 0.82f, H * 0.1f, 3.0f / W);
    s.canvas().fillBelow([&](float x) { return hills.at(x); }, Shader([&](float x, float y) {
        return hx(0x0C0E1C).mix(hx(0x22243A), 0.5f + 0.5f * s.noise().fbm(x * 0.03f, y * 0.05f, 3));
    }));
    // A lone tree with a swing, and a figure watching.
    const float tx = W * r.range(0.2f, 0.4f), ty = hills.at(tx) + 2;
    s.canvas().strokePath({{tx, ty}, {tx + 4, ty - H * 0.12f}}, 8, 5, hx(0x08080E));
    // The crown reaches down to 0.10H above the ground while the trunk goes up to 0.12H, so they
    // overlap. The smaller blobs that follow break up its round edge.
    s.canvas().fillCircle(tx + 4, ty - H * 0.17f, H * 0.07f, hx(0x08080E));
    for (int i = 0; i < 12; ++i)
        s.canvas().fillCircle(tx + 4 + r.range(-1, 1) * H * 0.08f, ty - H * 0.17f + r.range(-1, 1) * H * 0.05f, H * r.range(0.02f, 0.04f), hx(0x08080E));
    const float fx = tx + W * 0.12f, fy = hills.at(fx) + 2;
    s.canvas().fillEllipse(fx, fy - 12, 4, 9, 0, hx(0x08080E));
    s.canvas().fillCircle(fx, fy - 24, 4, hx(0x08080E));
    s.grass(H * 0.8f, H + 4, static_cast<int>(W * 5), hx(0x0A0A14), hx(0x5A5A8A));
    s.flowers(H * 0.86f, H, static_cast<int>(W * 0.15f), {hx(0x8A8AC0), hx(0xC0A0D0)});
    for (int i = 0; i < 40; ++i) {
        const float x = r.range(0, W), y = r.range(H * 0.8f, H);
        s.canvas().fillCircle(x, y, 1.5f, hx(0xE8FF9A), 0.9f);
        s.canvas().fillCircle(x, y, 7.0f, hx(0xC8FF7A), 0.3f, 6.0f);
    }
    s.brushStrokes(static_cast<int>(W * H / 60), 7.0f, 2.0f, 0.2f);
    s.finish(0.045f, 0.3f);
}

void NightSkyPainter::starrySwirls(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    s.sky({{0, hx(0x1A2A6A)}, {0.5f, hx(0x2E4A9A)}, {0.75f, hx(0x4A6AB0)}}, {W * 0.5f, H * 0.3f}, hx(0x8AB0E8), W * 0.5f, 0.3f);
    // Thick dabs that follow a field of eddies, as if painted with a loaded brush.
    struct Eddy {
        Vec2 c;
        float radius, spin;
    };
    // The tall sky turns round one great pale whirl above the village, with the moon to its
    // left; the wide one flows through several small eddies beside a cypress.
    const bool whirl = s.portrait();
    std::vector<Eddy> eddies;
    // The great whirl must be the first entry, because the ring colouring further down reads
    // eddies[0].
    if (whirl) eddies.push_back({{W * r.range(0.45f, 0.6f), H * r.range(0.3f, 0.38f)}, W * 0.4f, 1.0f});
    for (int i = 0; i < (whirl ? 1 : 4); ++i) eddies.push_back({{W * r.range(0.15f, 0.85f), H * r.range(0.15f, 0.5f)}, W * r.range(0.1f, 0.2f), r.chance(0.5f) ? 1.0f : -1.0f});
    // Returns the unit direction of the paint at a point. A gentle drift to the right is added to
    // a push around each eddy, at right angles to the line from its centre. That push is 3 at the
    // centre, about 1.1 at one radius and 0.15 at three, so strokes circle close in and stream
    // past further out. A negative spin reverses the turn.
    auto flow = [&](float x, float y) {
        float fx = 1.0f, fy = 0.15f * std::sin(x * 0.01f);
        for (const Eddy& e : eddies) {
            const float dx = x - e.c.x, dy = y - e.c.y;
            // The small addition avoids dividing by zero at an eddy's exact centre.
            const float d = std::hypot(dx, dy) + 1e-3f;
            const float k = std::exp(-d / e.radius) * 3.0f;
            fx += -dy / d * k * e.spin;
            fy += dx / d * k * e.spin;
        }
        const float l = std::hypot(fx, fy);
        return Vec2{fx / l, fy / l};
    };
    // The tall sky swirls in ultramarine and violet, the wide one in cobalt and sky blue.
    const Color palette[] = {whirl ? hx(0x3A2A90) : hx(0x2A4AA0), whirl ? hx(0x6A4AC0) : hx(0x4A7AD0), whirl ? hx(0xB0A0E8) : hx(0x8AB8F0),
                             hx(0xE8E8C0), whirl ? hx(0x20186A) : hx(0x1A2A70), whirl ? hx(0x8A6AD8) : hx(0x6A9AE0), hx(0xF2E08A)};
    const float skyBottom = H * (whirl ? 0.6f : 0.72f);
    for (int i = 0; i < static_cast<int>(W * H / 18); ++i) {
        Vec2 p{r.range(0, W), r.range(0, skyBottom)};
        std::vector<Vec2> path{p};
        // Five steps of 3.5 pixels, each asking for the direction afresh, make a 17.5 pixel stroke
        // that curves with the flow.
        for (int k = 0; k < 5; ++k) {
            const Vec2 f = flow(p.x, p.y);
            p = {p.x + f.x * 3.5f, p.y + f.y * 3.5f};
            path.push_back(p);
        }
        const float band = 0.5f + 0.5f * std::sin((path[0].x * 0.02f + path[0].y * 0.05f) + 3 * s.noise().fbm(path[0].x * 0.006f, path[0].y * 0.006f, 2));
        // The band value spreads over the seven palette entries with some jitter: 0.5 gives 2.2 to
        // 3.8, so entry 2 or 3. The clamp catches the overshoot at the top and must follow any
        // change in the palette's length.
        Color c = palette[std::clamp(static_cast<int>(band * 6.0f + r.range(-0.8f, 0.8f)), 0, 6)];
        if (whirl) {
            // Rings of pale blue and gold round the whirl's eye.
            const float d = std::hypot(path[0].x - eddies[0].c.x, path[0].y - eddies[0].c.y) / eddies[0].radius;
            // Distance is in whirl radii. The sine test passes from about 0.01 to 0.21, tinted
            // gold, and from 0.46 to 0.66, tinted blue; the 0.9 limit stops just before a third
            // ring would begin.
            if (d < 0.9f && std::sin(d * 14.0f) > 0.2f) c = c.mix(d < 0.45f ? hx(0xF2E08A) : hx(0xB8D4F4), 0.7f);
        }
        s.canvas().strokePath(path, 3.0f, 2.0f, c, 0.8f);
    }
    for (int i = 0; i < 11; ++i) {
        const float x = r.range(0.05f, 0.95f) * W, y = r.range(0.05f, 0.6f) * H;
        const float rr = W * r.range(0.015f, 0.035f);
        // Rings go from the widest, three times rr, down to the solid core, so the bright centre
        // ends up on top.
        for (int ring = 4; ring >= 0; --ring)
            s.canvas().fillCircle(x, y, rr * (1.0f + ring * 0.5f), ring == 0 ? hx(0xFFF8C0) : hx(0xF2E08A).mix(hx(0x8AB8F0), ring * 0.2f), ring == 0 ? 1.0f : 0.35f, 2.0f);
    }
    const Vec2 moon{whirl ? W * r.range(0.12f, 0.2f) : W * r.range(0.75f, 0.9f), H * (whirl ? 0.08f : 0.12f)};
    s.canvas().fillCircle(moon.x, moon.y, W * 0.07f, hx(0xF2D060), 0.4f, 8);
    s.canvas().fillCircle(moon.x, moon.y, W * 0.045f, hx(0xFFE070));
    // A second disc covers most of the moon to leave a crescent; its colour is halfway between
    // moon gold and sky blue, so the dark part still glows faintly.
    s.canvas().fillCircle(moon.x + W * 0.02f, moon.y - W * 0.01f, W * 0.04f, hx(0xF2D060).mix(hx(0x4A6AB0), 0.5f));
    const Profile hills = s.hillProfile(skyBottom, H * 0.12f, 3.0f / W);
    s.canvas().fillBelow([&](float x) { return hills.at(x); }, Shader([&](float x, float y) {
        return hx(0x1A2A5A).mix(hx(0x2A4A3A), std::clamp((y - hills.at(x)) / (H * 0.2f), 0.0f, 1.0f)) * (0.8f + 0.4f * s.noise().fbm(x * 0.03f, y * 0.05f, 3));
    }));
    const Color fields[] = {hx(0x1E3A5A), hx(0x2A5A4A), hx(0x3A6A3A), hx(0x4A5A2A), hx(0x1A2A4A), hx(0x5A7A4A)};
    for (int i = 0; i < static_cast<int>(W * (H - skyBottom) / 14); ++i) {
        const float x = r.range(0, W), y = r.range(skyBottom - H * 0.1f, H);
        // Dabs are scattered from above the nominal horizon because the hills may rise past it;
        // those that would land in the sky are dropped.
        if (y < hills.at(x) + 3) continue;
        const float a = 0.3f * std::sin(x * 0.02f + y * 0.03f);
        // Picks the field colour by depth, with a jitter of one entry to blend the bands. Rows
        // above skyBottom give negative values, which the clamp turns into the first colour.
        const Color c = fields[std::clamp(static_cast<int>((y - skyBottom) / (H - skyBottom) * 5 + r.range(-1.0f, 1.0f)), 0, 5)];
        s.canvas().strokeLine({x - 4 * std::cos(a), y - 4 * std::sin(a)}, {x + 4 * std::cos(a), y + 4 * std::sin(a)}, 2.5f, c, 0.8f);
    }
    // A lane winds down through the village.
    std::vector<Vec2> lane;
    const float lx = r.range(0.3f, 0.7f) * W;
    for (int i = 0; i <= 20; ++i) {
        const float t = i / 20.0f;
        lane.push_back({lx + std::sin(t * 5.0f) * W * 0.12f, skyBottom + (H - skyBottom) * t});
    }
    // The width grows from 3 to 26 pixels along the path, so the lane appears to come toward the
    // viewer.
    s.canvas().strokePath(lane, 3, 26, hx(0xC8B87A), 0.85f);
    for (int i = 0; i < 8; ++i) {
        const float x = r.range(0, W), y = r.range(skyBottom + H * 0.05f, H);
        s.broadleaf({x, y}, H * r.range(0.05f, 0.1f), hx(0x1E3A3A), hx(0x4A7A5A), hx(0x1A1A2A));
    }
    std::vector<Vec2> homes;
    for (int i = 0; i < 16; ++i) homes.push_back({r.range(0.05f, 0.95f) * W, H * r.range(0.8f, 0.97f)});
    // The tall picture's fields reach further up: farms stand out among them, one to a stretch.
    if (whirl)
        for (int i = 0; i < 5; ++i) homes.push_back({W * (i + r.range(0.2f, 0.8f)) / 5, H * r.range(0.66f, 0.78f)});
    // Sorting by y paints distant houses first, so nearer ones overlap them. All homes must be in
    // the list by this point.
    std::sort(homes.begin(), homes.end(), [](const Vec2& a, const Vec2& b) { return a.y < b.y; });
    for (const Vec2& p : homes) {
        // Houses grow with nearness, from 0.7 at 0.8H to 1.5 at 0.95H. The farms of the tall
        // picture lie higher up, where the formula drops to about -0.05 at 0.66H, so the floor of
        // 0.9 keeps them visible.
        const float k = std::max(whirl ? 0.9f : 0.0f, 0.7f + 0.8f * (p.y - H * 0.8f) / (H * 0.15f));
        s.house(p, W * 0.05f * k, H * 0.04f * k, hx(0x3A4A7A), hx(0x1E2A4A), r.chance(0.7f));
    }
    const float church = W * r.range(0.4f, 0.7f), cb = H * 0.86f;
    s.canvas().fillRect(church - W * 0.015f, cb - H * 0.06f, W * 0.03f, H * 0.06f, hx(0x2A3A6A));
    s.canvas().fillPolygon({{church - W * 0.015f, cb - H * 0.06f}, {church, cb - H * 0.16f}, {church + W * 0.015f, cb - H * 0.06f}}, hx(0x1A2448));
    const float cx = W * r.range(0.05f, 0.2f);
    // The cypress belongs to the wide picture only; the tall one runs this loop zero times. Forty
    // upward-pointing strokes are stacked from the ground up, and the sine narrows them to nothing
    // at the foot and almost nothing at the top.
    for (int k = 0; k < (whirl ? 0 : 40); ++k) {
        const float t = k / 40.0f;
        const float y = H - t * H * 0.75f;
        const float half = W * 0.05f * std::sin(t * kPi) * (1.0f - 0.3f * t);
        s.canvas().strokePath({{cx - half, y}, {cx + std::sin(t * 20) * 4, y - H * 0.03f}, {cx + half, y}}, 5, 3, hx(0x0E1A12).mix(hx(0x2A4A2A), r.uniform()));
    }
    s.finish(0.05f, 0.25f);
}

}  // namespace Picgen
