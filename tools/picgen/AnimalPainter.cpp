/*
 * Paints seven kinds of animal picture onto a Scenery, chosen by name. paint() matches the name
 * and calls one routine, which takes its choices of scene, side and colour from the scenery's
 * random stream, lays the background, puts the animal over it from the far parts to the near ones,
 * and ends with brush strokes and the finish. Later shapes cover earlier ones, so the order of
 * calls is the depth order. Shared helpers turn a spine into a tapered outline or three points
 * into a curve, and animal sizes scale with the picture's shorter side.
 */
#include "AnimalPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Picgen {

namespace {

// A closed outline around a spine, half-width given along it (t from 0 to 1).
std::vector<Vec2> ribbon(const std::vector<Vec2>& spine, const std::function<float(float)>& half) {
    // The left side is collected in spine order and the right side is appended backwards, so the
    // result runs once round the shape. A spine of n points gives 2n outline points, the first n
    // being one whole side from start to end. The spine needs at least two points, because the
    // position passed to half divides by n - 1.
    std::vector<Vec2> left, right;
    for (size_t i = 0; i < spine.size(); ++i) {
        // The direction at a point comes from its two neighbours, which smooths the outline round
        // bends. At either end the point itself stands in for the missing neighbour.
        const Vec2 a = spine[i > 0 ? i - 1 : i], b = spine[i + 1 < spine.size() ? i + 1 : i];
        float dx = b.x - a.x, dy = b.y - a.y;
        // The floor keeps the division finite when neighbouring points coincide. Both differences
        // are then zero, so the outline pinches to the spine at that point.
        const float l = std::max(1e-4f, std::hypot(dx, dy));
        dx /= l;
        dy /= l;
        const float w = half(static_cast<float>(i) / (spine.size() - 1));
        left.push_back({spine[i].x - dy * w, spine[i].y + dx * w});
        right.push_back({spine[i].x + dy * w, spine[i].y - dx * w});
    }
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

// Samples a quadratic Bezier curve. It starts at a, ends at c and is only pulled toward b: at t =
// 0.5 the point is a/4 + b/2 + c/4. The result holds n + 1 points, so index n is the last valid
// one, and callers that pick points by number depend on the n they pass.
std::vector<Vec2> curve(Vec2 a, Vec2 b, Vec2 c, int n = 24) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n, u = 1 - t;
        pts.push_back({u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y});
    }
    return pts;
}

// Stacks four circles, so the order matters: a dark disc whose outer 22 percent stays visible as a
// rim, the iris, the pupil, and a white glint up and to the left. The iris is shaded by distance,
// from 1.15 times its colour at the centre down to 0.75 at its edge.
void eye(Canvas& cv, Vec2 c, float r, Color iris) {
    cv.fillCircle(c.x, c.y, r, hx(0x1A1410));
    cv.fillCircle(c.x, c.y, r * 0.78f, Shader([=](float x, float y) {
        const float d = std::hypot(x - c.x, y - c.y) / (r * 0.78f);
        return iris * (1.15f - 0.4f * d);
    }));
    cv.fillCircle(c.x, c.y, r * 0.38f, hx(0x0A0808));
    cv.fillCircle(c.x - r * 0.3f, c.y - r * 0.3f, r * 0.18f, hx(0xFFFFFF));
}

// Lays the meadow from the sky forward: far hill and forest, trees, near ground, fence, then
// grass, flowers and rocks. The fox scenes share it and differ in the colours they pass and the
// tint they apply afterwards. It draws from the shared random stream, so one more draw here would
// change what the caller draws later.
void meadowBackdrop(Scenery& s, Color skyTop, Color skyLow, Color glow) {
    const float W = s.w(), H = s.h();
    s.sky({{0, skyTop}, {0.55f, skyLow}}, {W * 0.75f, H * 0.35f}, glow, W * 0.5f, 0.7f);
    s.stratus(H * 0.15f, H * 0.4f, hx(0xFFD8B8), 0.4f);
    s.cloudBand(H * 0.04f, H * 0.3f, 5, hx(0xFFF4E4), hx(0xD8A8A0), 0.85f);
    const Profile far = s.hillProfile(H * 0.52f, H * 0.1f, 3.0f / W);
    s.ground(far, hx(0x5A6A3A), hx(0x4A5A2A), 0.25f);
    s.forest(far, W / 40, H * 0.05f, H * 0.12f, hx(0x4A5A2A), hx(0xC8A04A), 0.3f);
    const Profile near = s.hillProfile(H * 0.62f, H * 0.04f, 2.0f / W);
    for (int i = 0; i < 7; ++i) {
        const float x = s.rng().range(0, W);
        // The base point lies 6 pixels below the near ridge line. The near ground is painted next
        // and covers it, so no tree seems to float.
        s.broadleaf({x, near.at(x) + 6}, H * s.rng().range(0.05f, 0.09f), hx(0x4A5A2A), hx(0x9AAA4A), hx(0x3A2A1A));
    }
    s.ground(near, hx(0xB8A04A), hx(0x6A7A2A), 0.35f);
    // An old fence wanders along the meadow's far edge.
    float prevX = -10, prevY = near.at(0) + 8;
    for (float x = 0; x < W + 20; x += s.rng().range(22.0f, 40.0f)) {
        const float y = near.at(x) + 8, tall = H * 0.035f * s.rng().range(0.8f, 1.2f);
        if (s.rng().chance(0.85f)) {
            s.canvas().strokeLine({x, y}, {x + s.rng().range(-2, 2), y - tall}, 3.0f, hx(0x6A5040));
            s.canvas().strokeLine({prevX, prevY - tall * 0.7f}, {x, y - tall * 0.7f}, 1.8f, hx(0x7A6050));
        }
        // The previous point moves on even when a post was skipped. The next rail then starts at
        // the place of the missing post, so the gap stays one step wide and is not bridged.
        prevX = x;
        prevY = y;
    }
    s.grass(H * 0.6f, H + 6, static_cast<int>(W * 5), hx(0x5A6A22), hx(0xE8C86A));
    s.flowers(H * 0.62f, H, static_cast<int>(W * 0.6f), {hx(0xF8F0E0), hx(0xE8C04A), hx(0xB08AD8), hx(0xE0603A)});
    for (int i = 0; i < 5; ++i) s.rock({W * s.rng().range(0, 1), H * s.rng().range(0.7f, 1.0f)}, W * s.rng().range(0.015f, 0.04f), hx(0x8A8270));
    s.meadowDetails(H * 0.64f, H, static_cast<int>(W * 0.06f));
}

}  // namespace

// These names have to match the comparisons in paint(), which are exact and case-sensitive. A name
// added here without a branch there makes paint() return false.
std::vector<std::string> AnimalPainter::styles() { return {"fox", "owl", "cat", "koi", "birds", "deer", "whale"}; }

// Returns false for an unknown name and leaves the scenery untouched, so a caller can tell a bad
// style from a painted one. A known name runs its routine to the end before true is returned.
bool AnimalPainter::paint(const std::string& style, Scenery& s) {
    if (style == "fox") fox(s);
    else if (style == "owl") owl(s);
    else if (style == "cat") cat(s);
    else if (style == "koi") koi(s);
    else if (style == "birds") birds(s);
    else if (style == "deer") deer(s);
    else if (style == "whale") whale(s);
    else return false;
    return true;
}

