/*
 * Paints four still lifes onto the canvas of a Scenery, chosen by style name. The free helpers
 * draw one thing each, and the scene methods stack them back to front: wall, table surface, then
 * objects, with later paint covering earlier paint. Shadows go down just before the object that
 * casts them, and finish closes each scene. Nearly all sizes are fractions of the canvas or of the
 * object, so a scene scales with the picture. Helpers and scenes draw from the same random
 * generator in s, so adding, removing or reordering a random draw changes everything painted after
 * it.
 */
#include "StillLifePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Studio.h"

namespace Picgen {

namespace {

// Lambert shading with a highlight, light from the upper left and in front.
Color lit(float nx, float ny, Color base, Color shade, float gloss) {
    // The surface normal is rebuilt from its x and y parts on a unit hemisphere facing the viewer.
    // The max keeps the root real for points just outside the unit disc, which are then treated as
    // edge-on.
    const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    // Canvas y grows downward, so the negative ly means light from above. The vector is close
    // enough to unit length (squares sum to 0.994) to be used without normalising.
    const float lx = -0.5f, ly = -0.6f, lz = 0.62f;
    const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    // This is the half vector between the light and a viewer at (0, 0, 1). Dividing by its length
    // makes the dot product at most about 1, and the power of 40 then leaves a small tight
    // highlight.
    const float hxv = lx, hyv = ly, hzv = lz + 1.0f;
    const float hl = std::sqrt(hxv * hxv + hyv * hyv + hzv * hzv);
    const float spec = std::pow(std::max(0.0f, (nx * hxv + ny * hyv + nz * hzv) / hl), 40.0f) * gloss;
    // Warm light along the silhouette: nothing where the surface faces the viewer (nz = 1), rising
    // to 0.25 at the very edge (nz = 0).
    const float rim = std::pow(1.0f - nz, 3.0f) * 0.25f;
    // Diffuse light of 0.8 or more gives the full base colour. A surface facing the viewer has
    // diffuse 0.62, so it takes 0.775 of base and the rest from shade.
    Color c = shade.mix(base, std::min(1.0f, diffuse * 1.25f));
    return c + Color{1, 1, 1} * spec + Color{1.0f, 0.85f, 0.7f} * rim;
}

// Shades a disc as a ball: each pixel's offset from the centre, in radii, is the normal handed to
// lit. The radius must not be zero. A positive texture roughens the colour with noise; at zero the
// noise is not consulted.
void sphere(Scenery& s, Vec2 c, float r, Color base, float gloss, float texture = 0.0f) {
    const Color shade = base.shifted(0.02f, 0.1f, -0.55f);
    s.canvas().fillCircle(c.x, c.y, r, Shader([=, &s](float x, float y) {
        const float nx = (x - c.x) / r, ny = (y - c.y) / r;
        Color col = lit(nx, ny, base, shade, gloss);
        if (texture > 0) col = col * (1.0f + texture * s.noise().at(x * 0.9f, y * 0.9f));
        return col;
    }));
}

// The ellipse is shifted right because the light comes from the left: it reaches from 0.4 widths
// left of base to 1.1 widths right. Call it before drawing the object, whose foot should cover the
// near end.
void castShadow(Scenery& s, Vec2 base, float width, float alpha) {
    s.canvas().fillEllipse(base.x + width * 0.35f, base.y, width * 0.75f, width * 0.16f, 0, hx(0x1A120E), alpha, width * 0.2f);
}

// The ball comes first, then a dark hollow near its top, the stem rising out of that hollow, and a
// leaf. Stem and leaf stand about 1.2 r above the centre, beyond the ball itself.
void apple(Scenery& s, Vec2 c, float r, Color base) {
    sphere(s, c, r, base, 0.5f, 0.04f);
    s.canvas().fillEllipse(c.x, c.y - r * 0.78f, r * 0.25f, r * 0.1f, 0, base.shifted(0, 0, -0.5f), 0.8f, 2.0f);
    s.canvas().strokePath({{c.x, c.y - r * 0.75f}, {c.x + r * 0.05f, c.y - r * 1.05f}, {c.x + r * 0.15f, c.y - r * 1.2f}}, r * 0.08f, r * 0.05f, hx(0x4A2E1A));
    s.canvas().fillEllipse(c.x + r * 0.32f, c.y - r * 1.05f, r * 0.28f, r * 0.12f, -0.5f, hx(0x4A8A2A));
}

// The point top is the centre of the first row, not the upper edge of the bunch. The berries are
// placed first and painted afterwards, so all position draws come before the colour draws.
void grapes(Scenery& s, Vec2 top, float r, Color base) {
    std::vector<Vec2> berries;
    for (int row = 0; row < 6; ++row) {
        // Rows hold 5, 4, 3, 2, 1 and 1 berries, 16 in all; the max keeps the sixth row from being
        // empty. Rows lie 1.35 r apart, less than a diameter, so lower berries overlap the ones
        // above.
        const int n = std::max(1, 5 - row);
        for (int k = 0; k < n; ++k)
            berries.push_back({top.x + (k - (n - 1) * 0.5f) * r * 1.6f + s.rng().range(-1, 1) * r * 0.2f, top.y + row * r * 1.35f});
    }
    for (const Vec2& b : berries) sphere(s, b, r, base.shifted(s.rng().range(-0.02f, 0.02f), 0, s.rng().range(-0.1f, 0.1f)), 0.8f);
    s.canvas().strokePath({{top.x, top.y - r}, {top.x + r * 0.5f, top.y - r * 2.2f}}, r * 0.35f, r * 0.25f, hx(0x5A4A2A));
}

// Builds a curved spine from a along angle and strokes it with a thick brush. The bend is added at
// right angles to the direction and is zero at both ends: with angle 0 the middle sits at a.x +
// 0.5 len and a.y + 0.18 len.
void banana(Scenery& s, Vec2 a, float len, float angle) {
    std::vector<Vec2> spine;
    for (int i = 0; i <= 16; ++i) {
        const float t = i / 16.0f;
        const float bend = std::sin(t * kPi) * len * 0.18f;
        spine.push_back({a.x + std::cos(angle) * len * t - std::sin(angle) * bend, a.y + std::sin(angle) * len * t + std::cos(angle) * bend});
    }
    s.canvas().strokePath(spine, len * 0.1f, len * 0.14f, Shader([=](float, float y) {
        // The colour darkens with height on the canvas, not along the spine: pure yellow down to
        // 0.09 len above a.y, full brown from 0.21 len below it.
        return hx(0xF2CC3A).mix(hx(0xB88A1A), std::clamp((y - a.y) / (len * 0.3f) + 0.3f, 0.0f, 1.0f));
    }));
    // The first spine segment is painted over again in brown to make the stalk.
    s.canvas().strokePath({spine.front(), spine[1]}, len * 0.05f, len * 0.06f, hx(0x5A4A1A));
}

// Reads the radius of a turned vessel at height t (0 top, 1 bottom).
using Profile1 = std::function<float(float)>;

// Draws a round, upright vessel from its radius profile. The profile is called for the outline and
// again for the shading, so it must give the same answer for the same t. The pattern, if given,
// gets u from about -1 (left edge) to 1 (right edge), t and the base colour, and returns the
// colour before lighting; without one the vessel is plain. The height must not be zero.
void vessel(Scenery& s, float cx, float top, float height, const Profile1& radius, Color base, float gloss, float alpha,
            const std::function<Color(float u, float t, Color)>& pattern = nullptr) {
    // The outline runs down the right side and back up the left, so the points form one closed
    // shape that doesn't cross itself.
    std::vector<Vec2> outline;
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        outline.push_back({cx + radius(t), top + height * t});
    }
    for (int i = n; i >= 0; --i) {
        const float t = static_cast<float>(i) / n;
        outline.push_back({cx - radius(t), top + height * t});
    }
    const Color shade = base.shifted(0.0f, 0.1f, -0.55f);
    s.canvas().fillPolygon(outline, Shader([=](float x, float y) {
        const float t = std::clamp((y - top) / height, 0.0f, 1.0f);
        // The floor of half a pixel avoids division by zero where a profile closes to nothing. The
        // clamp below it holds pixels on the polygon's straight edges just inside the curved rim.
        const float rr = std::max(radius(t), 0.5f);
        const float u = std::clamp((x - cx) / rr, -0.999f, 0.999f);
        Color b = pattern ? pattern(u, t, base) : base;
        // The normal varies across the width but not with height, so the vessel is lit as an
        // upright cylinder tipped slightly towards the light. The shadow colour takes a fifth of
        // b, so a pattern still shows on the dark side.
        return lit(u, -0.2f, b, shade.mix(b, 0.2f), gloss);
    }), alpha);
}

// A backdrop of heavy cloth: irregular folds catch the light pool from the upper left.
void wall(Scenery& s, float tableY, Color a, Color b) {
    // Shifts the noise lookups so that the folds differ from one picture to the next.
    const float ox = s.rng().range(0, 100);
    const float W = s.w();
    const float lightX = W * s.rng().range(0.15f, 0.4f);
    // The fill runs two pixels below tableY so no gap can show at the join. The table painter must
    // run afterwards to cover the overlap.
    s.canvas().fillRect(0, 0, W, tableY + 2, Shader([&, ox, lightX](float x, float y) {
        const float t = y / tableY;
        // The same slow noise bends both fold waves and the motif, so they sway together instead
        // of standing as straight stripes.
        const float warp = 3.0f * s.noise().fbm(x * 0.004f + ox, y * 0.002f, 3);
        const float fold = std::sin(x * 0.035f + warp + y * 0.004f);
        const float fold2 = std::sin(x * 0.09f + 2.0f * warp);
        const float n = s.noise().fbm(x * 0.01f + ox, y * 0.01f, 4);
        const float dx = (x - lightX) / W, dy = (y - tableY * 0.3f) / tableY;
        // The light pool is 1 at lightX, 30% of the way down the wall, and fades smoothly: half a
        // canvas width to the side it is exp(-1), about 0.37.
        const float light = std::exp(-(dx * dx * 4.0f + dy * dy * 2.0f));
        const Color base = a.mix(b, std::clamp(0.3f + 0.5f * t + 0.5f * n, 0.0f, 1.0f));
        // A woven damask motif that follows the folds.
        const float u = x * 0.08f + warp, v = y * 0.08f;
        const float motif = std::sin(u) * std::sin(v) + 0.5f * std::sin(2 * u + v);
        const float sheen = motif > 0.6f ? 0.12f : 0.0f;
        const float broad = s.noise().fbm(x * 0.004f - ox, y * 0.005f, 2);
        return base * (0.5f + 0.38f * fold + 0.1f * fold2 + 0.7f * light + sheen + 0.25f * broad);
    }));
    // About one stroke for each 25 pixels of wall. The table and objects are painted later, on top
    // of the strokes.
    s.brushStrokes(static_cast<int>(W * tableY / 25), 16.0f, 4.0f, 0.35f);
}

// Covers the table with a patterned cloth in perspective: checks, or stripes with a thin centre
// line when checks is false. tableY must be above the bottom of the canvas, since the shading
// divides by H - tableY.
void cloth(Scenery& s, float tableY, Color c1, Color c2, bool checks) {
    const float ox = s.rng().range(0, 100);
    const float H = s.h(), W = s.w();
    // The pattern lies on the table plane, seen from an eye above the table's far edge.
    const float eye = tableY - H * 0.35f;
    s.canvas().fillRect(0, tableY, W, H - tableY, Shader([&, ox, checks, eye](float x, float y) {
        // The distance below the eye is at least 0.35 H on the table, so the divisions by d are
        // well defined. One unit of u is d / 6 wide: with H = 600 and tableY = 300 a stripe grows
        // from 35 pixels at the far edge to 85 at the bottom.
        const float d = y - eye;
        const float u = (x - W * 0.5f) / d * 6.0f;
        const float v = 2200.0f / d;
        const float fold = std::sin(x * 0.02f + 3 * s.noise().fbm(x * 0.004f + ox, y * 0.01f, 3)) * 0.1f;
        // Adding 100 moves u above zero for ordinary picture shapes, so the fmod below gives a
        // fraction from 0 to 1. The offset is even, so it leaves the alternation of colours
        // unchanged.
        const int iu = static_cast<int>(std::floor(u + 100)), iv = static_cast<int>(std::floor(v));
        const bool alt = checks ? (iu + iv) % 2 == 0 : iu % 2 == 0;
        // The line takes the middle of each stripe, from 0.42 to 0.58 of its width, in a colour
        // halfway between the two.
        const bool thin = !checks && std::fabs(std::fmod(u + 100.0f, 1.0f) - 0.5f) < 0.08f;
        const Color base = thin ? c2.mix(c1, 0.5f) : (alt ? c1 : c2);
        return base * (0.82f + fold + 0.15f * (y - tableY) / (H - tableY));
    }));
    // A darker strip marks the far edge of the table against the wall.
    s.canvas().fillRect(0, tableY, W, 3, c1 * 0.7f);
}

void woodTable(Scenery& s, float tableY, Color wood) {
    const float H = s.h(), W = s.w();
    const float ox = s.rng().range(0, 100);
    s.canvas().fillRect(0, tableY, W, H - tableY, Shader([&, ox](float x, float y) {
        const float t = (y - tableY) / (H - tableY);
        // Dividing by 0.3 + t spreads the grain towards the viewer. Leaving the noise aside, the
        // lines repeat about every 2 pixels at the far edge and every 39 at the bottom.
        const float grain = std::sin((y - tableY) * 0.9f / (0.3f + t) + 4 * s.noise().fbm(x * 0.01f + ox, y * 0.05f, 3));
        return wood * (0.8f + 0.08f * grain + 0.25f * t + 0.1f * s.noise().fbm(x * 0.002f, y * 0.02f, 2));
    }));
    s.canvas().fillRect(0, tableY, W, 2, wood * 1.3f);
}

// A small painting hung on the wall, in a gilt frame with its shadow.
void framedPicture(Scenery& s, float x, float y, float w, float h, const char* style) {
    // The inner picture is painted on its own canvas and copied in at the end. The casts cut off
    // fractions, which is why the callers round position and size first.
    Canvas picture(static_cast<int>(w), static_cast<int>(h));
    // One number from the shared generator seeds the inner picture, so the outer scene moves on by
    // a single draw here however much the inner one uses. The names the callers pass are not
    // styles of this painter, so a still life does not hang inside a still life.
    Studio::paint(style, s.rng().next(), picture);
    const float f = std::max(5.0f, w * 0.07f);
    s.canvas().fillRect(x - f + 5, y - f + 7, w + 2 * f, h + 2 * f, hx(0x100808), 0.35f);
    s.canvas().fillRect(x - f, y - f, w + 2 * f, h + 2 * f, Shader([=](float px, float py) {
        // The distance to the nearest outer side, in frame widths: 0 at the outer edge, 1 where
        // the picture begins. The gold is purest at 0.5 and 70% of the way to brown at both edges,
        // which reads as a rounded moulding.
        const float edge = std::min({px - (x - f), (x + w + f) - px, py - (y - f), (y + h + f) - py}) / f;
        // The diagonal test brightens the upper left part of the frame and dims the rest, in
        // keeping with the light.
        return hx(0xC89A3A).mix(hx(0x6A4A1A), std::fabs(edge - 0.5f) * 1.4f) * (px + py < x + y + w * 0.5f ? 1.15f : 0.9f);
    }));
    s.canvas().draw(picture, static_cast<int>(x), static_cast<int>(y));
}

// Paints the view first and the frame over its edges, then throws sunlight on the table. Call it
// after the table surface, which would otherwise hide the light, and before the objects that stand
// there.
void window(Scenery& s, float x, float y, float w, float h, float tableY) {
    Canvas& cv = s.canvas();
    cv.fillRect(x, y, w, h, Shader([=, &s](float px, float py) {
        const Color sky = hx(0x8AB8E0).mix(hx(0xF4E8D0), (py - y) / h);
        return sky * (0.95f + 0.1f * s.noise().fbm(px * 0.02f, py * 0.02f, 2));
    }));
    for (int i = 0; i < 4; ++i) s.cloud({x + w * s.rng().range(0.1f, 0.9f), y + h * s.rng().range(0.2f, 0.5f)}, w * 0.4f, hx(0xFFFFFF), hx(0xC8C8D8), 0.8f);
    // The profile holds one height for each column of the whole canvas, not just the window,
    // because it is looked up by canvas x. The hilltops lie between 67% and 83% of the way down
    // the panes.
    const Profile hills = [&] {
        Profile p;
        for (int i = 0; i < static_cast<int>(s.w()); ++i) p.y.push_back(y + h * (0.75f + 0.08f * std::sin(i * 0.05f)));
        return p;
    }();
    cv.fillField(x, y, x + w, y + h, [&](float px, float py) { return py > hills.at(px) ? 1.0f : 0.0f; }, hx(0x6A9A5A));
    // The right and bottom bars are darker than the left and top ones, which gives the frame some
    // depth.
    const Color frame = hx(0xE8E0D0);
    cv.fillRect(x - 6, y - 6, w + 12, 8, frame);
    cv.fillRect(x - 6, y + h - 2, w + 12, 10, frame * 0.9f);
    cv.fillRect(x - 6, y - 6, 8, h + 12, frame);
    cv.fillRect(x + w - 2, y - 6, 8, h + 12, frame * 0.85f);
    cv.fillRect(x + w * 0.5f - 3, y, 6, h, frame);
    cv.fillRect(x, y + h * 0.5f - 3, w, 6, frame);
    // The sun through the panes lands on the table in a slanting patch.
    cv.fillPolygon({{x, tableY}, {x + w, tableY}, {x + w * 1.6f, s.h()}, {x + w * 0.4f, s.h()}}, hx(0xFFE8B0), 0.18f);
}

}  // namespace