// Builds one of three pictures from a random view number. Each lays the same meadow with its own
// colours and tint, then has its own fox: 0 sits facing right, 1 sits facing either way, 2 stands
// in profile. The fur strokes, front flowers and finish at the end are shared. The tint runs
// before the fox is painted, so the fox keeps its own colours.
void AnimalPainter::fox(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // Three hours of the fox's day: golden late afternoon close up, a green spring noon seen
    // from further off, or blue dusk at the edge of the woods with the first stars.
    const int view = r.below(3);
    Canvas& cv = s.canvas();
    if (view == 1) {
        meadowBackdrop(s, hx(0x4A86D0), hx(0xD8ECF4), hx(0xFFF4D0));
        cv.apply([](int, int, Color c) { return c.shifted(0.07f, 0.05f, 0.0f); });
    } else if (view == 2) {
        meadowBackdrop(s, hx(0x2A2A5A), hx(0xC88A8A), hx(0xF0A070));
        // Red is cut hardest and blue least, which turns the meadow toward night blue. The stars
        // are added after this pass, so they are not dimmed by it.
        cv.apply([](int, int, Color c) { return c.mix(c * Color{0.45f, 0.5f, 0.8f}, 0.55f); });
        s.stars(120, H * 0.3f, 0.8f);
        for (int i = 0; i < 2; ++i) {
            const float x = i == 0 ? W * r.range(0.02f, 0.12f) : W * r.range(0.88f, 0.98f);
            cv.fillRect(x - W * 0.025f, 0, W * 0.05f, H * 0.92f, Shader([&](float px, float py) {
                            return hx(0x2A2030) * (0.8f + 0.35f * s.noise().fbm(px * 0.2f, py * 0.02f, 3));
                        }));
            s.broadleaf({x, H * 0.3f}, H * 0.35f, hx(0x1E2A30), hx(0x3A4A50), hx(0x2A2030));
        }
    } else {
        // Late afternoon: the low sun gilds everything and the shadows go violet.
        meadowBackdrop(s, hx(0x8A8AB8), hx(0xF8C890), hx(0xFFB060));
        // The warm tint grows toward the sun, which the backdrop places at 75 percent of the width
        // and 35 percent of the height. Its weight is 0.85 at the sun, 0.70 at 0.45 W away and
        // 0.55 from 0.9 W outward, so no part of the meadow stays untinted.
        cv.apply([&](int x, int y, Color c) {
            const float sunward = std::clamp(1.0f - std::hypot(x - W * 0.75f, y - H * 0.35f) / (W * 0.9f), 0.0f, 1.0f);
            return c.mix(c * Color{1.2f, 0.92f, 0.62f} + Color{0.06f, 0.03f, 0.0f}, 0.55f + 0.3f * sunward);
        });
    }
    // k turns the fox's drawing units into pixels: one unit is one pixel when the shorter side is
    // 400. An 800 by 600 picture gives 1.5 in the golden view, 0.93 at noon and 1.17 at dusk, so
    // the fox stands farther off without any change to its shape numbers.
    const float k = std::min(W, H) / 400.0f * (view == 0 ? 1.0f : view == 1 ? 0.62f : 0.78f);
    const bool right = r.chance(0.5f);
    // In the golden hour the fox turns toward the low sun, which stands on the right.
    const float dir = view == 0 || right ? 1.0f : -1.0f;
    // The fox is placed on the side it faces away from, which leaves open meadow in front of it.
    // In views 1 and 2, facing right puts it at 24 to 32 percent of the width and facing left at
    // 68 to 76 percent. seat is the ground point from which the rest of the fox is measured.
    const Vec2 seat{view == 0 ? W * 0.34f : W * (0.5f - dir * r.range(0.18f, 0.26f)), H * (view == 1 ? 0.8f : 0.9f)};
    const Color fur = hx(0xE07A2A), furDark = hx(0xA8461A), cream = hx(0xF8EEDC), sock = hx(0x2A1A14);
    // Darkens the fur downward and away from the side the fox faces. At the centre c the weight t
    // is 0.5, one radius above it 0.1 and one radius below 0.9, each then scaled by 0.8. The inner
    // lambda must copy c and rr, because both are gone once the shader is returned.
    auto furShade = [=](Vec2 c, float rr) {
        return Shader([=](float x, float y) {
            const float t = std::clamp(((y - c.y) * 0.8f - (x - c.x) * 0.3f * dir) / rr * 0.5f + 0.5f, 0.0f, 1.0f);
            return fur.mix(furDark, t * 0.8f);
        });
    };
    if (view == 2) {
        // At dusk the fox stands in profile, one forepaw lifted, ears up, brush held out behind.
        const Vec2 hip{seat.x - dir * 60 * k, seat.y - 92 * k}, chest{seat.x + dir * 50 * k, seat.y - 100 * k};
        // Thirty steps give indices 0 to 30, and the pale tip is cut from points 24, 27 and 30. A
        // change of the step count has to change those indices too.
        const auto brush = curve(hip, {hip.x - dir * 70 * k, hip.y + 10 * k}, {hip.x - dir * 150 * k, hip.y + 30 * k}, 30);
        // The half-width swells from about 25 units at the root to 36 at t = 0.3, then falls to
        // 10. The min() holds the sine at zero from t = 0.8 on; without it the width would turn
        // negative near the tip and the outline would cross itself.
        cv.fillPolygon(ribbon(brush, [=](float t) { return (10 + 26 * std::sin(kPi * std::min(1.0f, 0.2f + t))) * k; }), furShade(hip, 60 * k));
        const auto brushTip = curve(brush[24], brush[27], brush[30], 8);
        cv.fillPolygon(ribbon(brushTip, [=](float t) { return (18 - 12 * t) * k; }), cream);
        // Legs: the far pair darker, the near forepaw lifted and bent.
        const auto leg = [&](Vec2 top, Vec2 knee, Vec2 paw, Color c) {
            cv.strokePath({top, knee, paw}, 11 * k, 7 * k, c);
            // The dark sock starts 40 percent of the way from knee to paw and is drawn over the
            // leg, so it follows the bent lower part.
            cv.strokePath({{knee.x + (paw.x - knee.x) * 0.4f, knee.y + (paw.y - knee.y) * 0.4f}, paw}, 8 * k, 7 * k, sock);
        };
        leg({hip.x + dir * 8 * k, hip.y + 20 * k}, {hip.x - dir * 6 * k, seat.y - 35 * k}, {hip.x + dir * 2 * k, seat.y}, furDark);
        leg({chest.x - dir * 12 * k, chest.y + 22 * k}, {chest.x - dir * 10 * k, seat.y - 35 * k}, {chest.x - dir * 8 * k, seat.y}, furDark);
        cv.fillEllipse((hip.x + chest.x) * 0.5f, (hip.y + chest.y) * 0.5f, 78 * k, 34 * k, -0.05f * dir, furShade({(hip.x + chest.x) * 0.5f, hip.y}, 70 * k));
        cv.fillEllipse(chest.x + dir * 6 * k, chest.y + 14 * k, 26 * k, 24 * k, 0, cream);
        // The near legs come after the body so that they lie over it. The near hind paw is set 2
        // units below the ground point and the near forepaw 22 units above it, which is what lifts
        // it.
        leg({hip.x + dir * 20 * k, hip.y + 18 * k}, {hip.x + dir * 4 * k, seat.y - 30 * k}, {hip.x + dir * 16 * k, seat.y + 2 * k}, fur);
        leg({chest.x, chest.y + 24 * k}, {chest.x + dir * 18 * k, seat.y - 40 * k}, {chest.x + dir * 8 * k, seat.y - 22 * k}, fur);
        // Neck, head in profile, a long pointed muzzle and tall ears.
        const Vec2 head{chest.x + dir * 34 * k, chest.y - 52 * k};
        cv.fillPolygon({{chest.x - dir * 20 * k, chest.y - 10 * k}, {head.x - dir * 18 * k, head.y - 10 * k}, {head.x + dir * 10 * k, head.y + 14 * k}, {chest.x + dir * 24 * k, chest.y + 10 * k}}, fur);
        for (float ex : {-14.0f, 2.0f}) {
            const Vec2 b{head.x + dir * ex * k, head.y - 16 * k};
            cv.fillPolygon({{b.x - 11 * k, b.y + 4 * k}, {b.x - dir * 4 * k, b.y - 38 * k}, {b.x + 11 * k, b.y + 4 * k}}, furDark);
            cv.fillPolygon({{b.x - 5 * k, b.y + 2 * k}, {b.x - dir * 3 * k, b.y - 24 * k}, {b.x + 5 * k, b.y + 2 * k}}, hx(0xF0C8A8));
            cv.fillPolygon({{b.x - 5 * k, b.y - 24 * k}, {b.x - dir * 4 * k, b.y - 38 * k}, {b.x + 4 * k, b.y - 24 * k}}, sock);
        }
        cv.fillCircle(head.x, head.y, 26 * k, furShade(head, 26 * k));
        cv.fillPolygon({{head.x + dir * 8 * k, head.y - 10 * k}, {head.x + dir * 56 * k, head.y + 8 * k}, {head.x + dir * 10 * k, head.y + 20 * k}}, fur);
        cv.fillPolygon({{head.x - dir * 6 * k, head.y + 8 * k}, {head.x + dir * 54 * k, head.y + 10 * k}, {head.x + dir * 8 * k, head.y + 26 * k}, {head.x - dir * 16 * k, head.y + 20 * k}}, cream);
        cv.fillCircle(head.x + dir * 55 * k, head.y + 8 * k, 4.5f * k, sock);
        cv.fillEllipse(head.x + dir * 14 * k, head.y - 4 * k, 6 * k, 4 * k, 0.3f * dir, hx(0x1A1410));
        cv.fillCircle(head.x + dir * 15 * k, head.y - 5 * k, 1.4f * k, hx(0xFFFFFF));
    }
    // The offsets in this view carry no dir: the fox is written facing right, toward the sun, and
    // dir is fixed at 1 for it. Mirroring it would mean changing the horizontal offsets and the
    // light together.
    if (view == 0) {
        // Late afternoon: the fox sits in profile on a low knoll, head raised toward the sun and
        // ears turned to the meadow, its brush laid out along the grass behind it.
        const float sunX = W * 0.75f;
        cv.fillCircle(sunX, H * 0.3f, H * 0.16f, hx(0xFFD890), 0.35f, H * 0.12f);
        cv.fillCircle(sunX, H * 0.3f, H * 0.055f, hx(0xFFF2C8), 0.9f, 2.0f);
        cv.fillEllipse(seat.x, seat.y + 14 * k, 190 * k, 34 * k, 0, Shader([&](float x, float y) {
            return hx(0xA88A2A).mix(hx(0xE8C05A), 0.5f + 0.5f * s.noise().fbm(x * 0.04f, y * 0.08f, 3));
        }), 0.7f, 14.0f);
        // Its long shadow falls away from the sun across the knoll.
        cv.fillEllipse(seat.x - 120 * k, seat.y + 8 * k, 170 * k, 12 * k, 0, hx(0x6A4A7A), 0.35f, 8.0f);
        // Adds sunlight to the downward darkening. The light begins 0.55 of a radius to the right
        // of the centre and is full at about 0.88, so it forms a narrow band; at 0.75 it is 0.6.
        // The second factor weakens it with horizontal distance from the sun.
        const auto rim = [=](Vec2 c, float rr) {
            return Shader([=](float x, float y) {
                const float t = std::clamp(((y - c.y) * 0.7f - (x - c.x) * 0.5f) / rr * 0.5f + 0.5f, 0.0f, 1.0f);
                const float lit = std::clamp(((x - c.x) / rr - 0.55f) * 3.0f, 0.0f, 1.0f) * std::clamp(1.0f - std::fabs(x - sunX) / W, 0.0f, 1.0f);
                return fur.mix(furDark, t * 0.85f).mix(hx(0xFFD890), lit * 0.6f);
            });
        };
        const auto brush = curve({seat.x - 40 * k, seat.y - 24 * k}, {seat.x - 120 * k, seat.y + 4 * k}, {seat.x - 190 * k, seat.y - 14 * k}, 30);
        cv.fillPolygon(ribbon(brush, [=](float t) { return (14 + 20 * std::sin(kPi * std::min(1.0f, 0.15f + t))) * k; }), rim({seat.x - 100 * k, seat.y - 20 * k}, 80 * k));
        cv.fillPolygon(ribbon(curve(brush[23], brush[26], brush[30], 8), [=](float t) { return (20 - 14 * t) * k; }), cream);
        // The far foreleg, in shadow, then the haunch and the upright chest.
        cv.strokePath({{seat.x + 30 * k, seat.y - 90 * k}, {seat.x + 34 * k, seat.y - 2 * k}}, 13 * k, 10 * k, furDark * 0.85f);
        cv.strokePath({{seat.x + 34 * k, seat.y - 34 * k}, {seat.x + 36 * k, seat.y - 2 * k}}, 11 * k, 10 * k, sock);
        const Vec2 haunch{seat.x - 24 * k, seat.y - 48 * k};
        cv.fillEllipse(haunch.x, haunch.y, 58 * k, 48 * k, -0.2f, rim(haunch, 58 * k));
        const Vec2 chest{seat.x + 18 * k, seat.y - 110 * k};
        cv.fillEllipse(chest.x, chest.y, 38 * k, 76 * k, 0.42f, rim(chest, 60 * k));
        cv.fillEllipse(chest.x + 24 * k, chest.y + 6 * k, 16 * k, 46 * k, 0.3f, cream);
        // The hind foot rests in front of the haunch; the near foreleg stands straight.
        cv.fillEllipse(seat.x + 2 * k, seat.y - 8 * k, 24 * k, 9 * k, 0, rim(haunch, 58 * k));
        cv.fillEllipse(seat.x + 18 * k, seat.y - 4 * k, 10 * k, 5 * k, 0, sock);
        cv.strokePath({{seat.x + 44 * k, seat.y - 96 * k}, {seat.x + 50 * k, seat.y - 2 * k}}, 15 * k, 12 * k, rim({seat.x + 44 * k, seat.y - 60 * k}, 40 * k));
        cv.strokePath({{seat.x + 49 * k, seat.y - 36 * k}, {seat.x + 51 * k, seat.y - 2 * k}}, 13 * k, 12 * k, sock);
        cv.fillEllipse(seat.x + 56 * k, seat.y - 3 * k, 12 * k, 6 * k, 0, sock);
        // Neck and head in profile, muzzle lifted a little, tall ears up and listening.
        const Vec2 head{seat.x + 52 * k, seat.y - 196 * k};
        cv.fillPolygon({{chest.x - 30 * k, chest.y - 30 * k}, {head.x - 26 * k, head.y - 6 * k}, {head.x + 14 * k, head.y + 22 * k}, {chest.x + 34 * k, chest.y - 20 * k}}, rim(chest, 60 * k));
        // Broad triangular ears, the far one in shade, each with a pale lining and a black tip.
        for (float ex : {-18.0f, 4.0f}) {
            const Vec2 b{head.x + ex * k, head.y - 20 * k};
            // The negative offset marks the far ear, which gets a flat dark colour, while the near
            // one takes the sunlit shader. Both arms are wrapped in Paint because the conditional
            // needs one common type.
            const Paint outer = ex < 0 ? Paint(furDark * 0.85f) : Paint(rim(head, 40 * k));
            cv.fillPolygon({{b.x - 17 * k, b.y + 6 * k}, {b.x - 1 * k, b.y - 46 * k}, {b.x + 15 * k, b.y + 6 * k}}, outer);
            cv.fillPolygon({{b.x - 9 * k, b.y + 3 * k}, {b.x - 1.5f * k, b.y - 28 * k}, {b.x + 7 * k, b.y + 3 * k}}, ex < 0 ? hx(0xC8A088) : hx(0xF0C8A8));
            // The lower corners lie on the ear's own edges. At 25 units above b the sides have
            // covered 31 of their 52 units of height, so they have moved in from -17 to about -7.4
            // and from 15 to about 5.4. A change to the ear's shape has to move these corners as
            // well.
            cv.fillPolygon({{b.x - 7.4f * k, b.y - 25 * k}, {b.x - 1 * k, b.y - 46 * k}, {b.x + 5.4f * k, b.y - 25 * k}}, sock);
        }
        cv.fillCircle(head.x, head.y, 34 * k, rim(head, 34 * k));
        cv.fillPolygon({{head.x + 8 * k, head.y - 16 * k}, {head.x + 72 * k, head.y + 2 * k}, {head.x + 12 * k, head.y + 22 * k}}, rim(head, 40 * k));
        cv.fillPolygon({{head.x - 8 * k, head.y + 8 * k}, {head.x + 70 * k, head.y + 4 * k}, {head.x + 12 * k, head.y + 30 * k}, {head.x - 20 * k, head.y + 24 * k}}, cream);
        cv.fillCircle(head.x + 71 * k, head.y + 2 * k, 5.5f * k, sock);
        cv.strokeLine({head.x + 40 * k, head.y + 14 * k}, {head.x + 66 * k, head.y + 8 * k}, 1.6f * k, sock * 1.4f, 0.6f);
        cv.fillEllipse(head.x + 18 * k, head.y - 6 * k, 7.5f * k, 5 * k, 0.25f, hx(0x1A1410));
        cv.fillCircle(head.x + 20 * k, head.y - 7 * k, 1.8f * k, hx(0xFFF4D0));
        // Meadow grass grows up in front of the paws and the brush.
        Rng blades(Rng::hash("golden hour grass"));
        for (int i = 0; i < 90; ++i) {
            const float x = seat.x + blades.range(-200.0f, 110.0f) * k, y = seat.y + blades.range(0.0f, 22.0f) * k, tall = blades.range(10.0f, 26.0f) * k;
            cv.strokePath({{x, y}, {x + blades.range(-4.0f, 4.0f) * k, y - tall * 0.6f}, {x + blades.range(-8.0f, 8.0f) * k, y - tall}}, 2.2f * k, 0.6f,
                          hx(0x8A7A2A).mix(hx(0xF0D070), blades.uniform()), 0.9f);
        }
        // Low sun catches the rim of the ears and the top of the head.
        cv.strokePath(curve({head.x - 4 * k, head.y - 34 * k}, {head.x + 26 * k, head.y - 28 * k}, {head.x + 60 * k, head.y - 6 * k}, 12), 3 * k, 2 * k, hx(0xFFE0A0), 0.55f);
    }
    // Tail sweeps round the feet.
    if (view == 1) {
    const auto tail = curve({seat.x - dir * 40 * k, seat.y - 30 * k}, {seat.x - dir * 150 * k, seat.y - 10 * k}, {seat.x + dir * 10 * k, seat.y + 2 * k}, 30);
    // The half-width peaks at 46 units near t = 0.45 and stays at 8 from about t = 0.91, where
    // min() stops the sine at zero. The tail is painted before the body, so the body covers it
    // where they overlap.
    cv.fillPolygon(ribbon(tail, [=](float t) { return (8 + 38 * std::sin(kPi * std::min(1.0f, t * 1.1f))) * k; }), furShade({seat.x, seat.y - 20 * k}, 60 * k));
    const auto tip = curve(tail[24], tail[27], tail[30], 8);
    cv.fillPolygon(ribbon(tip, [=](float t) { return (20 - 14 * t) * k; }), cream);
    cv.fillEllipse(seat.x, seat.y - 85 * k, 58 * k, 95 * k, -0.15f * dir, furShade({seat.x, seat.y - 85 * k}, 90 * k));
    cv.fillEllipse(seat.x + dir * 22 * k, seat.y - 110 * k, 26 * k, 55 * k, -0.1f * dir, cream);
    for (float lx : {14.0f, 36.0f}) {
        cv.strokePath({{seat.x + dir * lx * k, seat.y - 80 * k}, {seat.x + dir * (lx + 4) * k, seat.y - 8 * k}}, 15 * k, 12 * k, fur);
        cv.strokePath({{seat.x + dir * (lx + 3) * k, seat.y - 40 * k}, {seat.x + dir * (lx + 4) * k, seat.y - 4 * k}}, 13 * k, 12 * k, sock);
    }
    const Vec2 head{seat.x + dir * 30 * k, seat.y - 195 * k};
    for (float ex : {-22.0f, 18.0f}) {
        const Vec2 b{head.x + dir * ex * k, head.y - 25 * k};
        cv.fillPolygon({{b.x - 16 * k, b.y + 5 * k}, {b.x + dir * 4 * k, b.y - 48 * k}, {b.x + 16 * k, b.y + 5 * k}}, furDark);
        cv.fillPolygon({{b.x - 9 * k, b.y + 2 * k}, {b.x + dir * 3 * k, b.y - 34 * k}, {b.x + 9 * k, b.y + 2 * k}}, hx(0xF0C8A8));
        cv.fillPolygon({{b.x - 6 * k, b.y - 28 * k}, {b.x + dir * 4 * k, b.y - 48 * k}, {b.x + 6 * k, b.y - 28 * k}}, sock);
    }
    cv.fillCircle(head.x, head.y, 42 * k, furShade(head, 42 * k));
    cv.fillPolygon({{head.x + dir * 10 * k, head.y - 8 * k}, {head.x + dir * 78 * k, head.y + 18 * k}, {head.x + dir * 8 * k, head.y + 38 * k}},
                   Shader([=](float x, float) { return fur.mix(furDark, std::clamp((x - head.x) * dir / (80 * k), 0.0f, 1.0f) * 0.4f); }));
    cv.fillPolygon({{head.x - dir * 10 * k, head.y + 12 * k}, {head.x + dir * 76 * k, head.y + 22 * k}, {head.x + dir * 10 * k, head.y + 42 * k},
                    {head.x - dir * 28 * k, head.y + 30 * k}},
                   cream);
    cv.fillCircle(head.x + dir * 76 * k, head.y + 18 * k, 6 * k, sock);
    cv.fillEllipse(head.x + dir * 22 * k, head.y - 4 * k, 9 * k, 6 * k, 0.3f * dir, hx(0x1A1410));
    cv.fillCircle(head.x + dir * 24 * k, head.y - 6 * k, 2 * k, hx(0xFFFFFF));
    }
    for (int i = 0; i < 400; ++i) {
        const float x = seat.x + r.range(-70, 70) * k, y = seat.y - r.range(20, 180) * k;
        // Fur strokes are added by sampling what is already painted, so this must run after the
        // fox. Pixels with little red or much green are skipped, which keeps strokes off the black
        // socks and the cream chest. The stroke takes the sampled colour, made slightly darker or
        // lighter. The test looks at colour alone, not at the fox's outline.
        const Color c = cv.get(static_cast<int>(x), static_cast<int>(y));
        if (c.r < 0.5f || c.g > 0.75f) continue;
        cv.strokeLine({x, y}, {x + r.range(-2, 2), y + r.range(4, 8) * k}, 1.0f, c.shifted(0, 0, r.range(-0.15f, 0.12f)), 0.8f);
    }
    s.flowers(H * 0.85f, H, static_cast<int>(W * 0.15f), {hx(0xF8F0E0), hx(0xE8C04A), hx(0xB08AD8)});
    if (view == 2)
        // The first fireflies rise over the meadow as the light goes.
        for (int i = 0; i < 60; ++i) {
            const float x = r.range(0, W), y = r.range(H * 0.6f, H);
            cv.fillCircle(x, y, 1.6f, hx(0xE8FF9A), 0.95f);
            cv.fillCircle(x, y, 7.0f, hx(0xC8FF7A), 0.3f, 6.0f);
        }
    // These two passes work on the complete picture and so come last. The number of strokes
    // follows the area: 800 by 600 gives 9600.
    s.brushStrokes(static_cast<int>(W * H / 50), 8.0f, 2.2f, 0.3f);
    s.finish(0.05f, 0.25f);
}

// Chooses between three scenes: a snowy owl among birches, a brown owl on a snag in a wide
// picture, and a brown owl on a bough in a tall one. The scene part hands two results on to the
// owl, the branch curve and its height by. The owl itself is one drawing whose palette and some
// details are switched by snowy, and the snow or fireflies go over it at the end.
void AnimalPainter::owl(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // A brown owl before a full moon, or a snowy owl on a winter branch at a pink dusk.
    const bool snowy = r.chance(0.5f);
    // In a wide picture the brown owl keeps watch from one side while the moon rises on the other.
    const bool aside = !snowy && !s.portrait();
    const bool moonLeft = r.chance(0.5f);
    // In the wide brown scene the moon is kept to one side, at 18 to 30 or 70 to 82 percent of the
    // width, because the owl takes the mirrored place. In the other scenes it lies between 30 and
    // 70 percent.
    const Vec2 moon{aside ? W * (moonLeft ? r.range(0.18f, 0.3f) : r.range(0.7f, 0.82f)) : W * r.range(0.3f, 0.7f), H * (snowy ? 0.2f : aside ? 0.3f : 0.38f)};
    if (snowy) {
        s.sky({{0, hx(0x3A3A6A)}, {0.5f, hx(0xB08AA8)}, {1.0f, hx(0xF0C8B8)}}, {W * 0.5f, H}, hx(0xFFD8C0), W * 0.6f, 0.6f);
        s.stars(150, H * 0.4f, 0.7f);
        s.moon(moon, std::min(W, H) * 0.07f, hx(0xFFF0E0));
    } else {
        s.sky({{0, hx(0x0A1030)}, {0.6f, hx(0x2A3A6A)}, {1.0f, hx(0x3A4A6A)}}, moon, hx(0xB8C8FF), W * 0.5f, 0.5f);
        s.stars(500, H, 0.8f);
        s.moon(moon, std::min(W, H) * 0.26f, hx(0xB8C8FF));
    }
    Canvas& cv = s.canvas();
    const float k = std::min(W, H) / 400.0f;
    // For the brown owl the branch is placed from the moon. The body centre is 95 units above the
    // branch and the face 58 above that, so 150 units put the face 3 units above the moon's
    // centre. In the tall picture the moon, with a radius of 104 units, then shows round the head.
    const float by = snowy ? std::max(H * 0.6f, 200 * k) : moon.y + 150 * k;
    // Three perches: a snowy owl in a birch wood, a brown owl on a dead snag high over a valley
    // of pines, or the brown owl on a bough right before the moon.
    const bool birchSide = r.chance(0.5f);
    const float perchX = snowy ? W * (birchSide ? r.range(0.6f, 0.68f) : r.range(0.32f, 0.4f)) : 0.0f;
    std::vector<Vec2> branch;
    if (snowy) {
        // Birches at every distance, the nearest one carrying the owl's branch.
        for (int i = 0; i < 7; ++i) {
            const float x = r.range(0, W), bw = (6 + 10 * r.uniform()) * k;
            cv.fillRect(x, 0, bw, H, Shader([=, &s](float px, float py) {
                const bool mark = s.noise().at(px * 0.3f, py * 0.04f + x) > 0.45f;
                return (mark ? hx(0x3A3A4A) : hx(0xC8C4D0)) * (px < x + bw * 0.5f ? 1.0f : 0.8f);
            }), 0.6f);
        }
        const float tx = birchSide ? W * 0.9f : W * 0.1f, tw = 34 * k;
        cv.fillRect(tx - tw / 2, 0, tw, H, Shader([=, &s](float px, float py) {
            const bool mark = s.noise().at(px * 0.2f, py * 0.03f) > 0.4f;
            return (mark ? hx(0x2A2A34) : hx(0xF0EEF4)) * (px < tx ? 1.0f : 0.82f);
        }));
        // The branch leaves the near birch and runs 70 units past the perch, so the owl does not
        // sit at its very end. The sign follows the birch's side, which makes the branch head
        // inward from either edge.
        branch = curve({tx, by + 16 * k}, {(tx + perchX) * 0.5f, by - 4 * k}, {perchX - (birchSide ? 1 : -1) * 70 * k, by - 10 * k}, 40);
        for (int i = 0; i < 260; ++i) cv.fillCircle(r.range(0, W), r.range(0, H), r.range(1.0f, 2.6f), hx(0xFFFFFF), 0.8f);
    } else if (aside) {
        // The valley: ridge after ridge of pines fading into the moonlit mist.
        for (int layer = 0; layer < 3; ++layer) {
            // Each nearer ridge lies 12 percent of the height lower and is darker, and its pines
            // are larger and wider apart: about 5 percent of the height and 6 to 14 pixels apart
            // at the back, about 15 percent and 18 to 42 pixels at the front. A band of mist
            // follows each ridge before the next one is painted in front of it.
            const Profile ridge = s.hillProfile(H * (0.62f + layer * 0.12f), H * 0.06f, (3.0f + layer) / W);
            const Color tone = hx(0x2A3A5A).mix(hx(0x080C18), layer / 2.0f);
            cv.fillBelow([&](float x) { return ridge.at(x); }, tone);
            for (float x = r.range(0, 10); x < W; x += r.range(6.0f, 14.0f) * (1 + layer))
                s.pine({x, ridge.at(x) + 4}, H * (0.05f + 0.05f * layer) * r.range(0.7f, 1.3f), tone * 0.8f, tone * 1.3f);
            s.stratus(H * (0.6f + layer * 0.12f), H * (0.66f + layer * 0.12f), hx(0x8A9AC8), 0.25f);
        }
        // A dead snag rises from the foreground to the owl's perch.
        const float sx = W - moon.x;
        cv.strokePath({{sx + 20 * k, H + 10}, {sx + 10 * k, by + 60 * k}, {sx, by + 8 * k}}, 26 * k, 14 * k, hx(0x2A1E18));
        branch = curve({sx - 80 * k, by + 12 * k}, {sx, by - 2 * k}, {sx + 90 * k, by + 6 * k}, 40);
    } else {
        for (int i = 0; i < 9; ++i) s.pine({r.range(0, W), H + 10}, H * r.range(0.3f, 0.6f), hx(0x0C1020), hx(0x1A2234));
        branch = curve({-10, by + 30 * k}, {W * 0.5f, by - 10 * k}, {W + 10, by + 20 * k}, 40);
    }
    cv.fillPolygon(ribbon(branch, [=](float t) { return (16 - 8 * t) * k; }), Shader([&](float x, float y) {
        return hx(0x2A1E18).mix(hx(0x5A4434), 0.5f + 0.5f * s.noise().fbm(x * 0.05f, y * 0.3f, 3));
    }));
    for (int i = 0; i < 14; ++i) {
        // All three perches build the branch with 40 steps, so it has 41 points and an index below
        // 40 is in range.
        const Vec2 p = branch[r.below(40)];
        cv.fillEllipse(p.x + r.range(-10, 10), p.y - r.range(0, 18) * k, 12 * k, 5 * k, r.range(-1, 1), hx(0x1E3A2A).mix(hx(0x3A5A3A), r.uniform()));
    }
    // Ties the owl to its perch. On the snag it takes the mirror image of the moon's position, so
    // a moon at 25 percent of the width puts the owl at 75 percent, give or take 10 pixels. On the
    // bough it stays within 20 pixels of the moon's x.
    const Vec2 c{snowy ? perchX : aside ? W - moon.x + r.range(-10, 10) : moon.x + r.range(-20, 20), by - 95 * k};
    const Color body = snowy ? hx(0xD8D8E0) : hx(0x8A6A4A), dark = snowy ? hx(0x6A6A7A) : hx(0x4A3424), pale = snowy ? hx(0xFFFFFF) : hx(0xE8D8B8);
    cv.fillEllipse(c.x, c.y, 72 * k, 100 * k, 0, Shader([=](float x, float y) {
        // Squaring the sideways offset darkens both flanks alike and leaves the middle clear. The
        // weight is 0 at the centre, 0.175 halfway and 0.7 at the edge, which makes the flat
        // ellipse look round.
        const float t = std::clamp((x - c.x) / (72 * k), -1.0f, 1.0f);
        return body.mix(dark, t * t * 0.7f) * (1.0f - 0.15f * (y - c.y) / (100 * k));
    }));
    cv.fillEllipse(c.x, c.y + 30 * k, 42 * k, 58 * k, 0, pale * 0.95f);
    for (int row = 0; row < 6; ++row)
        for (int i = -3; i <= 3; ++i) {
            const float x = c.x + i * 12 * k + (row % 2) * 6 * k, y = c.y + (5 + row * 14) * k;
            // Odd rows are shifted by half a step, 6 units, so their last mark would fall at 42
            // units and is dropped here. Even rows end at 36 units on both sides and keep all
            // seven marks.
            if (std::fabs(x - c.x) > 40 * k) continue;
            cv.strokePath(curve({x - 5 * k, y}, {x, y + 6 * k}, {x + 5 * k, y}, 8), 2.0f * k, 2.0f * k, dark * 0.9f, 0.8f);
        }
    for (float side : {-1.0f, 1.0f}) {
        cv.fillEllipse(c.x + side * 60 * k, c.y + 15 * k, 26 * k, 78 * k, side * 0.15f, Shader([=](float x, float y) {
            // Dividing by k ties the bars to the owl's size, so they repeat about every 18 units
            // down the wing in a picture of any size.
            const float bar = std::sin((y - c.y) * 0.35f / k + x * 0.05f) > 0.6f ? 0.75f : 1.0f;
            return dark.mix(body, 0.4f) * bar;
        }));
        // Only the brown owl has ear tufts; a snowy owl's head is smooth and round.
        if (!snowy) cv.fillPolygon({{c.x + side * 30 * k, c.y - 88 * k}, {c.x + side * 62 * k, c.y - 135 * k}, {c.x + side * 60 * k, c.y - 75 * k}}, dark);
    }
    const Vec2 face{c.x, c.y - 58 * k};
    if (snowy) {
        // The round crown rises above the facial disc, pale on top and flecked with dark.
        cv.fillEllipse(face.x, face.y - 8 * k, 64 * k, 52 * k, 0, Shader([=](float x, float y) {
            const float t = std::clamp((x - face.x) / (64 * k), -1.0f, 1.0f);
            return pale.mix(body, 0.3f + t * t * 0.5f) * (1.0f - 0.06f * (face.y - y) / (52 * k));
        }));
        // Flecks from their own stream, so the rest of the picture stays as it was.
        Rng flecks(Rng::hash("snowy owl crown"));
        for (int i = 0; i < 22; ++i) {
            // With y growing downward, negative angles point up, so the flecks stay on the upper
            // arc of the crown. The facial discs are painted next and cover those that fall lower.
            const float a = flecks.range(-2.7f, -0.45f), d = flecks.range(0.72f, 0.95f);
            cv.fillEllipse(face.x + std::cos(a) * 60 * k * d, face.y - 8 * k + std::sin(a) * 48 * k * d, 2.6f * k, 1.6f * k, a, dark * 0.8f, 0.85f);
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        cv.fillCircle(face.x + side * 28 * k, face.y, 32 * k, Shader([=](float x, float y) {
            const float d = std::hypot(x - (face.x + side * 28 * k), y - face.y) / (32 * k);
            return pale.mix(body, d * d * 0.6f);
        }));
    }
    for (float side : {-1.0f, 1.0f}) eye(cv, {face.x + side * 27 * k, face.y - 2 * k}, 17 * k, snowy ? hx(0xF4D020) : hx(0xF2A020));
    cv.fillPolygon({{face.x - 7 * k, face.y + 12 * k}, {face.x + 7 * k, face.y + 12 * k}, {face.x, face.y + 30 * k}}, hx(0xC8A040));
    for (float side : {-1.0f, 1.0f})
        for (int t = -1; t <= 1; ++t)
            cv.strokeLine({c.x + side * 25 * k + t * 6 * k, by - 12 * k}, {c.x + side * 25 * k + t * 7 * k, by - 2 * k}, 3 * k, hx(0xD8B040));
    if (snowy) {
        // Snow has drifted over the forest floor; a hare's tracks cross it.
        const Profile drift = s.hillProfile(H * 0.88f, H * 0.04f, 3.0f / W);
        // The birches were drawn down to the bottom edge, so the snow has to come after them to
        // bury their feet. It turns from white toward blue-grey between 86 and 100 percent of the
        // height, with noise breaking up the change.
        cv.fillBelow([&](float x) { return drift.at(x); }, Shader([&](float x, float y) {
            return hx(0xF4F4FA).mix(hx(0x9AA8C8), std::clamp((y - H * 0.86f) / (H * 0.14f) * 0.6f + 0.3f * s.noise().fbm(x * 0.02f, y * 0.05f, 3), 0.0f, 1.0f));
        }));
        for (int i = 0; i < 12; ++i) {
            const float t = i / 12.0f;
            // Each print reads the drift's height at its own x, so the trail follows the slope,
            // and the sine makes it wander. The twelve prints run from 10 to about 83 percent of
            // the width.
            cv.fillEllipse(W * (0.1f + 0.8f * t), drift.at(W * (0.1f + 0.8f * t)) + H * (0.04f + 0.03f * std::sin(t * 7.0f)), 3.0f, 2.0f, 0, hx(0x6A7898), 0.8f);
        }
    } else {
        for (int i = 0; i < 70; ++i) {
            const float x = r.range(0, W), y = r.range(H * 0.5f, H);
            cv.fillCircle(x, y, 1.5f, hx(0xE8FF9A), 0.9f);
            cv.fillCircle(x, y, 6.0f, hx(0xC8FF7A), 0.25f, 5.0f);
        }
    }
    s.brushStrokes(static_cast<int>(W * H / 60), 7.0f, 2.0f, 0.25f);
    s.finish(0.05f, 0.28f);
}

namespace {

// The wide picture is a drowsy afternoon on a window seat: the cat lies curled on a cushion
// with its head up for one more look through the window at the garden in blossom.
void windowSeatCat(Scenery& s) {
    // Serves cat() for wide pictures and finishes the picture itself, so the caller must return
    // straight after it. The garden is painted across the canvas first; the wallpaper then covers
    // all but the window opening, and frame, curtains, bench, cat and small things follow.
    // windowLeft mirrors the layout: the window, the sun patch, the way the cat looks and the
    // place of the cup.
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    const bool windowLeft = r.chance(0.5f);
    // The opening is 44 percent of the width, from 6 to 50 percent on the left or from 50 to 94 on
    // the right. The fence, wallpaper, frame and curtains are all placed from these edges, so they
    // move together.
    const float wx0 = windowLeft ? W * 0.06f : W * 0.5f, wx1 = wx0 + W * 0.44f, wy0 = H * 0.08f, wy1 = H * 0.6f;
    // Outside first: a warm afternoon sky over the garden, a tree in blossom, a fence.
    s.sky({{0, hx(0x7AAAD8)}, {0.6f, hx(0xF8E2B8)}}, {windowLeft ? W * 0.1f : W * 0.9f, H * 0.2f}, hx(0xFFE8B0), W * 0.4f, 0.7f);
    s.cloudBand(H * 0.08f, H * 0.3f, 4, hx(0xFFF8F0), hx(0xD8C0C0));
    const Profile lawn = s.hillProfile(H * 0.48f, H * 0.04f, 3.0f / W);
    s.ground(lawn, hx(0x8ABA5A), hx(0x5A8A3A), 0.3f);
    s.forest(lawn, W / 25, H * 0.05f, H * 0.12f, hx(0x4A7A3A), hx(0x9ACB6A), 0.2f);
    const float treeX = (wx0 + wx1) * 0.5f + (windowLeft ? 1 : -1) * W * 0.08f;
    cv.strokePath({{treeX, H * 0.6f}, {treeX - 4, H * 0.42f}, {treeX + 8, H * 0.3f}}, 9, 4, hx(0x5A3A2A));
    for (int i = 0; i < 40; ++i)
        cv.fillCircle(treeX + r.range(-1.0f, 1.0f) * W * 0.1f, H * (0.24f + r.range(-0.1f, 0.1f)), W * r.range(0.012f, 0.03f), hx(0xF4B8C8).mix(hx(0xFFF0F4), r.uniform()), 0.9f);
    for (float x = wx0; x < wx1; x += W * 0.025f) cv.fillRect(x, H * 0.5f, W * 0.012f, H * 0.06f, hx(0xF4F0E8));
    cv.fillRect(wx0, H * 0.51f, wx1 - wx0, H * 0.008f, hx(0xF4F0E8));
    // The room: striped sage wallpaper all round the window.
    const auto paper = Shader([&](float x, float y) {
        const bool stripe = std::fmod(x, 36.0f) < 6.0f;
        // Sprigs are 4-pixel squares that start 18 pixels into each 36-pixel repeat, inside the
        // plain strip between two stripes. Every second column is shifted by 20 pixels, half the
        // vertical repeat of 40, so the sprigs are staggered.
        const bool sprig = std::fmod(x + 18.0f, 36.0f) < 4.0f && std::fmod(y + (std::fmod(x, 72.0f) < 36 ? 0 : 20), 40.0f) < 4.0f;
        return (sprig ? hx(0xE8D8B0) : stripe ? hx(0x9AAE8A) : hx(0xB8C8A4)) * (0.9f + 0.1f * s.noise().fbm(x * 0.01f, y * 0.01f, 2));
    });
    // Four rectangles leave the window opening free: one above it, one on each side and one below.
    // The last three are H high but start lower down, so they run past the bottom edge and the
    // canvas has to clip them.
    cv.fillRect(0, 0, W, wy0, paper);
    cv.fillRect(0, wy0, wx0, H, paper);
    cv.fillRect(wx1, wy0, W - wx1, H, paper);
    cv.fillRect(wx0, wy1, wx1 - wx0, H, paper);
    const Color wood = hx(0xF4F0E8);
    const float f = W * 0.015f;
    cv.fillRect(wx0 - f, wy0 - f, wx1 - wx0 + 2 * f, f, wood * 0.92f);
    cv.fillRect(wx0 - f, wy0, f, wy1 - wy0, wood * 0.95f);
    cv.fillRect(wx1, wy0, f, wy1 - wy0, wood * 0.8f);
    cv.fillRect((wx0 + wx1) * 0.5f - f * 0.4f, wy0, f * 0.8f, wy1 - wy0, wood * 0.9f);
    cv.fillRect(wx0, (wy0 + wy1) * 0.45f, wx1 - wx0, f * 0.7f, wood * 0.9f);
    // Blue check curtains tied back on each side.
    for (float side : {-1.0f, 1.0f}) {
        const float cx0 = side < 0 ? wx0 - W * 0.07f : wx1 - W * 0.01f;
        // The third corner pulls the curtain's right-hand edge in at the height of the gold tie,
        // by 2 percent of the width on the left curtain and 5 percent on the right one.
        cv.fillPolygon({{cx0, wy0 - f}, {cx0 + W * 0.08f, wy0 - f}, {cx0 + W * (side < 0 ? 0.06f : 0.03f), H * 0.36f}, {cx0 + W * 0.08f, wy1 + H * 0.04f}, {cx0, wy1 + H * 0.04f}},
                       Shader([=](float x, float y) {
                           const bool check = (static_cast<int>(x / 8) + static_cast<int>(y / 8)) % 2 == 0;
                           return (check ? hx(0x5A7AB8) : hx(0xD8E0F0)) * (0.8f + 0.2f * std::sin(x * 0.3f));
                       }));
        cv.fillEllipse(cx0 + W * 0.045f, H * 0.36f, W * 0.03f, H * 0.012f, 0, hx(0xC8A040));
    }
    // The sun through the window lays a warm patch on the wall and the seat.
    const float lean = windowLeft ? W * 0.25f : -W * 0.25f;
    // The patch is shifted away from the window's side, by 25 percent of the width at the top and
    // 35 percent at the bottom, so the light falls at a slant.
    cv.fillPolygon({{wx0 + lean, wy1}, {wx1 + lean, wy1}, {wx1 + lean * 1.4f, H}, {wx0 + lean * 1.4f, H}}, hx(0xFFE8A0), 0.18f);
    // The window seat: a painted bench with a long cushion.
    const float seatY = H * 0.72f;
    // A panelled front with drawer knobs, a rag rug on the boards below it.
    const float benchFoot = H * 0.88f;
    cv.fillRect(0, benchFoot, W, H - benchFoot, Shader([&](float x, float y) {
        // The sine makes the band edges wave by up to 7 pixels. At the left edge the sum can drop
        // to -7, but -7 / 22 is cut to 0 by the cast, so the index stays within 0 to 4. A swing of
        // 22 pixels or more could make it negative.
        const int band = static_cast<int>((x + 7.0f * std::sin(y * 0.2f)) / 22.0f) % 5;
        const Color bands[] = {hx(0xC85A4A), hx(0xE8C060), hx(0x5A8AC0), hx(0xE8E0D0), hx(0x6AA06A)};
        return bands[band] * (0.85f + 0.15f * s.noise().at(x * 0.3f, y * 0.3f));
    }));
    cv.fillRect(0, seatY, W, benchFoot - seatY, hx(0xE8E0D0));
    // Panels repeat every 24 percent of the width and are 21 percent wide, which leaves a 3
    // percent gap. The fifth one starts at 98 percent and is cut off by the right edge.
    for (float x = W * 0.02f; x < W; x += W * 0.24f) {
        cv.fillRect(x, seatY + H * 0.03f, W * 0.21f, benchFoot - seatY - H * 0.06f, hx(0xD0C8B8));
        cv.fillRect(x + 3, seatY + H * 0.03f + 3, W * 0.21f - 6, benchFoot - seatY - H * 0.06f - 6, hx(0xEAE4D8));
        cv.fillCircle(x + W * 0.105f, (seatY + benchFoot) * 0.5f, 4 * std::min(W, H) / 400.0f, hx(0xB08840));
    }
    cv.fillEllipse(W * 0.5f, seatY - H * 0.02f, W * 0.48f, H * 0.045f, 0, Shader([&](float x, float y) {
                       const bool dot = std::fmod(x, 14.0f) < 4 && std::fmod(y, 10.0f) < 3;
                       return dot ? hx(0xF4E0B0) : hx(0xC85A4A) * (1.0f - 0.25f * (y - seatY) / (H * 0.05f));
                   }));
    // The cat, curled: a round body, tail wrapped round, head raised and turned to the window.
    const float k = std::min(W, H) / 400.0f, look = windowLeft ? -1.0f : 1.0f;
    // look is -1 with the window on the left and 1 otherwise, and it multiplies the cat's main
    // sideways offsets. The body is moved 8 percent of the width away from the window, while the
    // head, the paws and the end of the tail reach toward it.
    const Vec2 c{W * 0.5f - look * W * 0.08f, seatY - H * 0.1f};
    const bool ginger = r.chance(0.5f);
    const Color fur = ginger ? hx(0xE89A4A) : hx(0x6A6A72), stripe = ginger ? hx(0xB0602A) : hx(0x3A3A42);
    const auto furShade = [=](Vec2 at, float rr) {
        return Shader([=](float x, float y) {
            const float t = std::clamp(((x - at.x) * 0.3f + (y - at.y) * 0.6f) / rr + 0.5f, 0.0f, 1.0f);
            // A hard threshold on a sine gives the stripes, and the inner sine bends them.
            // Dividing by k keeps the same number of stripes at any picture size. At t = 0.5 a
            // stripe mixes in 0.54 of the dark colour, the fur between stripes 0.25.
            const float st = std::sin((x - at.x) * 0.16f / k + std::sin((y - at.y) * 0.06f / k) * 2.0f) > 0.55f ? 1.0f : 0.0f;
            return fur.mix(stripe, 0.1f + 0.3f * t + 0.45f * st * (0.3f + 0.7f * t));
        });
    };
    cv.fillEllipse(c.x, c.y + 28 * k, 120 * k, 14 * k, 0, hx(0x000000), 0.2f, 10 * k);
    cv.fillEllipse(c.x, c.y, 105 * k, 48 * k, 0, furShade(c, 90 * k));
    const auto tail = curve({c.x - look * 95 * k, c.y + 10 * k}, {c.x - look * 40 * k, c.y + 50 * k}, {c.x + look * 60 * k, c.y + 30 * k}, 24);
    cv.strokePath(tail, 16 * k, 10 * k, furShade({c.x, c.y + 30 * k}, 40 * k));
    for (float px : {40.0f, 62.0f}) cv.fillEllipse(c.x + look * px * k, c.y + 34 * k, 14 * k, 8 * k, 0, hx(0xF8F0E4));
    const Vec2 head{c.x + look * 78 * k, c.y - 42 * k};
    for (float side : {-1.0f, 1.0f}) {
        cv.fillPolygon({{head.x + side * 12 * k, head.y - 24 * k}, {head.x + side * 32 * k + look * 6 * k, head.y - 56 * k}, {head.x + side * 38 * k, head.y - 6 * k}}, fur);
        cv.fillPolygon({{head.x + side * 18 * k, head.y - 24 * k}, {head.x + side * 30 * k + look * 5 * k, head.y - 46 * k}, {head.x + side * 33 * k, head.y - 12 * k}}, hx(0xF0B8A8));
    }
    cv.fillEllipse(head.x, head.y, 42 * k, 36 * k, 0, furShade(head, 40 * k));
    cv.fillEllipse(head.x + look * 4 * k, head.y + 15 * k, 20 * k, 13 * k, 0, hx(0xF8F0E4));
    // Eyes half closed: drowsy lids over green, still looking out.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 e{head.x + side * 16 * k + look * 4 * k, head.y - 3 * k};
        cv.fillEllipse(e.x, e.y, 9 * k, 5 * k, 0, hx(0x7AC04A));
        cv.fillEllipse(e.x + look * 2 * k, e.y, 2 * k, 4.5f * k, 0, hx(0x0A0808));
        // The lid is an ellipse in the fur's colour whose lower edge lies half a unit below the
        // eye's centre. It hides the upper half of iris and pupil, so it has to be painted after
        // them and before the dark lid line.
        cv.fillEllipse(e.x, e.y - 3.5f * k, 10 * k, 4 * k, 0, fur * 0.9f);
        cv.strokeLine({e.x - 9 * k, e.y - 0.5f * k}, {e.x + 9 * k, e.y - 0.5f * k}, 1.2f * k, hx(0x2A1A14));
        for (int w = -1; w <= 1; ++w)
            cv.strokeLine({head.x + side * 14 * k, head.y + 16 * k + w * 4 * k}, {head.x + side * 52 * k, head.y + 10 * k + w * 9 * k}, 1.0f, hx(0xFFFFFF), 0.8f);
    }
    cv.fillPolygon({{head.x + look * 4 * k - 4 * k, head.y + 9 * k}, {head.x + look * 4 * k + 4 * k, head.y + 9 * k}, {head.x + look * 4 * k, head.y + 14 * k}}, hx(0xD87A7A));
    // A ball of wool with its loose end, and a cup of tea on the seat at the far end.
    const Vec2 ball{c.x - look * W * 0.19f, seatY + H * 0.03f};
    cv.fillCircle(ball.x, ball.y, 16 * k, hx(0x6A9AD8));
    for (int i = 0; i < 6; ++i) cv.strokeLine({ball.x - 14 * k, ball.y - 8 * k + i * 3 * k}, {ball.x + 14 * k, ball.y - 12 * k + i * 5 * k}, 1.0f, hx(0x3A6AA8), 0.8f);
    cv.strokePath(curve({ball.x, ball.y + 14 * k}, {ball.x + look * 40 * k, ball.y + 40 * k}, {ball.x + look * 90 * k, ball.y + 30 * k}), 1.5f, 1.5f, hx(0x6A9AD8));
    const Vec2 cup{look < 0 ? W * 0.92f : W * 0.08f, seatY - 2};
    cv.fillRect(cup.x - 12 * k, cup.y - 18 * k, 24 * k, 18 * k, hx(0xF4F4F0));
    cv.strokePath(curve({cup.x + 12 * k, cup.y - 14 * k}, {cup.x + 20 * k, cup.y - 10 * k}, {cup.x + 12 * k, cup.y - 4 * k}), 2.5f, 2.5f, hx(0xF4F4F0));
    cv.fillEllipse(cup.x, cup.y, 20 * k, 4 * k, 0, hx(0xE8E0D8));
    for (int i = 0; i < 2; ++i) cv.strokePath(curve({cup.x - 4 * k + i * 8 * k, cup.y - 20 * k}, {cup.x - 8 * k + i * 8 * k, cup.y - 30 * k}, {cup.x - 2 * k + i * 8 * k, cup.y - 40 * k}), 1.5f, 0.5f, hx(0xFFFFFF), 0.5f);
    s.brushStrokes(static_cast<int>(W * H / 50), 7.0f, 2.0f, 0.3f);
    s.finish(0.05f, 0.25f);
}

}  // namespace