// These names must match the ones tested in paint; a name added here alone would be offered but
// refused.
std::vector<std::string> StillLifePainter::styles() { return {"fruit_bowl", "flower_vase", "bottles", "tea_table"}; }

// An unknown style returns false before anything is drawn or any random number is taken.
bool StillLifePainter::paint(const std::string& style, Scenery& s) {
    if (style == "fruit_bowl") fruitBowl(s);
    else if (style == "flower_vase") flowerVase(s);
    else if (style == "bottles") bottles(s);
    else if (style == "tea_table") teaTable(s);
    else return false;
    return true;
}

void StillLifePainter::fruitBowl(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // Three arrangements: the bowl alone in the middle, the bowl to one side of a tall jug seen
    // from above, or a small bowl on a low table under a high fall of cloth beside a candle.
    const int view = r.below(3);
    // The higher the table edge, the more we look down on the table: view 1 puts it at 0.42 H,
    // view 2 at 0.64 H.
    const float tableY = H * (view == 1 ? 0.42f : view == 2 ? 0.64f : (s.portrait() ? 0.5f : 0.52f));
    const Color drapes[][2] = {{hx(0x5A6A4A), hx(0x2E3A2A)}, {hx(0x8A3A3A), hx(0x3A1A1E)}, {hx(0x3A5A7A), hx(0x1A2A3A)}};
    // This one draw ties the colours together: the red drape gets a blue pattern on the cloth
    // instead of a red one, and the blue drape gets an ochre bowl instead of a blue one.
    const int d = r.below(3);
    wall(s, tableY, drapes[d][0], drapes[d][1]);
    cloth(s, tableY, hx(0xF0E8D8), d == 1 ? hx(0x3A6A9A) : hx(0xC84A3A), r.chance(0.5f));
    // In views 1 and 2 the bowl goes to this side and the jug or candle to the other. In view 0 it
    // decides just where the small picture hangs.
    const float side = r.chance(0.5f) ? 1.0f : -1.0f;
    // bw is half the width of the bowl, and the fruit, shadows and glaze band are sized from it.
    const float bw = std::min(W, H) * (view == 0 ? 0.42f : view == 1 ? 0.36f : 0.3f);
    const float cx = view == 0 ? W * r.range(0.42f, 0.58f) : W * (0.5f + side * r.range(0.14f, 0.2f));
    const float rim = tableY + (H - tableY) * (view == 1 ? 0.42f : 0.3f);
    {
        // A small framed landscape hangs on the cloth above the table, away from the tall pieces.
        const float pw = W * 0.15f, ph = std::min(H * 0.16f, (tableY - H * 0.08f) * 0.8f);
        // The picture is centred at 16% or 84% of the width, opposite to side. The max stops it
        // from rising into the top 4% of the canvas when the wall is low.
        const float px = W * (0.5f - side * 0.34f) - pw / 2, py = std::max(H * 0.04f, tableY - ph - H * 0.12f);
        s.canvas().fillRect(px + 4, py + 5, pw, ph, hx(0x000000), 0.3f);
        s.canvas().fillRect(px, py, pw, ph, hx(0xC8A048));
        s.canvas().fillRect(px + pw * 0.1f, py + ph * 0.1f, pw * 0.8f, ph * 0.45f, hx(0x8AB4D8));
        s.canvas().fillRect(px + pw * 0.1f, py + ph * 0.55f, pw * 0.8f, ph * 0.35f, hx(0x6A8A3A));
        s.canvas().fillCircle(px + pw * 0.7f, py + ph * 0.3f, ph * 0.08f, hx(0xF8E8B0));
    }
    if (view == 1) {
        // A tall glazed jug behind the bowl, on the far side of the table.
        const float jx = W * (0.5f - side * 0.22f), jh = H * 0.42f, jr = H * 0.09f;
        castShadow(s, {jx, tableY + H * 0.12f}, jr * 2.4f, 0.45f);
        // The sine swells the body to its full jr a little above the middle (t = 0.47), and the
        // top 8% is widened by 0.2 jr as a lip. The jug's foot is higher on the table than the
        // bowl's rim, so the bowl is painted later, in front.
        vessel(s, jx, tableY + H * 0.12f - jh, jh, [=](float t) { return jr * (0.55f + 0.45f * std::sin(kPi * (0.1f + 0.85f * t))) + (t < 0.08f ? jr * 0.2f : 0.0f); },
               hx(0xB8643A), 0.7f, 1.0f, [](float u, float t, Color b) { return std::fabs(t - 0.35f) < 0.03f || std::fabs(t - 0.42f) < 0.015f ? hx(0xF2E0B8) : b.shifted(0, 0, 0.1f * u); });
    }
    if (view == 2) {
        // A twisted gold cord hangs in one smooth swag before the cloth, a tassel where it dips.
        std::vector<Vec2> cord;
        // The cord is a parabola with its lowest point at lowX. The farther end is 0.6 W away and
        // rises 1.1 * 0.36 = 0.4 of tableY, so even the smallest dip of 0.45 keeps it on the
        // canvas.
        const float dip = tableY * r.range(0.45f, 0.6f), lowX = W * (0.5f + side * 0.1f);
        for (int i = 0; i <= 60; ++i) {
            const float x = W * i / 60.0f, u = (x - lowX) / W;
            cord.push_back({x, dip - tableY * 0.5f * u * u * 2.2f});
        }
        std::vector<Vec2> shadow = cord;
        for (Vec2& p : shadow) p = {p.x + 4, p.y + 7};
        s.canvas().strokePath(shadow, 8.0f, 8.0f, hx(0x000000), 0.3f);
        // A wide dark stroke under a narrower bright one leaves a dark edge on both sides, so the
        // cord looks round.
        s.canvas().strokePath(cord, 9.0f, 9.0f, hx(0x8A6420));
        s.canvas().strokePath(cord, 6.0f, 6.0f, hx(0xD8A840));
        // The strands wind round it: short light slants one after another along its length.
        for (size_t i = 0; i + 1 < cord.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                const float t = k / 3.0f;
                const Vec2 p{cord[i].x + (cord[i + 1].x - cord[i].x) * t, cord[i].y + (cord[i + 1].y - cord[i].y) * t};
                s.canvas().strokeLine({p.x - 2.5f, p.y + 3.5f}, {p.x + 2.5f, p.y - 3.5f}, 1.6f, hx(0xFFE8A0), 0.8f);
            }
        // The tassel: a knot, a collar and a fall of threads.
        const float ty = dip + 4;
        s.canvas().fillCircle(lowX, ty + H * 0.012f, W * 0.012f, hx(0xD8A840));
        s.canvas().fillRect(lowX - W * 0.011f, ty + H * 0.025f, W * 0.022f, H * 0.014f, hx(0xB08830));
        s.canvas().fillPolygon({{lowX - W * 0.01f, ty + H * 0.039f}, {lowX + W * 0.01f, ty + H * 0.039f}, {lowX + W * 0.022f, ty + H * 0.12f}, {lowX - W * 0.022f, ty + H * 0.12f}}, hx(0xC89838));
        // Thirteen threads fan out from 1.4 to 3.2 pixels apart. For odd negative k the remainder
        // is -1, which still counts as true, so the two colours alternate right across the middle.
        for (int k = -6; k <= 6; ++k)
            s.canvas().strokeLine({lowX + k * 1.4f, ty + H * 0.04f}, {lowX + k * 3.2f, ty + H * 0.12f}, 1.0f, k % 2 ? hx(0xF0D070) : hx(0x9A7428));
        // A brass candlestick with a lit candle stands on the other side.
        const float kx = W * (0.5f - side * 0.2f), ky = tableY + (H - tableY) * 0.45f;
        castShadow(s, {kx, ky}, W * 0.08f, 0.4f);
        // Read from the top, the profile is a drip pan, a thin beaded stem and a broad foot from t
        // = 0.85. The candle drawn next starts exactly at the top of this vessel, and its flame at
        // the top of the candle.
        vessel(s, kx, ky - H * 0.3f, H * 0.3f, [=](float t) { return W * (t > 0.85f ? 0.05f : t < 0.06f ? 0.025f : 0.012f + 0.01f * std::sin(t * 20.0f)); }, hx(0xC8A048), 1.0f, 1.0f);
        s.canvas().fillRect(kx - W * 0.012f, ky - H * 0.48f, W * 0.024f, H * 0.18f, hx(0xF4ECD8));
        s.canvas().fillEllipse(kx, ky - H * 0.5f, W * 0.006f, H * 0.02f, 0, hx(0xFFD060));
        s.canvas().fillCircle(kx, ky - H * 0.5f, H * 0.08f, hx(0xFFC870), 0.25f, H * 0.07f);
    }
    const float fr = bw * 0.24f;
    castShadow(s, {cx, rim + bw * 0.5f}, bw * 1.1f, 0.5f);
    // The dark inside of the bowl must be down before the fruit and the front wall.
    s.canvas().fillEllipse(cx, rim, bw, bw * 0.2f, 0, hx(0x1A1E2A));
    // Fruit heaped above the rim, back to front; the bowl's front wall then hides their feet.
    const Color apples[] = {hx(0xC8281E), hx(0x8AB02E), hx(0xE04A2A), hx(0xB8201A)};
    struct Fruit {
        Vec2 c;
        int kind;
    };
    std::vector<Fruit> heap;
    // The order in heap is the order of painting: indexes 0 to 3 are the back row, 4 and 5 the
    // pair on top, 6 to 8 the front row.
    for (int i = 0; i < 4; ++i) heap.push_back({{cx + (i - 1.5f) * fr * 1.5f, rim - fr * 0.9f}, r.below(3)});
    for (int i = 0; i < 2; ++i) heap.push_back({{cx + (i - 0.5f) * fr * 1.6f + r.range(-4, 4), rim - fr * 1.9f}, r.below(3)});
    for (int i = 0; i < 3; ++i) heap.push_back({{cx + (i - 1) * fr * 1.7f, rim - fr * 0.1f}, r.below(3)});
    // Painted ahead of the heap, so the fruit covers much of it.
    banana(s, {cx - bw * 0.8f, rim - fr * 1.6f}, bw * 1.0f, -0.15f);
    for (size_t i = 0; i < heap.size(); ++i) {
        const Fruit& f = heap[i];
        // Index 4 is the first fruit of the top pair, so the grapes lie over the back row and
        // under the rest. Changing the size of the back row means changing this number too.
        if (i == 4) grapes(s, {cx + bw * 0.55f, rim - fr * 1.3f}, fr * 0.2f, hx(0x5A2A6A));
        if (f.kind == 0) apple(s, f.c, fr, apples[r.below(4)]);
        else if (f.kind == 1) sphere(s, f.c, fr * 0.95f, hx(0xF08A1E), 0.3f, 0.1f);
        else {
            // The ellipse is tilted but the normal is taken along the canvas axes, so some edge
            // pixels lie beyond the unit disc; lit copes with those by its clamp.
            s.canvas().fillEllipse(f.c.x, f.c.y, fr * 1.05f, fr * 0.75f, 0.2f, Shader([=](float x, float y) {
                return lit((x - f.c.x) / (fr * 1.05f), (y - f.c.y) / (fr * 0.75f), hx(0xF2DA3A), hx(0x9A7A1A), 0.4f);
            }));
        }
    }
    // Half an ellipse from the right end of the rim through the lowest point, 0.55 bw below it, to
    // the left end. The polygon closes along the rim.
    std::vector<Vec2> body;
    for (int i = 0; i <= 30; ++i) {
        const float a = kPi * i / 30.0f;
        body.push_back({cx + std::cos(a) * bw, rim + std::sin(a) * bw * 0.55f});
    }
    const Color glaze = d == 2 ? hx(0xE8C060) : hx(0x2E6AA8);
    s.canvas().fillPolygon(body, Shader([=](float x, float y) {
        const float u = (x - cx) / bw;
        const float wave = std::sin(u * 14.0f) * bw * 0.03f;
        const float band = std::fabs(y - rim - bw * 0.14f - wave) < bw * 0.035f ? 1.0f : 0.0f;
        const Color base = glaze.mix(hx(0xF2E6C8), band);
        return lit(u * 0.95f, 0.1f, base, glaze.shifted(0, 0.1f, -0.6f), 0.6f);
    }));
    // The lip goes on last to hide the straight seam between fruit and front wall.
    s.canvas().fillEllipse(cx, rim, bw, bw * 0.045f, 0, hx(0xF4EEE0), 0.9f, 1.5f);
    for (int i = 0; i < 4; ++i) {
        const float x = r.range(0.06f, 0.94f) * W;
        // Fruit that would touch the bowl is dropped, not moved, so there may be anything from
        // none to four loose pieces.
        if (std::fabs(x - cx) < bw * 1.15f) continue;
        const float y = tableY + (H - tableY) * r.range(0.45f, 0.8f);
        castShadow(s, {x, y + fr * 0.9f}, fr, 0.45f);
        if (r.chance(0.5f)) apple(s, {x, y}, fr, apples[r.below(4)]);
        else sphere(s, {x, y}, fr * 0.9f, hx(0xF08A1E), 0.3f, 0.1f);
    }
    for (int i = 0; i < 3; ++i) {
        // The cherries start 0.7 bw below the rim, clear of the bowl's bottom at 0.55 bw, and use
        // 80% of the space left down to the canvas edge.
        const float x = cx + r.range(-1.0f, 1.0f) * bw * 0.9f, y = rim + bw * 0.7f + r.range(0.0f, (H - rim - bw * 0.7f) * 0.8f);
        sphere(s, {x, y}, fr * 0.3f, hx(0xA8101A), 0.9f);
        s.canvas().strokePath({{x, y - fr * 0.25f}, {x + fr * 0.3f, y - fr * 0.9f}}, 1.5f, 1.0f, hx(0x4A6A2A));
    }
    s.finish(0.05f, 0.3f);
}