// Paints two different pictures depending on the canvas shape. A wide one is handed to
// windowSeatCat() before any random number is drawn here. A tall one is built from the outside in:
// garden, wall strips, bookcase, window frame, curtains, then the cat on the sill and the plants,
// so each stage can cover the rough edges of what lies behind it.
void AnimalPainter::cat(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    if (!s.portrait()) {
        windowSeatCat(s);
        return;
    }
    // Through the window: a garden and sky; around it the room's wall.
    s.sky({{0, hx(0x6AA0E0)}, {0.6f, hx(0xE8F0F0)}}, {W * 0.3f, H * 0.1f}, hx(0xFFF4D8), W * 0.4f, 0.5f);
    s.cloudBand(H * 0.05f, H * 0.4f, 8, hx(0xFFFFFF), hx(0xB8C8DC));
    const Profile hill = s.hillProfile(H * 0.55f, H * 0.1f, 3.0f / W);
    s.ground(hill, hx(0x7AAA5A), hx(0x4A7A3A), 0.3f);
    s.forest(hill, W / 20, H * 0.08f, H * 0.2f, hx(0x3A6A2A), hx(0x8ABE5A), 0.2f);
    const float frame = std::min(W, H) * 0.06f;
    const float sill = H * (s.portrait() ? 0.8f : 0.78f);
    const Color wallC = hx(0xE8D2B0);
    auto wallShade = Shader([&](float x, float y) { return wallC * (0.85f + 0.1f * s.noise().fbm(x * 0.01f, y * 0.01f, 3)); });
    cv.fillRect(0, 0, W, frame, wallShade);
    cv.fillRect(0, 0, frame, H, wallShade);
    cv.fillRect(W - frame, 0, frame, H, wallShade);
    // A bookcase under the window: every spine a different width, height and colour.
    cv.fillRect(0, sill, W, H - sill, hx(0x5A3A26));
    const Color spines[] = {hx(0x8A2A2A), hx(0x2A4A7A), hx(0x3A6A3A), hx(0xC89A3A), hx(0x6A3A6A), hx(0xD8C8A8), hx(0x2A2A2A), hx(0xB8582A)};
    // A shelf takes 55 percent of the space under the sill, but at least 40 pixels. With a height
    // of 800 the sill is at 640, a shelf is 88 high and rows start at 650 and 738.
    const float shelfH = std::max(40.0f, (H - sill) * 0.55f);
    for (float top = sill + 10; top < H; top += shelfH) {
        const float bottom = top + shelfH - 8;
        // The loop header has no step because both paths move x themselves: a gap adds 20 to 50
        // pixels, a book its width plus 1. A path that did not advance x would keep the loop from
        // ending.
        for (float x = r.range(0, 10); x < W;) {
            if (r.chance(0.06f)) {
                x += r.range(20, 50);
                continue;
            }
            const float bw = r.range(8, 22), bh = (bottom - top) * r.range(0.6f, 0.95f);
            const Color c = spines[r.below(8)].shifted(r.range(-0.02f, 0.02f), 0, r.range(-0.1f, 0.1f));
            cv.fillRect(x, bottom - bh, bw, bh, Shader([=](float px, float) { return c * (0.8f + 0.35f * std::sin((px - x) / bw * 3.14159f)); }));
            if (r.chance(0.5f)) cv.fillRect(x + 2, bottom - bh * 0.8f, bw - 4, 2, hx(0xE8D8A0), 0.8f);
            x += bw + 1;
        }
        // The board fills the 8 pixels between the foot of this row and the top of the next.
        cv.fillRect(0, bottom, W, 8, hx(0x3A2416));
    }
    const Color wood = hx(0xF4F0E8);
    cv.fillRect(frame, frame, W - 2 * frame, frame * 0.4f, wood * 0.9f);
    cv.fillRect(frame, frame, frame * 0.4f, sill - frame, wood * 0.95f);
    cv.fillRect(W - frame * 1.4f, frame, frame * 0.4f, sill - frame, wood * 0.8f);
    cv.fillRect(W * 0.5f - frame * 0.2f, frame, frame * 0.4f, sill - frame, wood * 0.9f);
    cv.fillRect(frame, H * 0.4f, W - 2 * frame, frame * 0.3f, wood * 0.9f);
    cv.fillRect(frame * 0.5f, sill - frame * 0.3f, W - frame, frame * 0.6f, Shader([=](float, float y) { return wood * (y < sill ? 1.0f : 0.8f); }));
    // Curtains at both sides.
    for (float side : {0.0f, 1.0f}) {
        const float x0 = side == 0 ? 0 : W - W * 0.16f;
        cv.fillRect(x0, 0, W * 0.16f, sill, Shader([=](float x, float) {
            const float fold = std::sin((x - x0) * 0.25f);
            return hx(0xC84A4A) * (0.75f + 0.25f * fold);
        }));
        for (float y = 20; y < sill; y += 40)
            for (float x = x0 + 8; x < x0 + W * 0.16f; x += 24) cv.fillCircle(x + std::fmod(y, 80.0f) * 0.15f, y, 4, hx(0xF2E0C0), 0.8f);
    }
    const float k = std::min(W, H) / 400.0f;
    const Vec2 seat{W * r.range(0.4f, 0.6f), sill - 2};
    const bool ginger = r.chance(0.6f);
    const Color fur = ginger ? hx(0xE89A4A) : hx(0x8A8A92), stripe = ginger ? hx(0xB0602A) : hx(0x4A4A52);
    // Works like the coat of the cat on the window seat, but with the roles of x and y swapped, so
    // the stripes lie level across the upright body.
    auto furShade = [=](Vec2 c, float rr) {
        return Shader([=](float x, float y) {
            const float t = std::clamp(((x - c.x) * 0.4f + (y - c.y) * 0.4f) / rr + 0.5f, 0.0f, 1.0f);
            const float st = std::sin((y - c.y) * 0.22f / k + std::sin((x - c.x) * 0.05f / k) * 2.0f) > 0.55f ? 1.0f : 0.0f;
            return fur.mix(stripe, 0.15f + 0.35f * t + 0.5f * st * (0.3f + 0.7f * t));
        });
    };
    // Tail, haunches, chest, bib and paws are stacked in that order, then the ears and the head
    // over them, so a joint is hidden under the shape that follows. The offsets are in units of k
    // from seat, which lies 2 pixels above the sill.
    const auto tail = curve({seat.x + 50 * k, seat.y - 10 * k}, {seat.x + 130 * k, seat.y}, {seat.x + 110 * k, seat.y - 70 * k}, 24);
    cv.strokePath(tail, 20 * k, 14 * k, furShade({seat.x + 100 * k, seat.y - 20 * k}, 40 * k));
    cv.fillEllipse(seat.x, seat.y - 65 * k, 70 * k, 68 * k, 0, furShade({seat.x, seat.y - 65 * k}, 70 * k));
    cv.fillEllipse(seat.x - 5 * k, seat.y - 110 * k, 45 * k, 60 * k, 0, furShade({seat.x, seat.y - 110 * k}, 50 * k));
    cv.fillEllipse(seat.x - 15 * k, seat.y - 95 * k, 22 * k, 35 * k, 0, hx(0xF8F0E4));
    for (float px : {-30.0f, 0.0f}) cv.fillEllipse(seat.x + px * k, seat.y - 8 * k, 16 * k, 10 * k, 0, hx(0xF8F0E4));
    const Vec2 head{seat.x - 5 * k, seat.y - 175 * k};
    for (float side : {-1.0f, 1.0f}) {
        cv.fillPolygon({{head.x + side * 12 * k, head.y - 30 * k}, {head.x + side * 42 * k, head.y - 68 * k}, {head.x + side * 46 * k, head.y - 10 * k}}, fur);
        cv.fillPolygon({{head.x + side * 20 * k, head.y - 30 * k}, {head.x + side * 40 * k, head.y - 56 * k}, {head.x + side * 40 * k, head.y - 18 * k}}, hx(0xF0B8A8));
    }
    cv.fillEllipse(head.x, head.y, 50 * k, 42 * k, 0, furShade(head, 45 * k));
    cv.fillEllipse(head.x, head.y + 18 * k, 24 * k, 16 * k, 0, hx(0xF8F0E4));
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 e{head.x + side * 20 * k, head.y - 5 * k};
        cv.fillEllipse(e.x, e.y, 11 * k, 9 * k, 0, hx(0x1A1410));
        cv.fillEllipse(e.x, e.y, 9 * k, 7.5f * k, 0, hx(0x7AC04A));
        cv.fillEllipse(e.x, e.y, 2.5f * k, 7 * k, 0, hx(0x0A0808));
        cv.fillCircle(e.x - 3 * k, e.y - 3 * k, 2 * k, hx(0xFFFFFF));
        for (int w = -1; w <= 1; ++w)
            cv.strokeLine({head.x + side * 16 * k, head.y + 18 * k + w * 4 * k}, {head.x + side * 62 * k, head.y + 12 * k + w * 10 * k}, 1.0f, hx(0xFFFFFF), 0.8f);
    }
    cv.fillPolygon({{head.x - 5 * k, head.y + 10 * k}, {head.x + 5 * k, head.y + 10 * k}, {head.x, head.y + 16 * k}}, hx(0xD87A7A));
    // Potted plants on the sill.
    for (int i = 0; i < 2; ++i) {
        const float px = i == 0 ? W * 0.22f : W * 0.8f;
        cv.fillPolygon({{px - 22 * k, sill - 40 * k}, {px + 22 * k, sill - 40 * k}, {px + 16 * k, sill}, {px - 16 * k, sill}}, Shader([=](float x, float) {
            return hx(0xC8643A) * (x < px ? 1.1f : 0.85f);
        }));
        for (int l = 0; l < 12; ++l) {
            // The twelve leaves fan out over the pot from 18 to 162 degrees. The minus sign turns
            // them upward, because y grows downward.
            const float a = -kPi * (0.1f + 0.8f * l / 11.0f);
            const float len = r.range(30, 60) * k;
            // The control point sits at full height and half the reach, while the tip drops back
            // to 80 percent of the height, so the leaf arches over at its end.
            cv.strokePath(curve({px, sill - 40 * k}, {px + std::cos(a) * len * 0.5f, sill - 40 * k + std::sin(a) * len}, {px + std::cos(a) * len, sill - 40 * k + std::sin(a) * len * 0.8f}),
                          6 * k, 1.0f, hx(0x3A7A3A).mix(hx(0x7AB04A), r.uniform()));
        }
    }
    s.brushStrokes(static_cast<int>(W * H / 50), 7.0f, 2.0f, 0.3f);
    s.finish(0.05f, 0.25f);
}

// Paints the pond from the bottom up: water, fallen leaves, stones, fish, pads and ripple rings,
// then lotus and bank where they apply. Two choices are independent: lotus sets the water colours
// and adds pads and flowers, while a wide canvas makes the fish circle and adds the bank. ox
// shifts the noise so that ponds differ.
void AnimalPainter::koi(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    // Clear green water with stones, or a warm, muddy lotus pond crowded with pads and blooms.
    const bool lotus = r.chance(0.5f);
    const float ox = r.range(0, 100);
    const Color deep = lotus ? hx(0x2A2A14) : hx(0x0E3A40), shallow = lotus ? hx(0x6A6A34) : hx(0x2A6A5A), glint = lotus ? hx(0xB0A060) : hx(0x6AB0A0);
    const Color skyTint = lotus ? hx(0xA8A888) : hx(0x9CC8CC);
    cv.apply([&](int x, int y, Color) {
        const float depth = s.noise().fbm(x * 0.004f + ox, y * 0.004f, 4);
        // The eighth power leaves light only where the noise is close to zero, which draws thin
        // bright lines: a noise value of 0 gives 1, 0.1 gives 0.43 and 0.3 gives 0.06.
        const float caustic = std::pow(1.0f - std::fabs(s.noise().at(x * 0.03f, y * 0.03f + ox)), 8.0f);
        // Clouds of the sky overhead show in the still water as pale drifting shapes.
        const float sky = std::clamp((s.noise().fbm(x * 0.005f - ox, y * 0.009f + 11.0f, 3) - 0.05f) * 2.2f, 0.0f, 1.0f);
        const float sheen = 0.5f + 0.5f * std::sin((x * 0.6f + y) / (W + H) * 2.6f + ox);
        return deep.mix(shallow, std::clamp(0.5f + depth, 0.0f, 1.0f)).mix(skyTint, sky * 0.45f + sheen * 0.12f) + glint * (caustic * 0.25f);
    });
    // Leaves fallen from the trees round the pond float here and there.
    for (int i = 0; i < 16; ++i) {
        const Vec2 c{r.range(0, W), r.range(0, H)};
        const float a = r.range(0, 2 * kPi), len = r.range(7, 13) * std::min(W, H) / 400.0f;
        const Color leaves[] = {hx(0xD8742A), hx(0xC8402A), hx(0xE8B040), hx(0x9A6A2A)};
        const Color leaf = leaves[r.below(4)];
        cv.fillEllipse(c.x + 3, c.y + 4, len, len * 0.45f, a, hx(0x061A1E), 0.35f);
        cv.fillEllipse(c.x, c.y, len, len * 0.45f, a, leaf);
        cv.strokeLine({c.x - std::cos(a) * len, c.y - std::sin(a) * len}, {c.x + std::cos(a) * len * 1.3f, c.y + std::sin(a) * len * 1.3f}, 1.0f, leaf * 0.6f);
    }
    for (int i = 0; i < 12; ++i) s.rock({r.range(0, W), r.range(0, H)}, r.range(10, 30), hx(0x2A4A40));
    const float k = std::min(W, H) / 400.0f;
    const int fish = 5 + r.below(3);
    // The wide pond is seen from its stone bank with the fish circling in one round; in the tall
    // one they swim every way across open water.
    const bool circling = !s.portrait();
    const float turn0 = r.range(0, 2 * kPi);
    for (int i = 0; i < fish; ++i) {
        // The fish are spaced evenly round the ring and then shifted by at most 0.2 radians. With
        // seven fish the spacing is about 0.9, so even two that shift toward each other stay
        // nearly 0.5 apart.
        const float around = turn0 + i * 2 * kPi / fish + r.range(-0.2f, 0.2f);
        const Vec2 c = circling ? Vec2{W * 0.5f + std::cos(around) * W * 0.26f, H * 0.4f + std::sin(around) * H * 0.24f}
                                : Vec2{r.range(0.1f, 0.9f) * W, r.range(0.1f, 0.9f) * H};
        const float heading = r.range(0, 2 * kPi);
        // On the ring a fish lies along the tangent, a quarter turn from its own place, and all of
        // them bend the same way. In open water both the heading and the bend are random.
        const float a = circling ? around + kPi * 0.5f : heading, len = r.range(90, 140) * k, bend = circling ? 0.5f : r.range(-0.6f, 0.6f);
        std::vector<Vec2> spine;
        for (int j = 0; j <= 20; ++j) {
            const float t = static_cast<float>(j) / 20;
            // Index 0 is the head and index 20 the tail. t - 0.5 is negative at the head, so the
            // head lies half a length from c against the direction a, and the fish swims that way.
            // Letting the angle change with t curls the body: a bend of 0.5 turns the head by
            // -0.15 and the tail by 0.35 radians.
            const float aa = a + bend * (t - 0.3f);
            spine.push_back({c.x + std::cos(aa) * len * (t - 0.5f), c.y + std::sin(aa) * len * (t - 0.5f)});
        }
        // The snout starts at 2 percent of the length, and the square root widens it quickly to
        // about 14 percent a quarter of the way back, which makes it blunt. From there the body
        // narrows in a straight line to 1.5 percent at the tail.
        auto half = [=](float t) { return len * (t < 0.25f ? 0.12f * std::sqrt(t / 0.25f) + 0.02f : 0.14f * (1.0f - (t - 0.25f) / 0.75f) + 0.015f); };
        std::vector<Vec2> shadow = ribbon(spine, half);
        // The shadow is the body's own outline moved 8 units right and 10 down. It goes in before
        // the fins and the body, so just the part that sticks out from under the fish stays
        // visible.
        for (Vec2& p : shadow) p = {p.x + 8 * k, p.y + 10 * k};
        cv.fillPolygon(shadow, hx(0x061A1E), 0.45f);
        // The tail's direction is read from the last stretch of the bent spine, not from a, so the
        // tail fins continue the curl. The spine has 21 points, which makes 18 the third from the
        // end.
        const Vec2 tail = spine.back(), pre = spine[18];
        const float ta = std::atan2(tail.y - pre.y, tail.x - pre.x);
        for (float side : {-0.6f, 0.6f})
            cv.fillEllipse(tail.x + std::cos(ta + side) * len * 0.12f, tail.y + std::sin(ta + side) * len * 0.12f, len * 0.15f, len * 0.05f, ta + side, hx(0xF4E8E0), 0.8f);
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 p = spine[6];
            cv.fillEllipse(p.x + std::cos(a + side * 1.7f) * len * 0.14f, p.y + std::sin(a + side * 1.7f) * len * 0.14f, len * 0.09f, len * 0.04f, a + side * 1.2f, hx(0xF8EEE8), 0.75f);
        }
        const float po = r.range(0, 100);
        const bool gold = r.chance(0.25f);
        cv.fillPolygon(ribbon(spine, half), Shader([=, &s](float x, float y) {
            const float patch = s.noise().fbm(x * 0.04f / k + po, y * 0.04f / k, 3);
            // Noise splits the skin into patches: red above 0.05, black below -0.35 and white
            // between. po moves each fish to its own part of the noise. A gold fish skips the
            // patches.
            Color c2 = gold ? hx(0xF2B030) : (patch > 0.05f ? hx(0xE8461E) : hx(0xF8F4EE));
            if (!gold && patch < -0.35f) c2 = hx(0x1A1A1A);
            return c2 * (0.9f + 0.2f * s.noise().at(x * 0.3f, y * 0.3f));
        }));
        const Vec2 head = spine[1];
        cv.fillCircle(head.x + std::cos(a + 1.2f) * len * 0.06f, head.y + std::sin(a + 1.2f) * len * 0.06f, 2.0f * k, hx(0x101010));
        cv.fillCircle(head.x + std::cos(a - 1.2f) * len * 0.06f, head.y + std::sin(a - 1.2f) * len * 0.06f, 2.0f * k, hx(0x101010));
    }
    for (int i = 0; i < 9; ++i) {
        const Vec2 c{r.range(0, W), r.range(0, H)};
        const float rr = r.range(22, 42) * k, notch = r.range(0, 2 * kPi);
        std::vector<Vec2> pad{c};
        for (int j = 0; j <= 30; ++j) {
            // The arc leaves out 0.7 radians, about 40 degrees, centred on notch. Because the
            // outline starts at the pad's centre, closing it cuts that gap in as a wedge.
            const float aa = notch + 0.35f + (2 * kPi - 0.7f) * j / 30.0f;
            pad.push_back({c.x + std::cos(aa) * rr, c.y + std::sin(aa) * rr});
        }
        cv.fillPolygon(pad, Shader([=](float x, float y) {
            const float vein = std::sin(std::atan2(y - c.y, x - c.x) * 9.0f) > 0.9f ? 0.85f : 1.0f;
            return hx(0x3A8A3A).mix(hx(0x7AB84A), std::hypot(x - c.x, y - c.y) / rr) * vein;
        }));
        if (r.chance(0.4f))
            for (int p = 0; p < 8; ++p) {
                const float aa = p * kPi / 4;
                cv.fillEllipse(c.x + std::cos(aa) * rr * 0.25f, c.y + std::sin(aa) * rr * 0.25f, rr * 0.28f, rr * 0.12f, aa, hx(0xF8B8D0));
            }
    }
    for (int i = 0; i < 6; ++i) {
        const Vec2 c{r.range(0, W), r.range(0, H)};
        for (int ring = 1; ring <= 3; ++ring) {
            std::vector<Vec2> circle;
            for (int j = 0; j <= 40; ++j) circle.push_back({c.x + std::cos(j * kPi / 20) * ring * 12 * k, c.y + std::sin(j * kPi / 20) * ring * 8 * k});
            cv.strokePath(circle, 1.2f, 1.2f, hx(0xC8F0E8), 0.35f / ring);
        }
    }
    if (lotus) {
        // Broad pads with their notch, a few pink lotus flowers standing up out of them.
        for (int i = 0; i < 22; ++i) {
            const Vec2 p{r.range(0.0f, 1.0f) * W, r.range(0.0f, 1.0f) * H};
            const float pr = r.range(22.0f, 48.0f) * k, notch = r.range(0.0f, 2 * kPi);
            std::vector<Vec2> pad;
            for (int j = 0; j <= 30; ++j) {
                const float a = notch + 0.35f + (2 * kPi - 0.7f) * j / 30.0f;
                pad.push_back({p.x + std::cos(a) * pr, p.y + std::sin(a) * pr * 0.8f});
            }
            pad.push_back(p);
            cv.fillPolygon(pad, Shader([=](float x, float y) {
                // Dividing the y offset by 0.8 undoes the flattening of the pad, so d is 1 on the
                // rim in every direction and the shading follows the outline.
                const float d = std::hypot(x - p.x, (y - p.y) / 0.8f) / pr;
                return hx(0x3A7A2A).mix(hx(0x8AB84A), 0.3f + 0.4f * d) * (0.9f + 0.15f * std::sin(std::atan2(y - p.y, x - p.x) * 9.0f));
            }));
            // Pads 0, 4, 8, 12, 16 and 20 carry a flower, six in all. It is centred a fifth of the
            // pad's radius above the middle, which makes it seem to stand up from the water.
            if (i % 4 == 0) {
                for (int petal = 0; petal < 8; ++petal) {
                    const float a = petal * kPi / 4 + r.range(-0.2f, 0.2f);
                    cv.fillEllipse(p.x + std::cos(a) * pr * 0.3f, p.y - pr * 0.2f + std::sin(a) * pr * 0.2f, pr * 0.32f, pr * 0.12f, a, hx(0xF4A0B8).mix(hx(0xFFE8F0), r.uniform() * 0.5f));
                }
                cv.fillCircle(p.x, p.y - pr * 0.2f, pr * 0.1f, hx(0xF2D24A));
            }
        }
    }
    if (circling) {
        // Rounded granite stones along the near bank, moss in their joints.
        const float bank = H * 0.8f;
        cv.fillRect(0, bank + H * 0.04f, W, H, hx(0x4A5A3A));
        // x advances at the end of the body by 80 to 100 percent of the stone's width, while the
        // ellipse is 110 percent wide, so neighbouring stones overlap. The row starts at or left
        // of the edge and runs 30 pixels past the right one.
        for (float x = -r.range(0, 30); x < W + 30;) {
            const float rw = r.range(40, 75) * k, rh = r.range(26, 44) * k;
            const Vec2 c{x + rw * 0.5f, bank + H * 0.06f + r.range(-6, 10) * k};
            const Color stone = hx(0x8A8A82).mix(hx(0xB8B2A4), r.uniform());
            cv.fillEllipse(c.x + 4 * k, c.y + 6 * k, rw * 0.55f, rh * 0.55f, 0, hx(0x1A2A22), 0.5f);
            cv.fillEllipse(c.x, c.y, rw * 0.55f, rh * 0.55f, r.range(-0.2f, 0.2f), Shader([=, &s](float px, float py) {
                const float lit = std::clamp(0.5f - (py - c.y) / rh - (px - c.x) / (rw * 2), 0.0f, 1.0f);
                return stone.mix(hx(0xE8E4D8), lit * 0.4f) * (0.85f + 0.2f * s.noise().fbm(px * 0.08f, py * 0.08f, 3));
            }));
            cv.fillEllipse(c.x - rw * 0.2f, c.y - rh * 0.35f, rw * 0.2f, rh * 0.1f, 0, hx(0x6A8A3A), 0.6f);
            x += rw * r.range(0.8f, 1.0f);
        }
    }
    s.brushStrokes(static_cast<int>(W * H / 50), 8.0f, 2.2f, 0.25f);
    s.finish(0.05f, 0.2f);
}