void StillLifePainter::flowerVase(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const int view = r.below(3);
    const float tableY = H * (s.portrait() ? 0.76f : 0.74f);
    wall(s, tableY, hx(0xD8B86A), hx(0x7A5A3A));
    woodTable(s, tableY, hx(0x6A4028));
    // A round vase in the middle, a tall narrow one to one side beside a pile of books, or a low
    // wide bowl of short stems with a teacup.
    const float side = r.chance(0.5f) ? 1.0f : -1.0f;
    const float cx = view == 0 ? W * r.range(0.42f, 0.58f) : W * (0.5f + side * r.range(0.13f, 0.18f));
    // The top is worked back from the foot, which stands 40% of the way down the table in all
    // three views. With H = 600 in landscape and view 0, the foot is at 506.4, vh is 204 and vtop
    // is 302.4.
    const float vh = H * (view == 1 ? 0.44f : view == 2 ? 0.16f : 0.34f), vtop = tableY + (H - tableY) * 0.4f - vh;
    if (view == 1) {
        const float bx = W * (0.5f - side * 0.22f), by = tableY + (H - tableY) * 0.55f;
        const Color covers[] = {hx(0x3A5A8A), hx(0x8A2A2A), hx(0x2A6A4A), hx(0xC8A050)};
        for (int k = 0; k < 4; ++k) {
            // Books are stacked upward from by: k = 0 is the lowest, and each next one sits one
            // thickness higher with a small sideways slip.
            const float bwid = W * r.range(0.16f, 0.22f), bh = H * 0.035f, y = by - (k + 1) * bh, x = bx + r.range(-0.02f, 0.02f) * W;
            s.canvas().fillRect(x - bwid / 2, y, bwid, bh, covers[k]);
            // The pale block is inset, so the cover shows as a thin border around the pages; the
            // strip after it darkens the right end.
            s.canvas().fillRect(x - bwid / 2 + 3, y + bh * 0.2f, bwid - 6, bh * 0.6f, hx(0xF2EAD8));
            s.canvas().fillRect(x + bwid / 2 - 3, y, 3, bh, covers[k] * 0.7f);
        }
    } else if (view == 2) {
        const float tx = W * (0.5f - side * 0.24f), ty = tableY + (H - tableY) * 0.6f, cr = H * 0.05f;
        castShadow(s, {tx, ty}, cr * 2.2f, 0.4f);
        s.canvas().fillEllipse(tx, ty, cr * 1.8f, cr * 0.45f, 0, hx(0xF4F0E8));
        // The cup narrows to 0.65 cr at its foot, which rests just above the saucer's centre. The
        // tea is an ellipse laid over the open top.
        vessel(s, tx, ty - cr * 1.2f, cr * 1.1f, [=](float t) { return cr * (1.0f - 0.35f * t * t); }, hx(0xF4F0E8), 0.8f, 1.0f,
               [](float, float t, Color b) { return std::fabs(t - 0.2f) < 0.06f ? hx(0x3A7AB0) : b; });
        s.canvas().fillEllipse(tx, ty - cr * 1.2f, cr, cr * 0.22f, 0, hx(0x8A4A1A));
    }
    castShadow(s, {cx, vtop + vh}, H * 0.12f, 0.45f);
    const float vr = H * (view == 1 ? 0.065f : view == 2 ? 0.16f : 0.1f);
    const Color blooms[] = {hx(0xF2C42A), hx(0xE8602A), hx(0xF4F0E8), hx(0xD83A5A), hx(0xB86AD0), hx(0xF28AA8)};
    // Stems and leaves, then heads, then the vase over the stems' feet.
    struct Bloom {
        Vec2 p;
        float size;
        int kind;
        Color c;
    };
    std::vector<Bloom> heads;
    const int count = 30 + r.below(10);
    // The radius of the bouquet is limited by both width and height so that it fits tall and wide
    // pictures, and is then reduced for the narrow vase and the low bowl.
    const float dome = std::min(W * 0.5f, H * 0.55f) * (view == 1 ? 0.75f : view == 2 ? 0.85f : 1.0f);
    for (int i = 0; i < 26; ++i) {
        // Negative angles point upward because y grows downward. The square root in the next line
        // spreads the leaves evenly over the area; a plain uniform radius would crowd them at the
        // centre.
        const float a = -kPi * r.uniform();
        const float d = dome * std::sqrt(r.uniform());
        s.canvas().fillEllipse(cx + std::cos(a) * d * 1.1f, vtop - H * 0.02f + std::sin(a) * d * 0.8f, dome * 0.12f, dome * 0.04f, r.range(0, kPi),
                               hx(0x3A7A3A).mix(hx(0x1E4A2A), r.uniform()));
    }
    for (int i = 0; i < count; ++i) {
        const float a = -kPi * (0.05f + 0.9f * r.uniform());
        // The lower limit keeps heads out of the middle: the reach runs from 0.39 of dome (the
        // root of 0.15) to the whole of it.
        const float reach = dome * std::sqrt(r.range(0.15f, 1.0f));
        const Vec2 p{cx + std::cos(a) * reach * 1.1f, vtop - H * 0.02f + std::sin(a) * reach * 0.85f};
        heads.push_back({p, dome * r.range(0.07f, 0.12f), r.below(3), blooms[r.below(6)]});
        // Stems begin a fifth of the way down inside the vase, which is painted later and hides
        // their ends. Since the heads wait for their own loop, no stem crosses a flower.
        s.canvas().strokePath({{cx, vtop + vh * 0.2f}, {(cx + p.x) * 0.5f + r.range(-8, 8), (vtop + p.y) * 0.5f}, p}, 2.5f, 1.5f, hx(0x3A6A2A));
        if (r.chance(0.7f)) {
            const Vec2 m{(cx + p.x) * 0.5f, (vtop + p.y) * 0.5f};
            s.canvas().fillEllipse(m.x + 10, m.y, 14, 5, r.range(-0.8f, 0.8f), hx(0x4A8A3A).mix(hx(0x2A5A2A), r.uniform()));
        }
    }
    // Heads higher on the canvas are painted first, so the lower ones, which seem nearer, overlap
    // them.
    std::sort(heads.begin(), heads.end(), [](const Bloom& a, const Bloom& b) { return a.p.y < b.p.y; });
    for (const Bloom& b : heads) {
        if (b.kind == 0) {
            // Fourteen long petals point outward around the centre, and the brown disc drawn after
            // them covers their inner ends.
            for (int k = 0; k < 14; ++k) {
                const float a = k * 2 * kPi / 14;
                s.canvas().fillEllipse(b.p.x + std::cos(a) * b.size * 0.6f, b.p.y + std::sin(a) * b.size * 0.6f, b.size * 0.55f, b.size * 0.18f, a,
                                       b.c.shifted(0, 0, r.range(-0.15f, 0.05f)));
            }
            s.canvas().fillCircle(b.p.x, b.p.y, b.size * 0.38f, Shader([&, b](float x, float y) {
                return hx(0x5A3A1A) * (0.8f + 0.4f * s.noise().at(x * 0.6f, y * 0.6f));
            }));
        } else if (b.kind == 1) {
            // Rings must go from the outside in, since the outer circles are larger and would bury
            // the inner ones. Each ring is turned by 0.6 radians and gets darker inward, down to
            // -0.24 at ring 0, where all five circles fall on the same spot.
            for (int ring = 3; ring >= 0; --ring)
                for (int k = 0; k < 5; ++k) {
                    const float a = k * 2 * kPi / 5 + ring * 0.6f;
                    const float d = b.size * 0.18f * ring;
                    s.canvas().fillCircle(b.p.x + std::cos(a) * d, b.p.y + std::sin(a) * d, b.size * (0.32f + 0.1f * ring),
                                          b.c.shifted(0, 0, -0.08f * (3 - ring)));
                }
        } else {
            // A cup shape with three points along the top, shaded from light at the left to dark
            // at the right.
            s.canvas().fillPolygon({{b.p.x - b.size * 0.5f, b.p.y - b.size * 0.6f}, {b.p.x - b.size * 0.2f, b.p.y - b.size * 0.25f},
                                    {b.p.x, b.p.y - b.size * 0.7f}, {b.p.x + b.size * 0.2f, b.p.y - b.size * 0.25f},
                                    {b.p.x + b.size * 0.5f, b.p.y - b.size * 0.6f}, {b.p.x + b.size * 0.45f, b.p.y + b.size * 0.2f},
                                    {b.p.x, b.p.y + b.size * 0.45f}, {b.p.x - b.size * 0.45f, b.p.y + b.size * 0.2f}},
                                   Shader([=](float x, float) { return b.c * (0.8f + 0.35f * (b.p.x - x) / b.size); }));
        }
    }
    // The last term flares the lip: it adds 0.15 vr at the very top and shrinks to nothing at t =
    // 0.1, so the outline has no step there.
    vessel(s, cx, vtop, vh, [=](float t) { return vr * (0.45f + 0.55f * std::sin(kPi * (0.15f + 0.8f * t))) + vr * 0.15f * (t < 0.1f ? 1 - t * 10 : 0); },
           hx(0x2E7A8A), 0.7f, 1.0f, [](float u, float t, Color base) {
               const float motif = std::sin(u * 9.0f) * std::sin(t * 16.0f);
               return t > 0.35f && t < 0.65f ? base.mix(hx(0xF2E6C8), motif > 0.2f ? 0.8f : 0.2f) : base;
           });
    for (int i = 0; i < 16; ++i) {
        const float x = r.range(0.03f, 0.97f) * W;
        // Petals that would fall on or against the vase are skipped, so the number on the table
        // varies up to 16.
        if (std::fabs(x - cx) < vr * 1.6f) continue;
        const float y = tableY + (H - tableY) * r.range(0.45f, 0.95f);
        if (r.chance(0.3f)) s.canvas().fillEllipse(x, y, H * 0.03f, H * 0.01f, r.range(0, 3), hx(0x3A7A3A));
        else s.canvas().fillEllipse(x, y, H * 0.02f, H * 0.009f, r.range(0, 3), blooms[r.below(6)]);
    }
    // A closed book and a pair of spectacles on the table beside the vase.
    const float bx = cx < W * 0.5f ? W * 0.72f : W * 0.1f, by = tableY + (H - tableY) * 0.55f;
    s.canvas().fillPolygon({{bx, by}, {bx + W * 0.16f, by - H * 0.01f}, {bx + W * 0.19f, by + H * 0.05f}, {bx + W * 0.03f, by + H * 0.06f}}, hx(0x6A2A2A));
    s.canvas().fillPolygon({{bx + W * 0.03f, by + H * 0.06f}, {bx + W * 0.19f, by + H * 0.05f}, {bx + W * 0.19f, by + H * 0.065f}, {bx + W * 0.03f, by + H * 0.075f}}, hx(0xF0E8D8));
    // This side is 0 or 1 and hides the outer one, which is 1 or -1. The 25 points are 0.2618
    // radians (15 degrees) apart, so the last meets the first and the ring closes.
    for (float side : {0.0f, 1.0f}) {
        std::vector<Vec2> ring;
        for (int k = 0; k <= 24; ++k) ring.push_back({bx + W * (0.07f + 0.06f * side) + std::cos(k * 0.2618f) * W * 0.025f, by + H * 0.02f + std::sin(k * 0.2618f) * H * 0.012f});
        s.canvas().strokePath(ring, 1.5f, 1.5f, hx(0xC8A040));
    }
    s.finish(0.05f, 0.3f);
}