// The canvas shape chooses between two framings. The wide close-up leaves out the sun, mountains
// and stream, fills the background with soft blossom and enlarges the units by half. Both share
// the rest in this depth order: main branch, blossoms, twigs from the other side, swallows,
// perched birds and loose petals.
void AnimalPainter::birds(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    const float ox = r.range(0, 100);
    // The colour already on the canvas is ignored, so this pass overwrites everything and has to
    // come first.
    cv.apply([&](int x, int y, Color) {
        const float n = s.noise().fbm(x * 0.003f + ox, y * 0.003f, 4);
        return hx(0xF4E8D8).mix(hx(0xB8D4E0), std::clamp(0.5f + n + y / H * 0.3f - 0.2f, 0.0f, 1.0f));
    });
    // The wide picture is a close view of the birds on one low bough against open washes; the
    // tall one stands back to show the sun and the misty mountains behind the branch.
    const bool closeUp = !s.portrait();
    const Vec2 sunAt{W * r.range(0.6f, 0.85f), H * 0.25f};
    if (!closeUp) cv.fillCircle(sunAt.x, sunAt.y, std::min(W, H) * 0.14f, hx(0xE8604A), 0.85f, 3.0f);
    // Ink-wash mountains behind, paler with distance.
    for (int layer = 0; layer < (closeUp ? 0 : 3); ++layer) {
        const Profile m = s.ridgeProfile(H * (0.6f + 0.13f * layer), H * (0.25f - 0.05f * layer), (2.5f + layer) / W, 0.6f);
        const Color ink = hx(0x8AA0B0).mix(hx(0x3A5060), layer * 0.35f);
        cv.fillBelow([&](float x) { return m.at(x); }, Shader([&, ink](float x, float y) {
            // The ink fades from the ridge line downward over a quarter of the picture's height.
            // The foot of each mountain turns to the colour of mist, and the next, darker layer
            // stands out against it.
            const float fade = std::clamp((y - m.at(x)) / (H * 0.25f), 0.0f, 1.0f);
            return ink.mix(hx(0xF0E8DC), fade * 0.8f) * (0.95f + 0.1f * s.noise().fbm(x * 0.02f, y * 0.02f, 3));
        }), 0.85f);
    }
    // Watercolour blooms: pale washes of pink, blue and ochre over the paper.
    const float hues[] = {0.95f, 0.58f, 0.12f, 0.8f};
    for (int i = 0; i < 40; ++i)
        cv.fillCircle(r.range(0, W), r.range(0, H), r.range(20, 80), Color::hsv(hues[r.below(4)], 0.3f, 0.92f), 0.17f, 30.0f);
    // Close up, the blossom of the trees behind melts into soft pink and white rounds.
    if (closeUp)
        for (float gy = 10; gy < H * 0.75f; gy += 55)
            for (float gx = 10; gx < W; gx += 60)
                cv.fillCircle(gx + r.range(0, 50), gy + r.range(0, 45), r.range(8, 24), hx(0xF4A8C4).mix(hx(0xFFFFFF), r.uniform() * 0.6f), r.range(0.45f, 0.75f), 5.0f);
    const float k = std::min(W, H) / 400.0f * (closeUp ? 1.5f : 1.0f);
    const bool fromLeft = r.chance(0.5f);
    // The branch starts 20 pixels outside the picture, so its cut end is not seen, and reaches 95
    // percent of the way across.
    const float sx = fromLeft ? -20.0f : W + 20.0f, ex = fromLeft ? W * 0.95f : W * 0.05f;
    const auto branch = closeUp ? curve({sx, H * 0.9f}, {W * 0.5f, H * 0.66f}, {ex, H * r.range(0.72f, 0.8f)}, 40)
                                : curve({sx, H * 0.75f}, {W * 0.5f, H * 0.4f}, {ex, H * r.range(0.3f, 0.55f)}, 40);
    const Color bark = hx(0x3A2A24);
    cv.fillPolygon(ribbon(branch, [=](float t) { return (14 - 11 * t) * k; }), bark);
    std::vector<Vec2> blossomSpots;
    for (int i = 4; i < 38; i += 3 + r.below(3)) {
        const Vec2 p = branch[i];
        // The angle is taken from straight up, -90 degrees, and turned by 17 to 69 degrees toward
        // the side the branch comes from, so the twigs point up and back.
        const float a = (fromLeft ? -1.0f : 1.0f) * r.range(0.3f, 1.2f) - kPi * 0.5f;
        const float len = r.range(40, 110) * k;
        const Vec2 end{p.x + std::cos(a) * len, p.y + std::sin(a) * len};
        cv.strokePath(curve(p, {(p.x + end.x) * 0.5f + r.range(-10, 10), (p.y + end.y) * 0.5f}, end), 5 * k, 1.5f * k, bark);
        // Each twig leaves three places for blossom: its tip, its middle and its root. They are
        // collected here and painted in a later loop, so no twig of this branch can cover a
        // flower.
        blossomSpots.push_back(end);
        blossomSpots.push_back({(p.x + end.x) * 0.5f, (p.y + end.y) * 0.5f});
        blossomSpots.push_back(p);
    }
    for (const Vec2& p : blossomSpots)
        for (int b = 0; b < 4; ++b) {
            const Vec2 c{p.x + r.range(-16, 16) * k, p.y + r.range(-14, 14) * k};
            const float rr = r.range(6, 11) * k, a0 = r.range(0, kPi);
            const Color petal = hx(0xF8C8D8).mix(hx(0xFFFFFF), r.uniform() * 0.6f);
            for (int q = 0; q < 5; ++q) {
                const float a = a0 + q * 2 * kPi / 5;
                cv.fillEllipse(c.x + std::cos(a) * rr * 0.55f, c.y + std::sin(a) * rr * 0.55f, rr * 0.55f, rr * 0.42f, a, petal);
            }
            cv.fillCircle(c.x, c.y, rr * 0.25f, hx(0xD8507A));
        }
    // Slighter branches from the other side fill the open sky.
    const int twigs = s.portrait() ? 2 : 1;
    for (int tw = 0; tw < twigs; ++tw) {
        // The first twig crosses near the top. The second appears in tall pictures alone; it
        // enters at 80 to 90 percent of the height and rises to between 62 and 72.
        const float y0 = tw == 0 ? H * r.range(0.02f, 0.12f) : H * r.range(0.8f, 0.9f);
        const float y1 = tw == 0 ? H * r.range(0.12f, 0.25f) : H * r.range(0.62f, 0.72f);
        const auto twig = curve({fromLeft ? W + 20 : -20.0f, y0}, {W * 0.5f, (y0 + y1) * 0.5f - H * 0.05f},
                                {fromLeft ? W * 0.22f : W * 0.78f, y1}, 30);
        cv.fillPolygon(ribbon(twig, [=](float t) { return (7 - 5 * t) * k; }), bark);
        for (int i = 2; i < 30; i += 3)
            for (int b = 0; b < 3; ++b) {
                const Vec2 c{twig[i].x + r.range(-14, 14) * k, twig[i].y + r.range(-12, 12) * k};
                const float rr = r.range(5, 9) * k, a0 = r.range(0, kPi);
                for (int q = 0; q < 5; ++q) {
                    const float a = a0 + q * 2 * kPi / 5;
                    cv.fillEllipse(c.x + std::cos(a) * rr * 0.55f, c.y + std::sin(a) * rr * 0.55f, rr * 0.55f, rr * 0.42f, a, hx(0xF8D0E0));
                }
                cv.fillCircle(c.x, c.y, rr * 0.25f, hx(0xD8507A));
            }
    }
    // Swallows cross the open sky.
    for (int i = 0; i < (closeUp ? 6 : 4); ++i) {
        const Vec2 b{r.range(0.1f, 0.9f) * W, r.range(0.05f, closeUp ? 0.45f : 0.3f) * H};
        const float sz = r.range(12, 20) * k, dir = r.chance(0.5f) ? 1.0f : -1.0f;
        cv.fillEllipse(b.x, b.y, sz * 0.6f, sz * 0.25f, 0, hx(0x2A2A3A));
        // dir is the way the swallow flies. Wings and tail are offset by -dir, so they sweep back
        // behind the body.
        cv.fillPolygon({{b.x, b.y}, {b.x - dir * sz * 0.8f, b.y - sz * 0.9f}, {b.x - dir * sz * 0.2f, b.y - sz * 0.1f}}, hx(0x2A2A3A));
        cv.fillPolygon({{b.x, b.y}, {b.x - dir * sz * 0.9f, b.y + sz * 0.6f}, {b.x - dir * sz * 0.3f, b.y + sz * 0.1f}}, hx(0x3A3A4A));
        cv.fillPolygon({{b.x - dir * sz * 0.5f, b.y}, {b.x - dir * sz * 1.3f, b.y - sz * 0.2f}, {b.x - dir * sz * 1.2f, b.y + sz * 0.2f}}, hx(0x2A2A3A));
    }
    // A stream runs below through the misty hills.
    std::vector<Vec2> stream;
    for (int i = 0; i <= 24; ++i) {
        const float t = i / 24.0f;
        stream.push_back({W * (0.2f + 0.6f * t) + std::sin(t * 6.0f) * W * 0.08f, H * (0.85f + 0.15f * t)});
    }
    if (!closeUp) cv.strokePath(stream, 4 * k, 30 * k, hx(0xA8C8D8), 0.7f);
    const Color plumage[][2] = {{hx(0x3A6AB0), hx(0xF09A4A)}, {hx(0x6A7A3A), hx(0xF4E0A0)}, {hx(0x8A4A3A), hx(0xF4D0B0)}};
    const int count = 2 + r.below(2);
    for (int i = 0; i < count; ++i) {
        // The birds use indices 10 to 13, 19 to 22 and 28 to 31 of the branch's 41 points. These
        // ranges are at least 6 steps apart, so two birds cannot land on the same spot and a third
        // bird stays in range. A fourth could still reach index 40 at most.
        const Vec2 p = branch[10 + i * 9 + r.below(4)];
        const float face = r.chance(0.5f) ? 1.0f : -1.0f;
        const auto& col = plumage[r.below(3)];
        // The body's centre is 26 units above the branch point. The legs start 16 units below that
        // centre and end at p.y, so the feet meet the middle line of the branch.
        const Vec2 b{p.x, p.y - 26 * k};
        cv.fillPolygon({{b.x - face * 10 * k, b.y + 5 * k}, {b.x - face * 48 * k, b.y + 22 * k}, {b.x - face * 44 * k, b.y + 30 * k}, {b.x - face * 6 * k, b.y + 16 * k}}, col[0] * 0.8f);
        cv.fillEllipse(b.x, b.y, 24 * k, 20 * k, 0, Shader([=](float x, float y) {
            // The first plumage colour is the back and the second the breast. The back colour has
            // a share of 0.3 at the body's centre, is full from 14 units above it and gone from 6
            // units below.
            return col[1].mix(col[0], std::clamp((b.y - y) / (20 * k) + 0.3f, 0.0f, 1.0f));
        }));
        cv.fillEllipse(b.x - face * 6 * k, b.y - 2 * k, 16 * k, 10 * k, -face * 0.3f, col[0] * 0.75f);
        const Vec2 h{b.x + face * 14 * k, b.y - 16 * k};
        cv.fillCircle(h.x, h.y, 13 * k, col[0]);
        cv.fillPolygon({{h.x + face * 10 * k, h.y - 3 * k}, {h.x + face * 22 * k, h.y + 1 * k}, {h.x + face * 10 * k, h.y + 4 * k}}, hx(0xE8B040));
        cv.fillCircle(h.x + face * 5 * k, h.y - 2 * k, 3 * k, hx(0x101010));
        cv.fillCircle(h.x + face * 4 * k, h.y - 3 * k, 1 * k, hx(0xFFFFFF));
        cv.strokeLine({b.x - 4 * k, b.y + 16 * k}, {b.x - 4 * k, p.y}, 1.5f * k, hx(0x4A3A2A));
        cv.strokeLine({b.x + 4 * k, b.y + 16 * k}, {b.x + 4 * k, p.y}, 1.5f * k, hx(0x4A3A2A));
    }
    for (int i = 0; i < (s.portrait() ? 260 : 160); ++i)
        cv.fillEllipse(r.range(0, W), r.range(0, H), 4 * k, 2.5f * k, r.range(0, kPi), hx(0xF8C8D8).mix(hx(0xE890A8), r.uniform()), 0.85f);
    s.brushStrokes(static_cast<int>(W * H / 50), 10.0f, 3.0f, 0.25f);
    s.finish(0.06f, 0.18f);
}

namespace {

// A red deer stag in profile, standing on `hoof` (the ground line under the middle of the body),
// `face` +1 looking right. With `lifted` his head is raised high and the muzzle tipped up.
void stag(Canvas& cv, Vec2 hoof, float k, float face, bool lifted, Color light) {
    // P places a point given in the stag's own units: x forward, y down, origin at the ground
    // under the body. Multiplying x by face mirrors it, so the coordinates below can be written
    // for a stag looking right.
    const auto P = [=](float x, float y) { return Vec2{hoof.x + face * x * k, hoof.y + y * k}; };
    const Color coat = hx(0x8A4E2A), coatDark = hx(0x5A3018), belly = hx(0xD8B890), hoofC = hx(0x2A1A12), horn = hx(0xD8C8A8);
    const auto coatShade = [=](Vec2 top, float span) {
        // t runs down the part and darkens it, while light tints the upper side toward the way he
        // faces, by at most 0.2. Each body part passes its own top and span, so the shading fits
        // its size.
        return Shader([=](float x, float y) {
            const float t = std::clamp((y - top.y) / span, 0.0f, 1.0f);
            const float lit = std::clamp(0.5f + 0.5f * face * (x - top.x) / span, 0.0f, 1.0f);
            return coat.mix(coatDark, t * 0.55f).mix(light, (1 - t) * lit * 0.2f);
        });
    };
    // Legs: jointed at elbow, knee and fetlock in front; stifle, hock and fetlock behind.
    const auto leg = [&](std::initializer_list<Vec2> joints, float w0, Color c) {
        std::vector<Vec2> pts(joints);
        cv.strokePath(pts, w0 * k, 4.5f * k, c);
        const Vec2 last = pts.back();
        cv.fillPolygon({{last.x - 4 * k, last.y - 6 * k}, {last.x + face * 6 * k, last.y}, {last.x - face * 4 * k, last.y}}, hoofC);
    };
    // The far legs are painted first and darkened, so the body covers their upper ends. Each list
    // of joints ends at y = 0, which keeps the hooves on the ground line.
    leg({P(38, -72), P(41, -40), P(37, -10), P(39, 0)}, 9, coatDark * 0.85f);
    leg({P(-52, -74), P(-68, -42), P(-63, -10), P(-64, 0)}, 12, coatDark * 0.85f);
    // The far antler, behind the head and in shade.
    const float tilt = lifted ? -0.55f : 0.35f;
    const Vec2 head = lifted ? P(74, -178) : P(92, -160);
    // Turns a head point by tilt about the head's centre before the mirroring, so the same tilt
    // works for both directions. A negative tilt raises the muzzle: lifted, the point (38, 3)
    // comes out at about (34, -17), or 17 units above the centre.
    const auto HP = [=](float x, float y) {
        const float ca = std::cos(tilt), sa = std::sin(tilt);
        return Vec2{head.x + face * (x * ca - y * sa) * k, head.y + (x * sa + y * ca) * k};
    };
    // Draws either antler. spread scales just the backward offsets of the beam, and the far antler
    // uses 1.25 so that it shows beside the near one. When the head is lifted, lean moves the
    // middle of the beam from 26 to 38 units back and its end from 6 to 24, to go with the raised
    // muzzle.
    const auto antler = [&](Vec2 base, float spread, Color c) {
        const float lean = lifted ? -0.6f : 0.0f;
        const Vec2 b1{base.x - face * (26 - lean * 20) * k * spread, base.y - 40 * k}, b2{base.x - face * (6 - lean * 30) * k * spread, base.y - 82 * k};
        const auto beam = curve(base, b1, b2, 20);
        cv.strokePath(beam, 5.5f * k, 2.5f * k, c);
        // Brow and bez tines forward, a trez tine, then the crown's fork at the top.
        const int at[] = {3, 7, 12};
        // at and len are read in pairs: the tines start at points 3, 7 and 12 of the beam's 21 and
        // get shorter upward.
        const float len[] = {24, 20, 16};
        for (int i = 0; i < 3; ++i) {
            const Vec2 m = beam[at[i]];
            cv.strokePath(curve(m, {m.x + face * len[i] * 0.6f * k, m.y - 2 * k}, {m.x + face * len[i] * k, m.y - len[i] * 0.7f * k}, 8), 3.5f * k, 1.4f * k, c);
        }
        cv.strokePath(curve(beam[17], {beam[17].x - face * 10 * k, beam[17].y - 8 * k}, {beam[17].x - face * 14 * k, beam[17].y - 20 * k}, 8), 3 * k, 1.4f * k, c);
        cv.strokePath(curve(beam[17], {beam[17].x + face * 4 * k, beam[17].y - 10 * k}, {beam[17].x + face * 2 * k, beam[17].y - 22 * k}, 8), 3 * k, 1.4f * k, c);
    };
    // Painted before the neck and skull so that they can cover its base. The near antler is the
    // last thing drawn on the stag.
    antler({HP(-8, -9).x - face * 7 * k, HP(-8, -9).y + 1 * k}, 1.25f, horn * 0.72f);
    // Neck: thick at the shoulder and tapering to the head, a darker shaggy mane at the throat.
    const Vec2 n0 = P(34, -96), n1 = HP(-8, 2);
    const Vec2 bend = lifted ? P(58, -140) : P(70, -128);
    const auto neck = curve(n0, bend, n1, 16);
    cv.fillPolygon(ribbon(neck, [=](float t) { return (22 - 12 * t) * k; }), coatShade(n1, 70 * k));
    // Body: deep chest, a level back, the belly tucked up toward the flank, a round rump.
    const float bodyPts[][2] = {{44, -112}, {20, -108}, {-10, -106}, {-40, -108}, {-62, -110}, {-75, -100}, {-80, -86}, {-74, -72},
                                {-60, -66}, {-34, -64}, {0, -63}, {30, -60}, {50, -64}, {60, -76}, {60, -92}, {54, -104}};
    // The points run from the shoulder along the back to the rump and return along the belly to
    // the chest, so their order has to be kept. Passing each through P places and mirrors the
    // outline.
    std::vector<Vec2> body;
    for (const auto& q : bodyPts) body.push_back(P(q[0], q[1]));
    cv.fillPolygon(body, coatShade(P(0, -108), 50 * k));
    cv.fillEllipse(P(-6, -62).x, P(-6, -62).y, 40 * k, 6 * k, 0, belly * 0.9f, 0.6f, 4.0f);
    // The pale rump patch and short dark tail.
    cv.fillEllipse(P(-72, -90).x, P(-72, -90).y, 9 * k, 15 * k, 0.2f * face, belly);
    cv.fillEllipse(P(-78, -98).x, P(-78, -98).y, 4 * k, 9 * k, 0.3f * face, coatDark);
    // Near legs over the body, with the thigh's bulge drawn into the haunch.
    cv.fillEllipse(P(-50, -84).x, P(-50, -84).y, 26 * k, 24 * k, 0.3f * face, coatShade(P(-50, -104), 46 * k));
    leg({P(-44, -80), P(-60, -44), P(-55, -10), P(-56, 0)}, 13, coat * 0.92f);
    leg({P(46, -78), P(49, -40), P(46, -10), P(47, 0)}, 10, coat * 0.95f);
    // The mane hangs shaggy at the throat.
    for (size_t i = 6; i + 2 < neck.size(); i += 2) {
        // Five tufts sit on neck points 6, 8, 10, 12 and 14, counted from the shoulder, and shrink
        // toward the head as t grows.
        const float t = static_cast<float>(i) / (neck.size() - 1);
        const Vec2 m = neck[i];
        cv.fillEllipse(m.x + face * (9 - 4 * t) * k, m.y + 6 * k, (6 - 2 * t) * k, (10 - 3 * t) * k, face * 0.4f, coatDark, 0.5f, 3.0f);
    }
    std::vector<Vec2> skull;
    const float headPts[][2] = {{-14, -6}, {-4, -11}, {10, -9}, {24, -5}, {34, -2}, {38, 3}, {34, 8}, {20, 9}, {4, 11}, {-10, 9}};
    for (const auto& q : headPts) skull.push_back(HP(q[0], q[1]));
    cv.fillPolygon(skull, coatShade(HP(0, -11), 22 * k));
    // The face is placed through HP, so it moves with the skull. Mirroring reverses the sense of a
    // rotation, so the ellipses take tilt * face as their angle.
    cv.fillEllipse(HP(30, 4).x, HP(30, 4).y, 8 * k, 5 * k, tilt * face, belly * 0.8f);
    cv.fillEllipse(HP(36, 1).x, HP(36, 1).y, 3.2f * k, 2.4f * k, tilt * face, hoofC);
    cv.fillEllipse(HP(6, -3).x, HP(6, -3).y, 3.2f * k, 2.2f * k, tilt * face, hx(0x140C08));
    cv.fillCircle(HP(7, -4).x, HP(7, -4).y, 0.9f * k, hx(0xFFF4E0));
    // Ears laid back under the antlers.
    const Vec2 ear = HP(-10, -8);
    cv.fillEllipse(ear.x - face * 8 * k, ear.y - 3 * k, 11 * k, 4.5f * k, face * (lifted ? 0.1f : -0.35f), coat * 0.9f);
    cv.fillEllipse(ear.x - face * 8 * k, ear.y - 3 * k, 7 * k, 2 * k, face * (lifted ? 0.1f : -0.35f), belly * 0.8f);
    antler(HP(-2, -10), 1.0f, horn);
}

}  // namespace

// The canvas shape settles the whole picture through fog: colours, rows of trunks, the canopy or
// the layers of mist, the scale and the pose, since fog is also passed to stag() as its lifted
// flag. Trees and air come first, then the ground, the stag, and the ferns in front of his feet.
void AnimalPainter::deer(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    // The wide picture is a sunny morning clearing with light slanting through the canopy; the
    // tall one is deep in a cold fog where only the trunks show, the stag close and calling.
    const bool fog = s.portrait();
    if (fog) s.sky({{0, hx(0xD8DEDC)}, {0.6f, hx(0xC4CCC8)}, {1.0f, hx(0x8A9A8E)}}, {W * 0.5f, H * 0.3f}, hx(0xF4F4EC), W * 0.6f, 0.6f);
    else s.sky({{0, hx(0xE8D8B8)}, {0.6f, hx(0xC8D4C0)}, {1.0f, hx(0x8AA08A)}}, {W * 0.65f, H * 0.2f}, hx(0xFFE8B0), W * 0.5f, 0.8f);
    // Rows of trunks fading back into the mist.
    const int layers = fog ? 5 : 4;
    for (int layer = 0; layer < layers; ++layer) {
        // haze is the share of mist colour in the trunks, from the back row to the front: 0.85,
        // 0.67, 0.49, 0.31, 0.13 in the fog and 0.75, 0.53, 0.31, 0.09 in the clearing. One more
        // layer would take it below zero in either case.
        const float haze = fog ? 0.85f - layer * 0.18f : 0.75f - layer * 0.22f;
        const int trunks = fog ? 7 - layer : 10 - layer * 2;
        for (int i = 0; i < trunks; ++i) {
            const float x = r.range(0, W), wdt = (fog ? 6 + layer * 9 : 4 + layer * 6) * r.range(0.7f, 1.3f);
            const Color c = (fog ? hx(0x2A3230) : hx(0x3A3A2A)).mix(fog ? hx(0xD4DAD6) : hx(0xD8D8C0), haze);
            cv.fillRect(x, 0, wdt, H, Shader([=, &s](float px, float py) {
                const float bark = 0.94f + 0.06f * s.noise().at(px * 0.3f, py * 0.02f);
                return c * (px < x + wdt * 0.4f ? 1.1f : 0.9f) * bark;
            }));
        }
        // Mist lies low between the rows, thinning upward with no edge to it.
        const float mistTop = H * ((fog ? 0.3f : 0.5f) + 0.03f * layer);
        cv.apply([&, mistTop](int x, int y, Color c) {
            if (y < mistTop) return c;
            const float rise = std::clamp((y - mistTop) / (H * 0.18f), 0.0f, 1.0f);
            const float drift = 0.7f + 0.3f * s.noise().fbm(x * 0.006f + layer, y * 0.02f, 2);
            // This pass runs after every row, so the back trunks are veiled again with each nearer
            // row and the front ones just once. The curve rise * rise * (3 - 2 * rise) starts and
            // ends flat, which keeps a line from showing at mistTop.
            return c.mix(fog ? hx(0xDCE2DE) : hx(0xE0E4D0), (fog ? 0.2f : 0.15f) * rise * rise * (3 - 2 * rise) * drift);
        });
    }
    if (!fog) {
        for (int i = 0; i < 70; ++i) {
            const float x = r.range(0, W), y = r.range(-H * 0.05f, H * 0.2f) * (1.0f + 0.5f * std::sin(x * 0.01f));
            s.broadleaf({x, y + H * 0.1f}, H * r.range(0.1f, 0.2f), hx(0x3A4A2A).mix(hx(0xB8B8A0), r.range(0.0f, 0.5f)), hx(0x8A9A5A), hx(0x3A3A2A));
        }
        for (int i = 0; i < 5; ++i) {
            const float x = W * r.range(0.2f, 1.0f);
            // The shaft enters 6 percent of the width wide and leaves 12 percent wide, shifted to
            // the left, so it spreads as it falls.
            cv.fillPolygon({{x, 0}, {x + W * 0.06f, 0}, {x - W * 0.3f, H}, {x - W * 0.42f, H}}, hx(0xFFF4D0), 0.14f);
        }
    } else {
        // High up the fog swallows the crowns; only a few bare boughs show against it.
        for (int i = 0; i < 18; ++i) {
            const Vec2 b{r.range(0, W), H * r.range(0.05f, 0.7f)};
            const float len = W * r.range(0.1f, 0.25f), side = r.chance(0.5f) ? 1.0f : -1.0f;
            cv.strokePath(curve(b, {b.x + side * len * 0.5f, b.y - len * 0.1f}, {b.x + side * len, b.y - len * 0.35f}, 12), 5, 1, hx(0x5A625E), 0.6f);
        }
        s.stratus(H * 0.05f, H * 0.5f, hx(0xF0F2EE), 0.5f);
        // The trunks fade upward into the fog until their tops are lost in it.
        cv.apply([&](int x, int y, Color c) {
            // up is 1 at the top edge and reaches 0 at 70 percent of the height. The pass fades
            // the boughs and the cloud band as well, but the shafts and wisps come later and keep
            // their strength.
            const float up = std::clamp(1.0f - y / (H * 0.7f), 0.0f, 1.0f);
            return c.mix(hx(0xE4E8E4), up * (0.7f + 0.15f * s.noise().fbm(x * 0.01f, y * 0.01f, 2)));
        });
        // Pale light filters down through the fog in broad slanting shafts.
        for (int i = 0; i < 4; ++i) {
            const float x = W * r.range(-0.1f, 0.9f), wdt = W * r.range(0.05f, 0.12f);
            cv.fillPolygon({{x, 0}, {x + wdt, 0}, {x + wdt + W * 0.45f, H}, {x + W * 0.45f, H}}, hx(0xFAFAF0), 0.16f);
        }
        // Wisps of fog drift across the trunks at different heights.
        for (int i = 0; i < 7; ++i) {
            const float y = H * r.range(0.25f, 0.8f), x = W * r.range(0.0f, 1.0f);
            cv.fillEllipse(x, y, W * r.range(0.2f, 0.4f), H * r.range(0.015f, 0.03f), r.range(-0.05f, 0.05f), hx(0xF0F2EE), 0.45f, 14.0f);
        }
    }
    const float groundY = fog ? 0.82f : 0.75f;
    const Profile ground = s.hillProfile(H * groundY, H * 0.04f, 2.0f / W);
    if (fog) s.ground(ground, hx(0x5A6A52), hx(0x2A3A2A), 0.35f);
    else s.ground(ground, hx(0x6A7A4A), hx(0x3A4A2A), 0.3f);
    s.grass(H * (groundY - 0.01f), H + 6, static_cast<int>(W * (fog ? 2 : 3)), fog ? hx(0x2A3A2A) : hx(0x3A4A22), fog ? hx(0x7A8A6A) : hx(0xA8B86A));
    if (!fog) s.meadowDetails(H * 0.76f, H, static_cast<int>(W * 0.04f));
    const float k = std::min(W, H) / 400.0f * (fog ? 1.05f : 0.85f);
    const float face = r.chance(0.5f) ? 1.0f : -1.0f;
    // The stag stands on the side he faces away from, so he looks into the open part of the
    // picture. Facing right he is at 38 percent of the width in the fog and at 25 to 42 percent in
    // the clearing.
    const Vec2 c{fog ? W * (0.5f - face * 0.12f) : W * (0.5f + face * r.range(-0.25f, -0.08f)), H * (fog ? 0.9f : 0.83f)};
    stag(cv, c, k, face, fog, fog ? hx(0xE8ECE4) : hx(0xFFE0A0));
    // Ferns at the forest floor: bigger and nearer in the fog, in front of the stag's feet.
    const int ferns = fog ? 9 : 12;
    for (int i = 0; i < ferns; ++i) {
        const Vec2 b{r.range(0, W), H * r.range(fog ? 0.9f : 0.86f, 1.02f)};
        const float size = fog ? r.range(40, 70) : r.range(25, 45);
        for (int f = 0; f < 7; ++f) {
            // Seven fronds fan out from one root, from about 22 to 158 degrees, with the minus
            // sign turning them upward.
            const float a = -kPi * (0.12f + 0.76f * f / 6);
            const float len = size * r.range(0.8f, 1.1f);
            const auto frond = curve(b, {b.x + std::cos(a) * len * 0.6f, b.y + std::sin(a) * len}, {b.x + std::cos(a) * len, b.y + std::sin(a) * len * 0.5f});
            const Color green = (fog ? hx(0x3A5A3A) : hx(0x4A6A2A)).mix(fog ? hx(0x7A9A6A) : hx(0x8AA04A), r.uniform());
            cv.strokePath(frond, 4, 1, green);
            // Leaflets along each frond, and its tip still curled.
            for (size_t j = 3; j + 3 < frond.size(); j += 3)
                for (float side : {-1.0f, 1.0f}) {
                    const Vec2 d{frond[j + 1].x - frond[j].x, frond[j + 1].y - frond[j].y};
                    // d is the frond's local direction, and its normal carries a leaflet out to
                    // each side. Their sideways reach w shrinks from about 5.3 pixels at point 3
                    // to about 1 at point 21. The floor of 0.01 prevents a division by zero.
                    const float l = std::max(0.01f, std::hypot(d.x, d.y)), w = 6.0f * (1.0f - static_cast<float>(j) / frond.size());
                    cv.strokeLine(frond[j], {frond[j].x - d.y / l * w * side + d.x / l * 2, frond[j].y + d.x / l * w * side + d.y / l * 2}, 1.6f, green, 0.9f);
                }
            cv.fillCircle(frond.back().x, frond.back().y, 2.2f, green * 0.9f);
        }
    }
    s.brushStrokes(static_cast<int>(W * H / 45), 9.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.25f);
}