void StillLifePainter::bottles(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const float tableY = H * (s.portrait() ? 0.7f : 0.68f);
    wall(s, tableY, hx(0x6A4A6A), hx(0x1E1A2A));
    woodTable(s, tableY, hx(0x7A4A2A));
    const bool windowLeft = r.chance(0.5f);
    // The window is 0.3 W wide, so on the left it ends by 0.5 W, short of the picture at 0.68 W.
    // On the right it starts at 0.55 W, beyond the picture's end at 0.32 W.
    const float wx = windowLeft ? W * r.range(0.06f, 0.2f) : W * r.range(0.55f, 0.64f);
    window(s, wx, H * 0.08f, W * 0.3f, tableY * 0.55f, tableY);
    const char* hung[] = {"kandinsky", "marbled", "klee", "mondrian"};
    const float pw = std::round(W * 0.22f), ph = std::round(pw * 1.2f);
    framedPicture(s, windowLeft ? std::round(W * 0.68f) : std::round(W * 0.1f), std::round(H * 0.1f), pw, ph, hung[r.below(4)]);
    const Color glass[] = {hx(0x2A7A4A), hx(0x8A3A2A), hx(0x2A4A8A), hx(0xC89A2A), hx(0x6A8A9A), hx(0x7A2A5A)};
    const int count = 5 + r.below(2);
    std::vector<float> xs;
    // The width is divided into equal slots and each bottle stays in the middle part of its own,
    // so neighbours are at least 0.6 of a slot apart: about 0.1 W with five bottles.
    for (int i = 0; i < count; ++i) xs.push_back(W * (0.08f + 0.84f * (i + r.range(0.3f, 0.7f)) / count));
    for (int i = 0; i < count; ++i) {
        const float depth = r.range(0.1f, 0.5f);
        const float base = tableY + (H - tableY) * depth;
        const float bh = H * r.range(0.35f, 0.58f), br = std::min(W, H) * r.range(0.055f, 0.085f);
        const int kind = r.below(3);
        castShadow(s, {xs[i], base}, br * 1.4f, 0.4f);
        const Color g = glass[r.below(6)];
        // Every bottle stands on a broad flat foot: a wine bottle, a squat jug and a tapering
        // decanter, each with a narrow neck and a smooth shoulder.
        Profile1 prof;
        // A smooth step with no slope at either end, so neck, shoulder and body join without a
        // corner. It clamps its own input, so the profiles can pass values beyond the shoulder.
        const auto ease = [](float u) { u = std::clamp(u, 0.0f, 1.0f); return u * u * (3 - 2 * u); };
        // The neck is 0.28 br down to t = 0.3, and the shoulder reaches the full br at t = 0.44.
        // Halfway, at t = 0.37, ease gives 0.5 and the radius is 0.64 br.
        if (kind == 0) prof = [=](float t) { return t < 0.3f ? br * 0.28f : br * (0.28f + 0.72f * ease((t - 0.3f) / 0.14f)); };
        else if (kind == 1) prof = [=](float t) { return t < 0.35f ? br * 0.3f : br * (0.3f + 0.7f * ease((t - 0.35f) / 0.12f)) * (0.8f + 0.2f * std::sin(kPi * std::clamp((t - 0.35f) / 0.65f, 0.0f, 1.0f) * 0.8f + 0.3f)); };
        else prof = [=](float t) { return t < 0.2f ? br * 0.26f : br * (0.26f + 0.2f * ease((t - 0.2f) / 0.06f) + 0.54f * std::clamp((t - 0.2f) / 0.8f, 0.0f, 1.0f)); };
        // The floor of 0.25 br lies just under the thinnest neck of the three kinds. The alpha of
        // 0.85 lets a little of the background through the glass.
        vessel(s, xs[i], base - bh, bh, [=](float t) { return std::max(br * 0.25f, prof(t)); }, g, 1.2f, 0.85f);
        s.canvas().strokeLine({xs[i] - br * 0.45f, base - bh * 0.6f}, {xs[i] - br * 0.45f, base - bh * 0.1f}, 2.0f, hx(0xFFFFFF), 0.35f);
        // The cork reaches from four pixels above the mouth to two below it, so it covers the flat
        // top of the neck.
        s.canvas().fillRect(xs[i] - br * 0.3f, base - bh - 4, br * 0.6f, 6, hx(0xC8A07A));
        if (r.chance(0.5f)) s.canvas().fillRect(xs[i] - br * 0.8f, base - bh * 0.5f, br * 1.6f, bh * 0.2f, hx(0xF2E8D0).mix(g, 0.2f), 0.9f);
    }
    for (int i = 0; i < 6; ++i) {
        // Small things are spread over six slots and lie at least 62% of the way down the table,
        // in front of the bottles, which stand no farther forward than 50%.
        const float x = W * (0.05f + 0.9f * (i + r.range(0.1f, 0.9f)) / 6), y = tableY + (H - tableY) * r.range(0.62f, 0.92f);
        castShadow(s, {x, y + 8}, 14, 0.35f);
        const int kind = r.below(3);
        if (kind == 0) sphere(s, {x, y}, H * 0.03f, r.chance(0.5f) ? hx(0xE8C040) : hx(0xC83A2A), 0.5f);
        else if (kind == 1) s.canvas().fillRect(x - 5, y - 8, 10, 12, Shader([=](float px, float) { return hx(0xC8A07A) * (px < x ? 1.1f : 0.85f); }));
        else s.canvas().fillEllipse(x, y, H * 0.035f, H * 0.022f, 0.2f, Shader([=](float px, float py) {
            return lit((px - x) / (H * 0.035f), (py - y) / (H * 0.022f), hx(0xF2DA3A), hx(0x9A7A1A), 0.4f);
        }));
    }
    s.finish(0.05f, 0.3f);
}