// view sets the water, the light, the whale's size and tilt, and the extras. Water and light go in
// first; the drawWhale lambda then paints the whale and, near the surface, a calf; fish, bubbles,
// sea floor and weeds follow in front. Near the surface the floor is left out.
void AnimalPainter::whale(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    // Three depths: open blue water with a school above, just under the bright surface with a
    // calf at her side, or far down in the dark where the light comes as shafts to the seabed.
    const int view = r.below(3);
    if (view == 1) cv.fillVertical({{0, hx(0x8AE0EE)}, {0.25f, hx(0x3AAAD0)}, {1.0f, hx(0x0E4A7A)}});
    else if (view == 2) cv.fillVertical({{0, hx(0x1A7AA0)}, {0.4f, hx(0x0E3A6A)}, {1.0f, hx(0x041630)}});
    else cv.fillVertical({{0, hx(0x4AC0D8)}, {0.35f, hx(0x1A7AA8)}, {1.0f, hx(0x06224A)}});
    for (int i = 0; i < (view == 2 ? 5 : 8); ++i) {
        const float x = r.range(-0.1f, 1.1f) * W, wdt = r.range(0.03f, 0.08f) * W, slant = r.range(-0.2f, 0.2f) * W;
        // Each shaft is three times as wide at the bottom as at the top. The deep view has five
        // instead of eight, each with half as much opacity again.
        cv.fillPolygon({{x, 0}, {x + wdt, 0}, {x + wdt * 3 + slant, H}, {x + slant, H}}, hx(0xC8F4FF), r.range(0.06f, 0.14f) * (view == 2 ? 1.5f : 1.0f));
    }
    cv.apply([&](int x, int y, Color c) {
        // The tenth power leaves just thin lines where the noise is near zero: 0.1 gives 0.35 and
        // 0.3 gives 0.03. The last factor below fades them out by half the picture's height.
        const float caustic = std::pow(1.0f - std::fabs(s.noise().at(x * 0.04f, y * 0.02f)), 10.0f);
        return c + hx(0xC8F8FF) * (caustic * (view == 1 ? 0.5f : 0.3f) * std::max(0.0f, 1.0f - y / (H * 0.5f)));
    });
    if (view == 1) {
        // The underside of the surface: a wavy silver ceiling with the sun's disc broken in it.
        cv.fillField(0, 0, W, H * 0.12f, [&](float x, float y) {
            // The field is 1 above the wavy edge and 0 below it. The filled box is 12 percent of
            // the height deep and has to hold the lowest wave, or the silver ceiling would end in
            // a straight cut.
            const float edge = H * 0.06f + H * 0.025f * std::sin(x * 0.03f) + H * 0.02f * s.noise().fbm(x * 0.02f, 1.0f, 3);
            return y < edge ? 1.0f : 0.0f;
        }, Shader([&](float x, float y) { return hx(0xD8F6FF).mix(hx(0x9ADCEC), 0.5f + 0.5f * s.noise().fbm(x * 0.05f, y * 0.1f, 2)); }), 0.85f);
        cv.fillCircle(W * r.range(0.2f, 0.8f), H * 0.03f, W * 0.06f, hx(0xFFFFF0), 0.7f, W * 0.04f);
    }
    const float k = std::min(W, H) / 400.0f;
    const float dir = r.chance(0.5f) ? 1.0f : -1.0f;
    // A humpback: a rounded head with knobs along it, the body deepest behind the flippers and
    // narrowing to the tail stock, broad notched flukes and long white-edged flippers. `tilt`
    // turns the whole animal (rising to the surface, or diving); it stays inside the picture.
    auto drawWhale = [&](Vec2 c, float len, float tilt) {
        // Multiplying the tilt by dir gives it the same meaning for both directions: positive
        // lowers the head, negative raises it. With 0.3 the snout goes down by about 0.15 of the
        // length.
        const float ct = std::cos(tilt * dir), st = std::sin(tilt * dir);
        const auto turn = [&](Vec2 p) { return Vec2{c.x + (p.x - c.x) * ct - (p.y - c.y) * st, c.y + (p.x - c.x) * st + (p.y - c.y) * ct}; };
        // turn() leads from the whale's level frame to the picture and unturn() leads back.
        // Offsets are worked out in the level frame, so a point that is already turned has to go
        // through unturn() before anything is added to it.
        const auto unturn = [&](float x, float y) { return Vec2{c.x + (x - c.x) * ct + (y - c.y) * st, c.y - (x - c.x) * st + (y - c.y) * ct}; };
        // q scales small details by the whale's length, not by the picture alone. It equals k for
        // a whale of 75 percent of the width, and the calf, at 0.4 of the mother's length, gets
        // knobs and barnacles 0.4 as large.
        const float q = len / (W * 0.75f) * k;
        // Height of the spine in the level frame, with t = 0 at the snout and 1 at the flukes. The
        // body sags by about 9 units halfway along, and the tail ends about 12 units above the
        // snout's level.
        const auto spineY = [=](float t) { return c.y + (std::sin(t * 3.0f) * 16 - t * 14) * q; };
        std::vector<Vec2> spine;
        for (int j = 0; j <= 48; ++j) {
            const float t = static_cast<float>(j) / 48;
            spine.push_back(turn({c.x + dir * len * (0.5f - t), spineY(t)}));
        }
        // Round at the snout, deepest a third of the way back, a slender stock before the flukes.
        auto half = [=](float t) {
            // Up to t = 0.32 a sine raised to 0.6 swells fast from the snout, which makes the head
            // blunt. Behind it the body falls away to a stock of 1.4 percent of the length. The
            // greatest half-width is 13 to 14 percent.
            if (t < 0.32f) return len * 0.125f * std::pow(std::sin(kPi * 0.5f * t / 0.32f), 0.6f) + len * 0.004f;
            const float u = (t - 0.32f) / 0.68f;
            return len * (0.125f * std::pow(1.0f - u, 1.4f) + 0.014f);
        };
        const Color back = hx(0x2E3E56), dark = hx(0x1A2436);
        // The far flipper first, behind the body.
        const auto flipper = [&](Vec2 root, float reach, float sweep, float alpha) {
            // root arrives already turned, so it is taken back to the level frame, moved down and
            // backward there, and turned again. The flipper then keeps its pose against the body
            // at any tilt.
            const auto blade = curve(root, turn({unturn(root.x, root.y).x - dir * reach * 0.2f, unturn(root.x, root.y).y + reach * 0.55f}),
                                     turn({unturn(root.x, root.y).x - dir * reach * sweep, unturn(root.x, root.y).y + reach}), 20);
            const auto outline = ribbon(blade, [=](float t) { return (0.07f * std::sin(kPi * std::min(1.0f, 0.15f + t)) + 0.012f) * reach; });
            cv.fillPolygon(outline, back.mix(hx(0xD8E0E8), 0.15f), alpha);
            // ribbon() lists one whole side first, so the first half of the outline is a single
            // edge from root to tip and can be stroked as the pale rim.
            std::vector<Vec2> edge(outline.begin(), outline.begin() + static_cast<long>(outline.size() / 2));
            cv.strokePath(edge, 2.2f * q, 1.0f * q, hx(0xE8EEF2), 0.8f * alpha);
        };
        flipper(spine[13], len * 0.42f, 0.55f, 0.55f);
        // Flukes: two swept lobes with a notch between them, their trailing edges scalloped.
        const Vec2 stock = spine.back();
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 root = unturn(stock.x, stock.y);
            std::vector<Vec2> lobe{stock};
            for (int j = 0; j <= 14; ++j) {
                const float u = j / 14.0f;
                lobe.push_back(turn({root.x - dir * len * (0.03f + 0.1f * u), root.y + side * len * 0.075f * std::sin(u * kPi * 0.6f) - len * 0.02f * u}));
            }
            // The second loop returns from the tip to the stock along the other edge, so the
            // points go round the lobe in order. The added sine makes the scallops.
            for (int j = 14; j >= 0; --j) {
                const float u = j / 14.0f;
                lobe.push_back(turn({root.x - dir * len * (0.02f + 0.07f * u + 0.006f * std::sin(u * 20.0f)), root.y + side * len * 0.07f * u - len * 0.02f * u}));
            }
            // The flukes are seen a little from above: the near lobe lighter than the far one.
            cv.fillPolygon(lobe, side > 0 ? back : dark);
        }
        const std::vector<Vec2> outline = ribbon(spine, half);
        cv.fillPolygon(outline, Shader([=, &s](float px, float py) {
            // The pixel is turned back to the level frame so that the pattern stays fixed to the
            // body when the whale tilts. t is then the distance from the snout and v the height
            // across the body, -1 at the back and 1 at the belly. The copied unturn still refers
            // to c, ct and st, so the shader must be used while drawWhale() is running.
            const Vec2 p = unturn(px, py);
            const float t = std::clamp((c.x + dir * len * 0.5f - p.x) * dir / len, 0.0f, 1.0f);
            const float v = (p.y - spineY(t)) / std::max(half(t), 1.0f);
            Color col = back.mix(dark, std::clamp(-v, 0.0f, 1.0f) * 0.6f);
            // The pale throat and belly with their pleats, fading out behind the flippers.
            if (v > 0.2f && t < 0.55f) {
                const float groove = std::sin(v * 26.0f + t * 4.0f) > 0.35f ? 0.8f : 1.0f;
                // Two ramps are multiplied: one rises across the belly and is full from about v =
                // 0.53, the other is full up to t = 0.35 and fades to nothing at 0.55. The pale
                // area therefore has no hard border.
                col = col.mix(hx(0xD0D8E0) * groove, std::clamp((v - 0.2f) * 3.0f, 0.0f, 1.0f) * std::clamp((0.55f - t) * 5.0f, 0.0f, 1.0f));
            }
            // Light from the surface falls on the back.
            col = col * (1.0f + 0.25f * std::clamp(-v - 0.4f, 0.0f, 1.0f));
            return col * (0.9f + 0.15f * s.noise().fbm(px * 0.05f, py * 0.05f, 3));
        }));
        // The mouth line runs back from the snout below the eye; knobs dot the head.
        std::vector<Vec2> mouth;
        for (int j = 0; j <= 10; ++j) {
            // The mouth uses the same spineY() and half() as the body, so it follows any change of
            // shape. It reaches back to t = 0.21 and drops from 15 to 40 percent of the
            // half-width, which takes it under the eye at t = 0.2 and 20 percent.
            const float t = 0.01f + 0.2f * j / 10.0f;
            mouth.push_back(turn({c.x + dir * len * (0.5f - t), spineY(t) + half(t) * (0.15f + 0.25f * j / 10.0f)}));
        }
        cv.strokePath(mouth, 1.6f * q, 1.0f * q, hx(0x101826), 0.8f);
        for (int j = 0; j < 9; ++j) {
            const float t = 0.02f + 0.15f * j / 9.0f;
            const Vec2 knob = turn({c.x + dir * len * (0.5f - t), spineY(t) - half(t) * 0.55f});
            cv.fillCircle(knob.x, knob.y, 2.2f * q, hx(0x3E5068));
        }
        const Vec2 eyeAt = turn({c.x + dir * len * (0.5f - 0.2f), spineY(0.2f) + half(0.2f) * 0.2f});
        cv.fillCircle(eyeAt.x, eyeAt.y, 3.5f * q, hx(0x0A0E16));
        // Barnacles scattered on the chin and flipper roots.
        for (int i = 0; i < 24; ++i) {
            // These are the only random draws inside drawWhale(). The calf gets its own barnacles
            // from them, and its call moves the shared stream on for whatever is drawn next.
            const float t = r.range(0.02f, 0.35f);
            const Vec2 b = turn({c.x + dir * len * (0.5f - t), spineY(t) + half(t) * r.range(-0.2f, 0.6f)});
            cv.fillCircle(b.x, b.y, r.range(1.2f, 3.0f) * q, hx(0xD8D8D0), 0.75f);
        }
        flipper(spine[14], len * 0.4f, 0.8f, 1.0f);
    };
    const float len = W * (s.portrait() ? 0.62f : view == 2 ? 0.55f : 0.72f);
    const float cy = view == 1 ? H * r.range(0.38f, 0.45f) : view == 2 ? H * r.range(0.5f, 0.6f) : H * r.range(0.45f, 0.6f);
    const float cx = W * (0.5f + dir * (view == 2 ? r.range(0.02f, 0.08f) : 0.0f));
    // Open water: a level glide. Near the surface: mother and calf rising toward the light.
    // Deep down: the whale turning down into the dark.
    const float tilt = view == 1 ? -0.18f : view == 2 ? 0.3f : 0.0f;
    drawWhale({cx, cy}, len, tilt);
    // The calf is placed a little behind and 0.3 of the mother's length below her. It is painted
    // second, so it lies in front where the two overlap.
    if (view == 1) drawWhale({cx - dir * len * 0.1f, cy + len * 0.3f}, len * 0.4f, -0.1f);
    if (view != 2) {
        const Vec2 school{W * r.range(0.15f, 0.85f), H * (view == 1 ? r.range(0.7f, 0.82f) : r.range(0.15f, 0.3f))};
        for (int i = 0; i < 120; ++i) {
            // The square root spreads the fish evenly over the disc: half the radius is a quarter
            // of the area and gets about a quarter of the fish. Without it half of them would
            // crowd in there.
            const float a = r.range(0, 2 * kPi), d = std::sqrt(r.uniform()) * W * 0.15f;
            const Vec2 p{school.x + std::cos(a) * d * 1.6f, school.y + std::sin(a) * d * 0.6f};
            cv.fillEllipse(p.x, p.y, 5 * k, 2 * k, 0.1f * dir, hx(0xE0F0F8), 0.85f);
        }
    }
    for (int i = 0; i < (view == 2 ? 120 : 50); ++i) {
        const float x = r.range(0, W), y = r.range(0, H);
        cv.fillCircle(x, y, r.range(1.5f, 5.0f) * k, hx(0xE8FCFF), 0.35f);
    }
    if (view != 1) {
        const Profile bed = s.hillProfile(H * (view == 2 ? 0.86f : 0.95f), H * 0.08f, 3.0f / W);
        s.ground(bed, view == 2 ? hx(0x2A4A5A) : hx(0x1A3A4A), hx(0x0A1A2A), 0.3f);
        if (view == 2) {
            for (int i = 0; i < 9; ++i) {
                const float x = r.range(0, W);
                s.rock({x, bed.at(x) + H * 0.02f}, W * r.range(0.03f, 0.07f), hx(0x3A5A66));
            }
            // Starfish, shells and pale coral dot the floor, so no stretch of it is bare sand.
            const Color bright[] = {hx(0xE86A4A), hx(0xF0C8A0), hx(0xD89AC8), hx(0xF2E0B0)};
            for (int i = 0; i < 40; ++i) {
                const float x = r.range(0, W), y = r.range(bed.at(x) + 4, H);
                const Color c = bright[r.below(4)] * r.range(0.6f, 0.9f);
                // The loop is the single statement between this test and its else, so the braces
                // can be left out. A star has five arms 1.2566 radians, a fifth of a turn, apart,
                // flattened 7 to 5 so that it seems to lie on the floor.
                if (r.chance(0.5f))
                    for (int a = 0; a < 5; ++a)
                        cv.strokeLine({x, y}, {x + std::cos(a * 1.2566f) * 7 * k, y + std::sin(a * 1.2566f) * 5 * k}, 3.0f * k, c);
                else
                    cv.fillEllipse(x, y, r.range(3.0f, 7.0f) * k, r.range(2.0f, 4.0f) * k, r.range(0.0f, 3.0f), c);
            }
        }
        for (int i = 0; i < (view == 2 ? 24 : 14); ++i) {
            const float x = r.range(0, W);
            std::vector<Vec2> weed;
            // Thirteen points rise by 1.2 percent of the height each, about 14 percent in all,
            // starting 5 pixels below the edge of the sea bed so that the weed looks rooted.
            // Adding x to the phase gives neighbouring weeds a different sway.
            for (int j = 0; j <= 12; ++j) weed.push_back({x + std::sin(j * 0.6f + x) * 6, bed.at(x) + 5 - j * H * 0.012f});
            cv.strokePath(weed, 4, 1.5f, hx(0x2A6A4A).mix(hx(0x6AA04A), r.uniform()));
        }
    }
    s.brushStrokes(static_cast<int>(W * H / 50), 9.0f, 2.4f, 0.25f);
    s.finish(0.05f, 0.3f);
}

}  // namespace Picgen