void StillLifePainter::teaTable(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const float tableY = H * (s.portrait() ? 0.5f : 0.46f);
    wall(s, tableY, hx(0x9AB8B0), hx(0x3A5A5A));
    cloth(s, tableY, hx(0xF4EEE4), hx(0x7AA0C8), true);
    const char* hung[] = {"sea_sunset", "rolling_hills", "sailboats", "mountain_morning"};
    const float pw = std::round(W * 0.32f), ph = std::round(pw * 0.66f);
    framedPicture(s, std::round(W * r.range(0.45f, 0.6f)), std::round(tableY * 0.18f), pw, ph, hung[r.below(4)]);
    const float cx = W * r.range(0.3f, 0.45f), base = tableY + (H - tableY) * 0.45f;
    const float pr = std::min(W, H) * 0.2f;
    castShadow(s, {cx, base}, pr * 1.2f, 0.45f);
    const Color china = hx(0xF4F4F8);
    // The spout starts inside the pot and tapers outward. It and the handle are painted before the
    // body, which covers the joins.
    s.canvas().strokePath({{cx + pr * 0.7f, base - pr * 0.6f}, {cx + pr * 1.35f, base - pr * 1.0f}, {cx + pr * 1.6f, base - pr * 1.55f}},
                          pr * 0.34f, pr * 0.12f, Shader([=](float x, float y) {
                              // The stroke gets one fixed normal, so its roundness comes from the
                              // gradient instead: lighter towards the tip, darker to the right.
                              return lit(0.3f, -0.2f, china, hx(0x8A96B0), 0.5f) * (0.8f + 0.15f * (base - y) / pr - 0.1f * (x - cx) / pr);
                          }));
    std::vector<Vec2> handle;
    for (int i = 0; i <= 20; ++i) {
        // The angle runs from 0.45 pi to 1.55 pi, round the left side from top to bottom. Both
        // ends lie within the outline of the body.
        const float a = kPi * 0.45f + kPi * 1.1f * i / 20.0f;
        handle.push_back({cx - pr * 0.8f + std::cos(a) * pr * 0.42f, base - pr * 0.9f - std::sin(a) * pr * 0.42f});
    }
    s.canvas().strokePath(handle, pr * 0.14f, pr * 0.14f, Shader([=](float x, float) {
        return china * (0.65f + 0.25f * std::clamp((x - (cx - pr * 1.25f)) / (pr * 0.5f), 0.0f, 1.0f));
    }));
    // The centre is raised by the vertical radius, so the pot rests exactly on base, where its
    // shadow was cast.
    s.canvas().fillEllipse(cx, base - pr * 0.85f, pr, pr * 0.85f, 0, Shader([=](float x, float y) {
        const float nx = (x - cx) / pr, ny = (y - (base - pr * 0.85f)) / (pr * 0.85f);
        // Multiplying two sines gives a grid of spots; the threshold trims them to small patches
        // and the limit on ny keeps them in a belt around the middle.
        const float flower = std::sin(nx * 12) * std::sin(ny * 10) > 0.6f && std::fabs(ny) < 0.45f ? 1.0f : 0.0f;
        return lit(nx * 0.95f, ny * 0.95f, china.mix(hx(0x3A6AB8), flower), hx(0x8A96B0), 0.7f);
    }));
    s.canvas().fillEllipse(cx, base - pr * 1.65f, pr * 0.45f, pr * 0.12f, 0, china * 0.9f);
    sphere(s, {cx, base - pr * 1.8f}, pr * 0.1f, hx(0x3A6AB8), 0.7f);
    for (int i = 0; i < 2; ++i) {
        // Upright pictures are narrow: the second cup stands in front of the first.
        const float x = s.portrait() ? W * (0.8f - 0.06f * i) : cx + pr * (2.2f + 1.5f * i);
        // The second cup is always lower on the canvas than the first, so painting in index order
        // puts the nearer one in front.
        const float y = base + (H - tableY) * (s.portrait() ? 0.02f + 0.3f * i : 0.05f + 0.2f * i);
        const float cr = pr * 0.45f;
        castShadow(s, {x, y}, cr * 1.4f, 0.4f);
        s.canvas().fillEllipse(x, y, cr * 1.5f, cr * 0.4f, 0, Shader([=](float px, float) { return china * (0.8f + 0.2f * (x - px) / cr); }));
        vessel(s, x, y - cr * 1.1f, cr * 1.0f, [=](float t) { return cr * (1.0f - 0.3f * t * t); }, china, 0.8f, 1.0f,
               [](float, float t, Color b) { return std::fabs(t - 0.2f) < 0.06f ? hx(0x3A6AB8) : b; });
        s.canvas().fillEllipse(x, y - cr * 1.1f, cr, cr * 0.25f, 0, hx(0x8A4A1A));
        for (int k = 0; k < 3; ++k)
            s.canvas().strokePath({{x - 6 + k * 6, y - cr * 1.3f}, {x - 10 + k * 6, y - cr * 2.0f}, {x - 2 + k * 6, y - cr * 2.6f}}, 2.5f, 1.0f, hx(0xFFFFFF), 0.3f);
    }
    const float plateX = cx - pr * 0.2f, plateY = base + (H - base) * 0.55f;
    s.canvas().fillEllipse(plateX, plateY, pr * 1.3f, pr * 0.38f, 0, china * 0.92f);
    const Color macarons[] = {hx(0xF2A0B8), hx(0xB8E0A0), hx(0xF2D890), hx(0xC8B0E8), hx(0xF4C0A0)};
    for (int i = 0; i < 7; ++i) {
        // Seven sweets are centred on the plate, reaching 0.96 pr to either side of a plate that
        // extends 1.3 pr. Odd ones sit 0.1 pr lower, giving a zigzag row.
        const float x = plateX + (i - 3) * pr * 0.32f, y = plateY - pr * 0.05f + (i % 2) * pr * 0.1f;
        const Color m = macarons[r.below(5)];
        // Built from the bottom up: a darker lower shell, the cream, then the upper shell
        // overlapping it.
        s.canvas().fillEllipse(x, y, pr * 0.16f, pr * 0.09f, 0, m * 0.85f);
        s.canvas().fillRect(x - pr * 0.14f, y - pr * 0.1f, pr * 0.28f, pr * 0.05f, hx(0xFFF4E8));
        s.canvas().fillEllipse(x, y - pr * 0.12f, pr * 0.16f, pr * 0.08f, 0, m);
    }
    // The upright format uses a fixed place and takes no random number, while the wide one draws a
    // position to the right.
    const float appleX = s.portrait() ? W * 0.14f : W * r.range(0.75f, 0.9f);
    apple(s, {appleX, tableY + (H - tableY) * (s.portrait() ? 0.88f : 0.8f)}, pr * 0.35f, hx(0xF2D02A));
    s.finish(0.05f, 0.3f);
}

}  // namespace Picgen
