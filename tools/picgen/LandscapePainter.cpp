/*
 * Paints outdoor scenes onto a Scenery, chosen by style name: mountains, woods, snow, flowers,
 * dunes, hills, balloons and a waterfall. paint() matches the name and runs one scene routine,
 * which works from back to front (sky, ridges, ground, near details), so later shapes cover
 * earlier ones, and ends with brushStrokes() and finish(). A Profile gives the height of a ridge
 * or hill for each column, and the routines ask it again later to stand trees, houses and animals
 * on that ground. Canvas, random generator and noise all come from the Scenery, so adding or
 * moving one random draw changes everything drawn after it. The helpers at the top supply colours
 * for the hour, snow lines and the larger props.
 */
#include "LandscapePainter.h"

#include <algorithm>
#include <cmath>

namespace Picgen {

namespace {

// Heights are canvas rows that grow downward, so the smallest value is the highest peak: rows 300,
// 220 and 260 give 220. The result of min_element is dereferenced directly, so the profile must
// hold at least one column.
float lowest(const Profile& p) { return *std::min_element(p.y.begin(), p.y.end()); }

// Snow down to a share of the way from the highest peak to the ridge's mean height, so only
// the summits are white however the ridge falls.
float snowLine(const Profile& p, float share) {
    float mean = 0;
    for (float v : p.y) mean += v;
    mean /= std::max<size_t>(1, p.y.size());
    // With the highest peak at row 200 and a mean of 300, a share of 0.55 puts the line at row 255
    // and a share of 0.25 at row 225. A share of 0 is the very tip, and 1 the mean height.
    return lowest(p) + (mean - lowest(p)) * share;
}

// The light and colours of one hour. moodFor() fills the fields by position and the last ten are
// all of type Color, so swapping two of them still compiles and merely paints wrong colours. Sky
// stops are given in rising position.
struct Mood {
    std::vector<std::pair<float, Color>> sky;
    Vec2 light;  // as fractions of the picture
    Color glow;
    float glowStrength;
    Color farTop, farBottom, haze, midTop, midBottom, forestBody, forestLight, water, cloudLight,
        cloudShadow;
};

// Hours are 0 morning, 1 noon and 2 sunset; 3 and all other values fall to the night colours.
// mountainLake() tests for exactly 3 when it adds stars, lamps and fireflies, so a further hour
// needs both a case here and a look at those tests.
Mood moodFor(int timeOfDay) {
    switch (timeOfDay) {
        case 0:
            return {{{0, hx(0x5E8FD0)}, {0.35f, hx(0x9DC3E6)}, {0.6f, hx(0xF7D9B5)}},
                    {0.25f, 0.42f}, hx(0xFFD9A0), 0.7f,
                    hx(0x8A94B8), hx(0xA7A9C4), hx(0xC9D3E8), hx(0x5C6B8A), hx(0x4B5B6E),
                    hx(0x23402F), hx(0x5F8A52), hx(0x7FA3C8), hx(0xFFF6EC), hx(0xC9B7C8)};
        case 1:
            return {{{0, hx(0x2F6FCF)}, {0.4f, hx(0x6FA6E3)}, {0.62f, hx(0xCFE6F5)}},
                    {0.78f, 0.12f}, hx(0xFFF6D0), 0.5f,
                    hx(0x7D8AA3), hx(0x9AA6BA), hx(0xBFD5EA), hx(0x5A7562), hx(0x3E5A48),
                    hx(0x1E4A2A), hx(0x6AA852), hx(0x4F86C0), hx(0xFFFFFF), hx(0xAFBFD6)};
        case 2:
            return {{{0, hx(0x2A2F6A)}, {0.3f, hx(0x7A4B8C)}, {0.5f, hx(0xE9775A)}, {0.62f, hx(0xFFC46B)}},
                    {0.62f, 0.5f}, hx(0xFF9A50), 1.0f,
                    hx(0x6A4F7A), hx(0x8E5F7E), hx(0xE69A7E), hx(0x43355A), hx(0x2E2640),
                    hx(0x1E1A2E), hx(0x5A3A52), hx(0xD98A6A), hx(0xFFB37A), hx(0x8A4F7A)};
        default:
            return {{{0, hx(0x070B24)}, {0.4f, hx(0x16214A)}, {0.62f, hx(0x34497A)}},
                    {0.72f, 0.16f}, hx(0x9FB4FF), 0.35f,
                    hx(0x2C3656), hx(0x3A4568), hx(0x3D4F7E), hx(0x1C2440), hx(0x141A30),
                    hx(0x0E1524), hx(0x2A3D58), hx(0x203058), hx(0x5B6A9A), hx(0x2A3560)};
    }
}

// The point c is the centre of the round part and r its radius. Everything scales with r: the
// crown reaches 1.05 r above c and the basket ends 1.98 r below it. The stripe list must not be
// empty, because its size is the divisor when a band is chosen.
void balloon(Scenery& s, Vec2 c, float r, const std::vector<Color>& stripes) {
    Canvas& cv = s.canvas();
    // Envelope: a circle that narrows into a cone toward the basket.
    std::vector<Vec2> shape;
    // From the lower right, up over the crown to the lower left; the gap at the bottom is
    // where the envelope tapers to the basket.
    for (int i = 0; i <= 40; ++i) {
        // The angle runs from 1.65 pi to 3.35 pi, which is 306 of 360 degrees. It starts about
        // 0.45 r right of and 0.94 r below the centre and ends at the mirrored point on the left.
        // The sine is subtracted because rows grow downward.
        const float a = 3.14159f * (1.65f + 1.7f * i / 40.0f);
        shape.push_back({c.x + std::cos(a) * r, c.y - std::sin(a) * r * 1.05f});
    }
    // The arc ends at the lower left, so the left corner of the neck comes first and the right one
    // after it. In the other order the outline would cross itself.
    shape.push_back({c.x - r * 0.28f, c.y + r * 1.45f});
    shape.push_back({c.x + r * 0.28f, c.y + r * 1.45f});
    const int n = static_cast<int>(stripes.size());
    cv.fillPolygon(shape, Shader([=](float x, float y) {
                       // Places x across the envelope from -1 to 1. Below the centre the half
                       // width shrinks linearly to 0.28 r at the neck, matching the polygon's
                       // corners, so stripes converge there. The clamp keeps asin within its
                       // domain and the band index from going negative or over the end.
                       const float u = std::clamp((x - c.x) / (r * (y > c.y ? 1.0f - 0.72f * (y - c.y) / (r * 1.45f) : 1.0f)), -0.999f, 0.999f);
                       const float a = std::asin(u);
                       // The arcsine treats the flat distance as an angle round a ball, so stripes
                       // narrow toward the rim. With three colours the product runs from about
                       // 0.08 to 5.9, giving bands 0 to 5, and the remainder shows each colour
                       // twice. The middle, at angle 0, gives 3 and so colour 0.
                       const int band = static_cast<int>((a / 3.14159f + 0.5f) * n * 2) % n;
                       // Brightest at an angle of -0.5, a little left of the middle, where the
                       // factor reaches 1.10. Below the centre it loses up to a further 0.22
                       // toward the neck.
                       const float shade = 0.75f + 0.35f * std::cos(a + 0.5f) - 0.15f * std::max(0.0f, (y - c.y) / r);
                       return stripes[band] * shade;
                   }));
    const Color rope{0.3f, 0.22f, 0.15f};
    // The ropes run from the neck's corners inward to the basket. Below a radius of 20 the width
    // would drop under 0.6, so the floor keeps the ropes of small, distant balloons visible.
    cv.strokeLine({c.x - r * 0.28f, c.y + r * 1.45f}, {c.x - r * 0.14f, c.y + r * 1.75f}, std::max(0.6f, r * 0.03f), rope);
    cv.strokeLine({c.x + r * 0.28f, c.y + r * 1.45f}, {c.x + r * 0.14f, c.y + r * 1.75f}, std::max(0.6f, r * 0.03f), rope);
    cv.fillRect(c.x - r * 0.17f, c.y + r * 1.72f, r * 0.34f, r * 0.26f, hx(0x8A5A32));
    cv.fillRect(c.x - r * 0.17f, c.y + r * 1.72f, r * 0.34f, r * 0.06f, hx(0x5E3B20));
}

void windmill(Scenery& s, Vec2 base, float height, float angle) {
    Canvas& cv = s.canvas();
    const float bw = height * 0.32f, tw = height * 0.18f;
    cv.fillPolygon({{base.x - bw / 2, base.y}, {base.x - tw / 2, base.y - height}, {base.x + tw / 2, base.y - height},
                    {base.x + bw / 2, base.y}},
                   Shader([=](float x, float) { return hx(0x6E5442) * (x < base.x ? 1.1f : 0.8f); }));
    cv.fillEllipse(base.x, base.y - height, tw * 0.7f, tw * 0.55f, 0, hx(0x3E2E26));
    cv.fillRect(base.x - bw * 0.12f, base.y - height * 0.25f, bw * 0.24f, height * 0.25f, hx(0x2E221C));
    cv.fillRect(base.x - tw * 0.2f, base.y - height * 0.65f, tw * 0.4f, height * 0.1f, hx(0xF2D8A0));
    const Vec2 hub{base.x, base.y - height};
    for (int k = 0; k < 4; ++k) {
        const float a = angle + k * 3.14159f * 0.5f;
        const float ca = std::cos(a), sa = std::sin(a);
        const float len = height * 0.85f, half = height * 0.07f;
        const Vec2 p0{hub.x + ca * height * 0.08f, hub.y + sa * height * 0.08f};
        const Vec2 p1{hub.x + ca * len, hub.y + sa * len};
        cv.strokeLine(hub, p1, std::max(1.0f, height * 0.02f), hx(0x4A3A30));
        // At right angles to the spar and 0.14 of the height long. Because it turns with the
        // blade, the cloth hangs on the same side in the sense of rotation on all four sails.
        const Vec2 off{-sa * half * 2, ca * half * 2};
        cv.fillPolygon({p0, p1, {p1.x + off.x, p1.y + off.y}, {p0.x + off.x, p0.y + off.y}}, hx(0xEDE4D3), 0.85f);
        // Five cross bars at 1/6 to 5/6 of the cloth; both ends are left out because the cloth's
        // own edges stand there.
        for (int j = 1; j < 6; ++j) {
            const float t = j / 6.0f;
            const Vec2 q{p0.x + (p1.x - p0.x) * t, p0.y + (p1.y - p0.y) * t};
            cv.strokeLine(q, {q.x + off.x, q.y + off.y}, 0.8f, hx(0x7A6A5A));
        }
    }
    // Drawn after the sails so that it covers the point where the four spars meet.
    cv.fillCircle(hub.x, hub.y, height * 0.04f, hx(0x2E221C));
}

// The base is the ground under the middle of the body, and the animal faces right. The legs start
// 0.55 of the size up, inside the body ellipse, so with one flat colour the overlapping shapes
// join into a single silhouette.
void camel(Canvas& cv, Vec2 base, float size, Color c) {
    cv.fillEllipse(base.x, base.y - size * 0.62f, size * 0.42f, size * 0.2f, 0, c);
    cv.fillEllipse(base.x - size * 0.05f, base.y - size * 0.8f, size * 0.18f, size * 0.14f, 0, c);
    cv.strokePath({{base.x + size * 0.35f, base.y - size * 0.65f}, {base.x + size * 0.55f, base.y - size * 0.85f},
                   {base.x + size * 0.6f, base.y - size * 1.05f}},
                  size * 0.12f, size * 0.08f, c);
    cv.fillEllipse(base.x + size * 0.68f, base.y - size * 1.05f, size * 0.11f, size * 0.06f, 0.2f, c);
    for (float lx : {-0.3f, -0.18f, 0.2f, 0.32f})
        cv.strokeLine({base.x + size * lx, base.y - size * 0.55f}, {base.x + size * lx * 1.05f, base.y}, size * 0.05f, c);
}

// A log cabin standing on the ground at `base`: logs with their ends showing, a stone chimney
// with smoke, a deep roof and warm windows that light the ground before them at night.
void logCabin(Scenery& s, Vec2 base, float width, bool night) {
    Canvas& cv = s.canvas();
    Rng& r = s.rng();
    // Here base is the left end of the wall's foot, not its middle as in windmill(): the wall
    // spans base.x to base.x + width, and the roof reaches a tenth of the width further on both
    // sides. Callers must leave room to the right.
    const float wallH = width * 0.42f, roofH = width * 0.36f, over = width * 0.1f;
    const Color log = night ? hx(0x4A3A34) : hx(0x8A5A34), roof = night ? hx(0x2A2430) : hx(0x5A3A2A);
    const Color glass = night ? hx(0xFFC864) : hx(0x3A4A5A);
    // The glow on the ground and the shadow come first, so walls, door and firewood are painted
    // over them.
    if (night) cv.fillEllipse(base.x + width * 0.5f, base.y + width * 0.08f, width * 0.9f, width * 0.16f, 0, hx(0xFFB050), 0.28f, width * 0.3f);
    cv.fillEllipse(base.x + width * 0.5f, base.y + 2, width * 0.62f, width * 0.06f, 0, hx(0x000000), 0.35f);
    // Chimney first, so the roof overlaps its foot.
    const float cx = base.x + width * 0.72f;
    // Courses are about 2.9 rows high with the top 18 percent darkened as a joint. Alternate
    // strips four pixels wide are shifted by half a course, so the joints do not line up across
    // the stack.
    cv.fillRect(cx, base.y - wallH - roofH * 0.95f, width * 0.11f, roofH * 0.7f, Shader([&, cx](float x, float y) {
                    const bool joint = std::fmod(y * 0.35f + (std::fmod(x - cx, 8.0f) < 4 ? 0.5f : 0.0f), 1.0f) < 0.18f;
                    return (night ? hx(0x5A5A64) : hx(0x8A8680)) * (joint ? 0.7f : 1.0f);
                }));
    for (int i = 0; i < 5; ++i) {
        // From first puff to last, t goes from 0 to 1: the smoke rises from 1.0 to 1.9 roof
        // heights above the wall, its radius grows from 0.035 to 0.085 of the width, and its
        // strength falls from 0.45 to about 0.14.
        const float t = i / 4.0f;
        cv.fillCircle(cx + width * (0.06f + 0.12f * t + 0.03f * std::sin(t * 6)), base.y - wallH - roofH * (1.0f + 0.9f * t), width * (0.035f + 0.05f * t),
                      night ? hx(0x8A90A8) : hx(0xE8E4E0), 0.45f * (1.0f - 0.7f * t), width * 0.03f);
    }
    cv.fillRect(base.x, base.y - wallH, width, wallH, Shader([&](float x, float y) {
                    // Measures upward from the foot in sixths of the wall, giving 0 to 1 within
                    // each log. The sine then shades a log from 0.75 at its seams to 1.15 along
                    // its middle, so it looks round.
                    const float row = std::fmod((base.y - y) / (wallH / 6.0f), 1.0f);
                    const float round = 0.75f + 0.4f * std::sin(row * kPi);
                    return log * round * (0.92f + 0.12f * s.noise().at(x * 0.2f, y * 0.05f));
                }));
    // Log ends sit at the middle of each sixth of the wall, with a radius just under half a log.
    // The six here must stay equal to the six in the wall's shading, or ends and logs drift apart.
    for (int i = 0; i < 6; ++i)
        for (float ex : {base.x, base.x + width}) cv.fillCircle(ex, base.y - wallH * (i + 0.5f) / 6.0f, wallH / 13.0f, log.mix(hx(0xC89A6A), 0.5f));
    cv.fillPolygon({{base.x - over, base.y - wallH + 2}, {base.x + width * 0.5f, base.y - wallH - roofH}, {base.x + width + over, base.y - wallH + 2}},
                   Shader([&](float x, float y) {
                       const float shingle = std::fmod((y - base.y) * 0.25f, 1.0f) < 0.2f ? 0.8f : 1.0f;
                       // The left slope is lit and the right one dimmed, split at the middle
                       // column where the ridge stands.
                       return roof * (x < base.x + width * 0.5f ? 1.15f : 0.9f) * shingle;
                   }));
    // Two windows with crossbars and a plank door between them.
    for (float wx : {0.12f, 0.64f}) {
        const float x0 = base.x + width * wx, y0 = base.y - wallH * 0.72f, ww = width * 0.2f, wh = wallH * 0.36f;
        // The halo goes down before frame and glass, so it brightens the logs around the window
        // and leaves the panes crisp.
        if (night) cv.fillCircle(x0 + ww * 0.5f, y0 + wh * 0.5f, ww * 0.9f, glass, 0.3f, ww * 0.8f);
        cv.fillRect(x0 - 1.5f, y0 - 1.5f, ww + 3, wh + 3, log * 0.5f);
        cv.fillRect(x0, y0, ww, wh, glass);
        cv.strokeLine({x0 + ww * 0.5f, y0}, {x0 + ww * 0.5f, y0 + wh}, 1.5f, log * 0.5f);
        cv.strokeLine({x0, y0 + wh * 0.5f}, {x0 + ww, y0 + wh * 0.5f}, 1.5f, log * 0.5f);
    }
    // The door covers 0.40 to 0.57 of the width, between windows that end at 0.32 and begin at
    // 0.64. Moving or widening one of them has to respect those gaps.
    cv.fillRect(base.x + width * 0.4f, base.y - wallH * 0.78f, width * 0.17f, wallH * 0.78f, log * 0.6f);
    // A stack of firewood by the wall.
    for (int i = 0; i < 6; ++i)
        cv.fillCircle(base.x - width * (0.08f + 0.05f * (i % 3)), base.y - width * (0.03f + 0.05f * (i / 3)), width * 0.028f, hx(0xB08050) * r.range(0.7f, 1.0f));
}

}  // namespace

// These names must match the strings tested in paint() letter for letter, and nothing ties the two
// lists together. A name added only here would be offered and then refused; one added only there
// would work but not be listed.
std::vector<std::string> LandscapePainter::styles() {
    return {"mountain_morning", "mountain_noon", "mountain_sunset", "mountain_night",
            "autumn_forest",    "winter_village", "flower_field",    "desert_dunes",
            "rolling_hills",    "balloons",       "waterfall"};
}

// Returns false and leaves the scenery untouched when the name is unknown, the empty one included.
// On true the picture is complete, with its finishing pass done. The four mountain names share one
// routine and differ in the hour they pass, 0 to 3.
bool LandscapePainter::paint(const std::string& style, Scenery& s) {
    if (style == "mountain_morning") mountainLake(s, 0);
    else if (style == "mountain_noon") mountainLake(s, 1);
    else if (style == "mountain_sunset") mountainLake(s, 2);
    else if (style == "mountain_night") mountainLake(s, 3);
    else if (style == "autumn_forest") autumnForest(s);
    else if (style == "winter_village") winterVillage(s);
    else if (style == "flower_field") flowerField(s);
    else if (style == "desert_dunes") desertDunes(s);
    else if (style == "rolling_hills") rollingHills(s);
    else if (style == "balloons") balloons(s);
    else if (style == "waterfall") waterfall(s);
    else return false;
    return true;
}

// Two choices combine here: the hour, given by the caller, sets colours and light, and a random
// view sets the layout. The range, treeline and finishing are common to all views; the ground in
// front branches into a valley or a lake and then adds the foreground of the view.
void LandscapePainter::mountainLake(Scenery& s, int timeOfDay) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const Mood m = moodFor(timeOfDay);
    // Four ways to stand before the range, so that two pictures of one hour are two places:
    // 0 a lake with a meadow shore, 1 a high valley with a river and no lake, 2 big peaks over
    // a narrow lake framed by a near pine, 3 a low lake seen from a jetty under a high sky.
    const int view = r.below(4);
    // Indexed by view, so another view needs an entry here as well as its own branch below.
    // Upright pictures raise the horizon by 4 percent of the height: view 2 goes from 0.66 to
    // 0.62.
    const float horizon[] = {0.6f, 0.5f, 0.66f, 0.6f};
    const float hy = H * (horizon[view] - (s.portrait() ? 0.04f : 0.0f));
    // The light shifts by up to 8 percent of the width and is then mirrored half the time, so a
    // light at 0.25 may also stand at 0.75. Later choices must read this point and not the mood's
    // own position.
    Vec2 light{W * (m.light.x + r.range(-0.08f, 0.08f)), H * m.light.y};
    if (r.chance(0.5f)) light.x = W - light.x;
    // Plus one when the light stands on the left and so shines toward the right, minus one
    // otherwise. Both mountain ranges take the same value so that their lit sides agree.
    const float lightDir = light.x < W * 0.5f ? 1.0f : -1.0f;
    // View 2 has the tallest far range, half the picture's height, and view 3 the lowest, to leave
    // room for the sky. An upright picture takes 85 percent of that: 0.5 becomes 0.425.
    const float peak = view == 2 ? 0.5f : view == 3 ? 0.3f : 0.36f;
    // The far ridge is worked out before the sky although it is painted after it, because a
    // morning or evening sun takes its height from this line. Dividing by the width ties the
    // spacing of peaks to the picture and not to pixels.
    const Profile far = s.ridgeProfile(hy - H * 0.04f, H * (s.portrait() ? peak * 0.85f : peak), r.range(2.4f, 4.2f) / W, r.range(0.6f, 0.85f));
    const Profile mid = s.ridgeProfile(hy + 2, H * (view == 2 ? 0.28f : 0.2f), r.range(4.5f, 6.5f) / W, 0.6f);
    const float sunR = W * (timeOfDay == 1 ? 0.03f : 0.045f);
    // A low sun sits on the far ridge, half hidden, so the glow spills over the peaks.
    if (timeOfDay == 0 || timeOfDay == 2) light.y = far.at(light.x) - sunR * 0.4f;
    s.sky(m.sky, light, m.glow, W * 0.45f, m.glowStrength);
    if (timeOfDay == 3) {
        s.stars(700, hy, 1.0f);
        s.moon(light, W * 0.035f, m.glow);
    } else {
        s.sun(light, sunR, hx(0xFFF6DA), m.glow);
    }
    s.stratus(hy - H * 0.25f, hy - H * 0.05f, m.cloudLight, 0.35f);
    s.cloudBand(H * 0.06f, H * (view == 3 ? 0.45f : 0.3f), (view == 3 ? 6 : 3) + r.below(4), m.cloudLight, m.cloudShadow, timeOfDay == 3 ? 0.55f : 0.92f);
    if (timeOfDay != 3) s.gulls(3 + r.below(4), H * 0.05f, hy - H * 0.15f, m.midBottom);
    // The far range goes first, with more haze (0.45 against 0.2) and snow reaching further down
    // (a share of 0.55 against 0.25), so the nearer range covers it and stays darker.
    s.mountains(far, m.farTop, m.farBottom, m.haze, 0.45f, snowLine(far, 0.55f), lightDir);
    s.mountains(mid, m.midTop, m.midBottom, m.haze, 0.2f, snowLine(mid, 0.25f), lightDir);
    if (timeOfDay == 3) {
        // Moonlight falls strongest on the slopes below the moon and fades along the range, and
        // the snowfields catch it in streaks.
        const float top = lowest(far);
        // Repaints pixels between the far ridge and the horizon, so it has to run after both
        // ranges and before lamps, trees and houses, which would otherwise be brightened too.
        s.canvas().apply([&](int x, int y, Color c) {
            // The test against the highest peak comes first: rows above it are sky in all columns,
            // so they are passed over without asking for the ridge height.
            if (y < top || y < far.at(static_cast<float>(x)) || y > hy) return c;
            // One in the moon's own column, falling to zero a full picture width away. Slopes
            // under the moon are multiplied by 1.35, the farthest by 0.6.
            const float near = 1.0f - std::min(1.0f, std::abs(x - light.x) / W);
            // The noise changes about four times faster across than down, which draws it out into
            // long streaks. Negative values are cut to zero, and squaring leaves just the strong
            // ones visible.
            const float streak = std::pow(std::max(0.0f, s.noise().fbm(x * 0.05f, y * 0.012f, 2)), 2.0f);
            return c * (0.6f + 0.75f * near) + hx(0x9AA8D8) * (streak * 0.35f * near);
        });
    }
    if (timeOfDay == 3)
        // Lamps of mountain huts and a climbers' camp, dotted up the dark slopes.
        for (int i = 0; i < 9; ++i) {
            // Each lamp keeps to its own ninth of the width, so they cannot bunch up, and its
            // height is taken between the nearer ridge and the horizon so that it lies on dark
            // slope and not in the sky.
            const float x = W * (0.04f + 0.92f * (i + r.range(0.1f, 0.9f)) / 9), y = r.range(mid.at(x) + H * 0.02f, hy - H * 0.01f);
            s.canvas().fillCircle(x, y, 2.0f, hx(0xFFD890));
            s.canvas().fillCircle(x, y, 9.0f, hx(0xFFC060), 0.25f, 8.0f);
        }

    // The line where the far bank ends. Treeline and cabins stand on it, and the lake or the
    // valley begins at it, so most positions below are given as a share of the distance from here
    // to the bottom edge.
    const float shore = hy + H * 0.035f;
    const Profile treeline = s.hillProfile(hy + H * 0.01f, H * 0.05f, 8.0f / W);
    s.ground(treeline, m.forestBody, m.forestBody * 0.8f, 0.2f, shore);
    s.forest(treeline, W / 60.0f, H * 0.035f, H * 0.085f, m.forestBody, m.forestLight, 0.85f);
    // Remembers the column of each cabin, because the light it throws on the water can be drawn
    // only once the lake has been painted over this part of the picture.
    std::vector<float> cabins;
    if (timeOfDay == 3 || view == 1) {
        const int n = 2 + r.below(3);
        for (int i = 0; i < n; ++i) {
            const float x = W * (0.05f + 0.9f * (i + r.range(0.2f, 0.8f)) / n);
            cabins.push_back(x);
            s.house({x, shore}, W * r.range(0.035f, 0.05f), H * 0.035f, timeOfDay == 3 ? hx(0x3B3F5C) : hx(0xD8C8A8),
                    timeOfDay == 3 ? hx(0x2A2238) : hx(0x8A3A2A), timeOfDay == 3);
        }
    }
    const Color grassTop = timeOfDay == 3 ? hx(0x3A5A6A) : m.forestLight;
    // In this branch there is no water to mirror anything: land fills the picture to the bottom
    // and the river is a shape laid on it.
    if (view == 1) {
        // A high valley: meadows all the way down, a river winding out of the hills toward us.
        const Profile valley = s.hillProfile(shore, H * 0.03f, 4.0f / W);
        s.ground(valley, grassTop, m.forestBody, 0.35f);
        const float x0 = W * r.range(0.3f, 0.7f), swing = W * r.range(0.12f, 0.22f);
        std::vector<Vec2> left, right;
        // The factor 1.05 carries the river past the bottom edge. With a height of 1000 and the
        // shore at 535 the last point lies at about 1023, so its closing edge is out of sight.
        for (int i = 0; i <= 40; ++i) {
            const float t = i / 40.0f, y = shore + (H - shore) * t * 1.05f;
            // The swing is multiplied by t, so the river leaves the hills exactly at x0 and its
            // bends widen as it comes nearer. Its half width grows with the square of t, from
            // 0.006 to 0.076 of the picture's width.
            const float x = x0 + std::sin(t * 5.0f + r.range(0.0f, 0.05f)) * swing * t;
            const float half = W * (0.006f + 0.07f * t * t);
            left.push_back({x - half, y});
            right.push_back({x + half, y});
        }
        // Down the left bank and back up the right one. Without reversing the second list the
        // outline would cross itself.
        std::vector<Vec2> river(left.begin(), left.end());
        river.insert(river.end(), right.rbegin(), right.rend());
        s.canvas().fillPolygon(river, Shader([&](float, float y) { return m.water.mix(m.cloudLight, 0.25f) * (0.85f + 0.3f * (y - shore) / (H - shore)); }));
        s.grass(shore + H * 0.05f, H + 8, static_cast<int>(W * 6), m.forestBody * 0.8f, grassTop.shifted(0, 0, 0.15f));
        for (int i = 0; i < 7; ++i) {
            // The spot is drawn before the distance test, so a tree that is skipped still uses up
            // two random numbers. The distance is taken from x0, where the river starts, and not
            // from its bends.
            const float x = W * r.range(0.0f, 1.0f), y = shore + (H - shore) * r.range(0.1f, 0.5f);
            if (std::abs(x - x0) > W * 0.12f) s.broadleaf({x, y}, H * r.range(0.06f, 0.12f), m.forestBody, m.forestLight, hx(0x4A3A2A));
        }
        // Sheep graze the valley by day; by night farm windows glow along the slopes.
        for (int i = 0; i < 16; ++i) {
            // Size follows nearness: from about 0.008 of the width at the upper end of the range
            // to 0.017 at the lower. The same value scales sheep by day and farmhouses by night.
            const float x = W * r.range(0.02f, 0.98f), y = shore + (H - shore) * r.range(0.15f, 0.9f), sz = W * (0.006f + 0.012f * (y - shore) / (H - shore));
            if (std::abs(x - x0) < W * 0.1f) continue;
            if (timeOfDay == 3) {
                // Taking every third place leaves at most six houses out of the sixteen spots,
                // fewer where the river is close.
                if (i % 3 == 0) s.house({x, y}, sz * 5, sz * 3.5f, hx(0x3B3F5C), hx(0x2A2238), true);
            } else {
                s.canvas().fillEllipse(x, y, sz * 1.6f, sz, 0, hx(0xF4F0E4));
                s.canvas().fillCircle(x + sz * 1.5f, y - sz * 0.3f, sz * 0.55f, hx(0x3A3430));
            }
        }
        if (timeOfDay == 3) {
            // The cabin of the valley, on the meadow away from the river.
            const float cw = W * 0.2f, cx = x0 > W * 0.5f ? W * r.range(0.08f, 0.2f) : W * r.range(0.6f, 0.72f);
            logCabin(s, {cx, shore + (H - shore) * 0.42f}, cw, true);
        }
    } else {
        s.canvas().fillRect(0, shore - 2, W, 3, m.forestBody * 0.7f);
        // The mirror image is made from what already stands above the shore, so range, trees and
        // cabins must be finished by now. Waves, glitter, islet and boat follow because they lie
        // on top of the water.
        s.reflect(shore, m.water, 0.3f, 2.2f, 1.5f);
        s.waves(shore + 4, H, m.cloudLight.mix(m.glow, 0.5f), timeOfDay == 3 ? 0.25f : 0.4f);
        s.glitter(light.x, shore + 2, H * 0.88f, timeOfDay == 3 ? hx(0xE8ECFF) : hx(0xFFF0C0), W * 0.05f);
        // A short, narrow streak under each remembered cabin, shifted by 0.02 of the width from
        // its stored column.
        for (float x : cabins) s.glitter(x + W * 0.02f, shore + 2, shore + (H - shore) * 0.4f, hx(0xFFD070), W * 0.01f);
        // The islet goes to the half of the lake away from the light, which keeps the glitter path
        // open. View 3 leaves it out and has its jetty instead.
        const float isleX = light.x < W * 0.5f ? W * r.range(0.6f, 0.85f) : W * r.range(0.15f, 0.4f);
        if (view != 3)
            s.islet({isleX, shore + (H - shore) * r.range(0.12f, 0.22f)}, W * r.range(0.12f, 0.2f), m.midBottom * 0.8f, m.forestBody, m.forestLight, 0.5f);
        s.rowBoat({W * r.range(0.2f, 0.8f), shore + (H - shore) * r.range(0.35f, 0.6f)}, W * 0.05f,
                  timeOfDay == 3 ? hx(0x4A3A3A) : hx(0x9A4A2A));
    }
    if (view == 0) {
        for (int i = 0; i < 3; ++i)
            s.rock({W * r.range(0.0f, 1.0f), H * r.range(0.78f, 0.83f)}, W * r.range(0.02f, 0.045f),
                   timeOfDay == 3 ? hx(0x3A4054) : m.midTop.mix(hx(0x8A8478), 0.5f));
        const Profile meadow = s.hillProfile(H * 0.86f, H * 0.07f, 2.5f / W);
        s.ground(meadow, grassTop, m.forestBody, 0.35f);
        // Blades begin at the meadow's highest point, so no part of its curved edge stays bare,
        // and run a little past the bottom of the picture.
        s.grass(lowest(meadow), H + 8, static_cast<int>(W * 5), m.forestBody * 0.8f, grassTop.shifted(0, 0, 0.15f));
    }
    if (view == 2) {
        // A near pine on one side frames the peaks; its roots stand on a rocky bank.
        const bool left = light.x > W * 0.5f;
        // The pine stands on the side away from the light, so it frames the peaks without hiding
        // sun or moon.
        const float bx = left ? W * r.range(0.04f, 0.14f) : W * r.range(0.86f, 0.96f);
        // A flat bank at 0.9 of the height that rises toward the tree. At the trunk it is 0.075 of
        // the width higher: in a picture of 1600 by 900 that is row 690 against 810. From 0.3 of
        // the width away it is level.
        s.canvas().fillBelow([&](float x) { return H * 0.9f - std::max(0.0f, W * 0.3f - std::abs(x - bx)) * 0.25f; },
                             m.midBottom * 0.6f);
        s.pine({bx, H * 0.92f}, H * 0.8f, m.forestBody * 0.75f, m.forestLight * 0.8f);
        // The second pine stands further in toward the middle, whichever side was chosen, and is
        // smaller and a little lighter than the first.
        s.pine({bx + (left ? 1 : -1) * W * 0.09f, H * 0.95f}, H * 0.5f, m.forestBody * 0.8f, m.forestLight * 0.85f);
    }
    if (view == 3) {
        // Planks of a jetty run out from the bottom edge toward the middle of the lake.
        const float jx = W * r.range(0.35f, 0.65f), top = shore + (H - shore) * 0.35f;
        const Color wood = timeOfDay == 3 ? hx(0x3A3040) : hx(0x8A6446);
        // Perspective comes from the outline alone: 0.05 of the width across at the far end and
        // 0.24 at the bottom edge.
        s.canvas().fillPolygon({{jx - W * 0.025f, top}, {jx + W * 0.025f, top}, {jx + W * 0.12f, H}, {jx - W * 0.12f, H}},
                               Shader([=](float, float y) { return wood * (0.8f + 0.4f * std::fmod(y * 0.13f, 1.0f)); }));
        for (int k = 0; k < 4; ++k) {
            // The half width repeats the slope of the jetty's sides, 0.025 at the top to 0.12 at
            // the bottom, so the posts stand on its edges. Changing the outline means changing
            // this too. Posts also grow longer and thicker toward the viewer.
            const float t = 0.15f + k * 0.27f, y = top + (H - top) * t, half = W * (0.025f + 0.095f * t);
            s.canvas().strokeLine({jx - half, y}, {jx - half, y + H * 0.05f * (0.5f + t)}, W * 0.008f * (1 + t), wood * 0.6f);
            s.canvas().strokeLine({jx + half, y}, {jx + half, y + H * 0.05f * (0.5f + t)}, W * 0.008f * (1 + t), wood * 0.6f);
        }
    }
    if (timeOfDay != 3 && view != 3) {
        s.flowers(std::min(H * 0.88f, shore + H * 0.1f), H, static_cast<int>(W * 0.5f),
                  {hx(0xF2E6A0), hx(0xE86F8A), hx(0xFFFFFF), hx(0xB18CE0), hx(0xF2A65A)});
    } else if (timeOfDay == 3 && view != 3) {
        // Moonlit flowers and fireflies keep the dark meadow from going flat.
        s.flowers(view == 1 ? shore + H * 0.05f : H * 0.86f, H, static_cast<int>(W * 0.3f), {hx(0xC8D0F0), hx(0x9AA8D8), hx(0xE8E0FF)});
        // The valley's meadow fills the picture from the shore down and gets 110 fireflies; the
        // other view with dark foreground gets 45. Each is a small bright dot under a wide, faint
        // halo.
        for (int i = 0; i < (view == 1 ? 110 : 45); ++i) {
            const float x = r.range(0, W), y = r.range(view == 1 ? shore + H * 0.03f : H * 0.8f, H);
            s.canvas().fillCircle(x, y, 1.6f, hx(0xE8FF9A), 0.95f);
            s.canvas().fillCircle(x, y, 8.0f, hx(0xC8FF7A), 0.28f, 7.0f);
        }
    }

    // The count follows the area, so pictures of different size are covered equally densely: 1600
    // by 900 gives 32000 strokes. It comes after the last shape because what is drawn later would
    // lack the treatment.
    s.brushStrokes(static_cast<int>(W * H / 45), 9.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.22f);
}

// Builds a wood round a path: hazy hills, the floor, the path, three rows of trees, then leaves on
// the ground and in the air. An upright picture adds an arch of branches overhead.
void LandscapePainter::autumnForest(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    s.sky({{0, hx(0x8DB6D9)}, {0.3f, hx(0xC9DCE6)}, {0.5f, hx(0xF4E2C4)}}, {W * r.range(0.3f, 0.7f), H * 0.3f},
          hx(0xFFE2A8), W * 0.5f, 0.6f);
    s.cloudBand(H * 0.04f, H * 0.35f, 6, hx(0xFFF8EE), hx(0xC8C2C8), 0.8f);
    const Profile hills = s.hillProfile(H * 0.42f, H * 0.12f, 3.0f / W);
    s.ground(hills, hx(0x9AA7B8), hx(0xB7A79A), 0.15f);
    const Profile far = s.hillProfile(H * 0.5f, H * 0.08f, 5.0f / W);
    s.forest(far, W / 45, H * 0.06f, H * 0.12f, hx(0xB0704A), hx(0xE8B27A), 0.15f);
    const Profile mid = s.hillProfile(H * 0.62f, H * 0.06f, 4.0f / W);
    s.ground(mid, hx(0x8A6A3A), hx(0x6E4A2A), 0.3f);
    const std::vector<std::pair<Color, Color>> leaves = {{hx(0xC2461E), hx(0xF08A3C)}, {hx(0xD98A1E), hx(0xF7C84A)},
                                                         {hx(0x9E2F22), hx(0xE0603A)}, {hx(0x7E6A24), hx(0xC8B04A)},
                                                         {hx(0xB85A16), hx(0xF2A040)}};
    // Path winding from the foreground into the trees.
    const float vx = W * r.range(0.35f, 0.65f);
    // Narrow at vx, just under the crest of the forest floor, and half the picture wide at the
    // bottom, centred there. The scattered leaves further down rely on these same corners.
    s.canvas().fillPolygon({{vx - W * 0.01f, mid.at(vx) + 4}, {vx + W * 0.01f, mid.at(vx) + 4}, {W * 0.75f, H}, {W * 0.25f, H}},
                           Shader([&](float x, float y) {
                               return hx(0xC9A87A) * (0.85f + 0.2f * s.noise().fbm(x * 0.05f, y * 0.1f, 3));
                           }));
    // Rows go from far to near: 14, 10 and 6 trees, with a base height of 0.20, 0.32 and 0.44 of
    // the picture, so the nearer ones are fewer and larger and cover those behind.
    for (int layer = 0; layer < 3; ++layer) {
        const float baseY = H * (0.6f + 0.13f * layer);
        const int count = 14 - layer * 4;
        for (int i = 0; i < count; ++i) {
            float x = r.range(-0.05f, 1.05f) * W;
            // Keeps the path open. In the last row, trees closer than 0.36 of the width to the
            // middle move outward by 0.45: with a width of 1000, x = 450 becomes 0. The shift
            // exceeds the limit, so no moved tree can still stand inside it.
            if (std::fabs(x - W * 0.5f) < W * 0.12f * (layer + 1)) x += (x < W * 0.5f ? -1 : 1) * W * 0.15f * (layer + 1);
            const auto& pal = leaves[r.below(static_cast<int>(leaves.size()))];
            s.broadleaf({x, baseY + r.range(0, H * 0.05f)}, H * (0.2f + 0.12f * layer) * r.range(0.8f, 1.2f), pal.first,
                        pal.second, hx(0x4A3222));
        }
    }
    for (int i = 0; i < 160; ++i) {
        // One value, t, carries a leaf from the path's far end to the bottom edge. Its centre
        // slides from vx to the middle of the picture, the spread matches the path's half width,
        // and its length grows from 2 to 7, so leaves lie within the path.
        const float t = r.uniform();
        const float y = mid.at(vx) + (H - mid.at(vx)) * t;
        const float half = W * (0.01f + 0.24f * t);
        const auto& pal = leaves[r.below(static_cast<int>(leaves.size()))];
        s.canvas().fillEllipse(vx + (W * 0.5f - vx) * t + r.range(-half, half), y, 2 + 5 * t, 1 + 2.5f * t, r.range(0, 3.14f), pal.second.mix(pal.first, r.uniform()), 0.95f);
    }
    if (s.portrait()) {
        // Two great trees at the edges arch their crowns over the path into one roof of leaves.
        for (float side : {-1.0f, 1.0f}) {
            // The side is -1 or +1, and subtracting it times a width bends both trunks toward the
            // middle: the left one goes from 0.06 of the width at the foot to 0.24 at the top.
            const float tx = side < 0 ? W * 0.06f : W * 0.94f;
            s.canvas().strokePath({{tx, H}, {tx - side * W * 0.02f, H * 0.5f}, {tx - side * W * 0.18f, H * 0.18f}}, W * 0.07f, W * 0.025f, hx(0x4A3222));
        }
        for (int i = 0; i < 70; ++i) {
            const float u = r.uniform();
            // The crown line is highest in the middle, at 0.02 of the height, and hangs to 0.32 at
            // both edges, which forms the arch. A small random offset breaks the line.
            const float x = W * u, y = H * (0.02f + 0.3f * std::pow(std::fabs(u - 0.5f) * 2.0f, 1.5f)) + r.range(-H * 0.05f, H * 0.06f);
            const auto& pal = leaves[r.below(static_cast<int>(leaves.size()))];
            // Each clump is lighter toward its top: before the noise the mix is 0.5 at its centre
            // and reaches the full light colour 0.05 of the width above it.
            s.canvas().fillCircle(x, y, W * r.range(0.05f, 0.1f), Shader([&, pal, x, y](float px, float py) {
                return pal.first.mix(pal.second, std::clamp(0.5f - (py - y) / (W * 0.1f) + 0.4f * s.noise().at(px * 0.1f, py * 0.1f), 0.0f, 1.0f));
            }));
        }
    }
    // Falling leaves, thickest in the pale sky where nothing else would mark one patch from the next.
    for (int i = 0; i < 260; ++i) {
        const auto& pal = leaves[r.below(static_cast<int>(leaves.size()))];
        // The first 120 leaves stay in the upper half and the other 140 spread over nearly the
        // whole height. Leaves grow from 1.5 at the top to 5 at the bottom, so lower ones look
        // nearer.
        const float y = i < 120 ? r.range(0.0f, H * 0.5f) : r.range(H * 0.1f, H);
        const float sz = 1.5f + 3.5f * y / H;
        s.canvas().fillEllipse(r.range(0, W), y, sz, sz * 0.5f, r.range(0, 3.14f), pal.second.mix(pal.first, r.uniform()), 0.9f);
    }
    s.brushStrokes(static_cast<int>(W * H / 40), 9.0f, 2.6f, 0.35f);
    s.finish(0.05f, 0.25f);
}

// One routine for two pictures, chosen by the picture's shape. The flag peaks switches sky, moon,
// ridge, snow colours and foreground, while village, lamps and snowfall are shared.
void LandscapePainter::winterVillage(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // The tall night is the mountains' picture: a large moon just over high snowy peaks and the
    // village small below; the wide dusk has the skaters on the pond.
    const bool peaks = s.portrait();
    const Vec2 moon{W * r.range(0.15f, 0.85f), H * (peaks ? 0.2f : 0.13f)};
    if (peaks) s.sky({{0, hx(0x0A1030)}, {0.35f, hx(0x1E2E62)}, {0.6f, hx(0x4A6098)}}, moon, hx(0xB8C8FF), W * 0.45f, 0.5f);
    else s.sky({{0, hx(0x1B2350)}, {0.35f, hx(0x4A4F8A)}, {0.55f, hx(0xC48AA8)}, {0.65f, hx(0xF2C2A8)}}, moon, hx(0xC8D0FF),
               W * 0.3f, 0.4f);
    s.stars(260, H * 0.35f, 0.8f);
    s.moon(moon, W * (peaks ? 0.08f : 0.03f), hx(0xC8D0FF));
    // The upright picture's range has twice the height share of the wide one, 0.4 against 0.2, and
    // wider spaced peaks, and its foot lies lower because the village sits further down.
    const Profile far = peaks ? s.ridgeProfile(H * 0.66f, H * 0.4f, 2.5f / W, 0.5f) : s.ridgeProfile(H * 0.55f, H * 0.2f, 3.5f / W, 0.5f);
    s.mountains(far, hx(0x8A90B8), hx(0x7A80A8), hx(0xC6B4D0), 0.3f, snowLine(far, 0.8f), moon.x < W * 0.5f ? 1.0f : -1.0f);
    const Profile hill = s.hillProfile(H * (peaks ? 0.7f : 0.62f), H * 0.1f, 3.0f / W);
    s.ground(hill, hx(0xE6ECF8), hx(0xA9B6D8), 0.12f);
    s.forest(hill, W / 40, H * 0.05f, H * 0.1f, hx(0x1E3A3A), hx(0x3E6A5E), 1.0f);
    // Snow caught on the trees.
    for (int i = 0; i < 500; ++i) {
        // Flecks fall between the hill's line and 0.09 of the height above it, which is where the
        // forest painted just before has its crowns.
        const float x = r.range(0, W);
        const float y = hill.at(x) - r.range(0, H * 0.09f);
        s.canvas().fillEllipse(x, y, r.range(1.5f, 3.5f), r.range(0.8f, 1.5f), 0, hx(0xF4F6FF), 0.85f);
    }
    const Profile near = s.hillProfile(H * (peaks ? 0.86f : 0.8f), H * 0.06f, 2.0f / W);
    // Under the moon the snow lies blue, only the lamps warming it.
    s.ground(near, peaks ? hx(0xC4D0EE) : hx(0xF2F5FD), peaks ? hx(0x7E8EC0) : hx(0xB8C4E2), 0.1f);
    const int houses = 5 + r.below(4);
    for (int i = 0; i < houses; ++i) {
        // Each house is drawn within its own share of the row, at 0.1 to 0.6 of it, so left edges
        // keep their order. Its base lies a little below the crest of the near snow, which puts it
        // on the ground and not on the skyline.
        const float x = W * (0.05f + 0.9f * (i + r.range(0.1f, 0.6f)) / houses);
        const float base = near.at(x) + r.range(H * 0.02f, H * 0.08f);
        const float hw = W * r.range(0.06f, 0.09f), hh = hw * r.range(0.6f, 0.9f);
        // The list has four colours because the index below comes from r.below(4); the two numbers
        // belong together.
        const Color walls[] = {hx(0x8C4A3A), hx(0x6A5A8A), hx(0xA07A4A), hx(0x4A6A7A)};
        s.house({x, base}, hw, hh, walls[r.below(4)], hx(0xEEF2FC), true);
        // Smoke starts above the roof at about 0.72 of the house's width. Each of the eight puffs
        // goes 5 rows up and 2.5 pixels right, with a slight sway, and the radius grows from 2.5
        // to 8.8.
        const float cx = x + hw * 0.72f, cy = base - hh - hw * 0.4f;
        for (int k = 0; k < 8; ++k)
            s.canvas().fillCircle(cx + k * 2.5f + std::sin(k * 0.9f) * 3, cy - k * 5.0f, 2.5f + k * 0.9f, hx(0xD8DCEC), 0.22f, 3.0f);
    }
    // A frozen pond with skaters, and lamps along the lane.
    const Vec2 pond{W * r.range(0.25f, 0.75f), near.at(W * 0.5f) + (H - near.at(W * 0.5f)) * 0.65f};
    if (!peaks) s.canvas().fillEllipse(pond.x, pond.y, W * 0.2f, H * 0.05f, 0, Shader([&](float x, float y) {
        // The noise varies five times faster down than across, so the lighter patches on the ice
        // lie as flat streaks.
        return hx(0x9AB8E0).mix(hx(0xE0ECFF), 0.5f + 0.5f * s.noise().fbm(x * 0.02f, y * 0.1f, 3));
    }));
    for (int i = 0; i < (peaks ? 0 : 3); ++i) {
        // Skaters keep within 0.15 of the width and 0.02 of the height from the centre, well
        // inside the pond's radii of 0.2 and 0.05, so even the extreme corner is still on the ice.
        const float x = pond.x + r.range(-0.15f, 0.15f) * W, y = pond.y + r.range(-0.02f, 0.02f) * H;
        const Color coat = i == 0 ? hx(0xC83A2A) : (i == 1 ? hx(0x2A4A8A) : hx(0x3A6A3A));
        s.canvas().fillEllipse(x, y - 10, 3.5f, 7, r.range(-0.3f, 0.3f), coat);
        s.canvas().fillCircle(x, y - 19, 3, hx(0xF0C8A8));
        s.canvas().strokeLine({x - 1, y - 4}, {x - 4, y + 2}, 1.5f, hx(0x2A2A3A));
        s.canvas().strokeLine({x + 1, y - 4}, {x + 3, y + 2}, 1.5f, hx(0x2A2A3A));
    }
    for (int i = 0; i < 4; ++i) {
        // One lamp in each quarter of the width, standing on the near snow below its crest. Post,
        // bulb, halo and the pool of light at the foot share this point.
        const float x = W * (i + r.range(0.2f, 0.8f)) / 4, y = near.at(x) + (H - near.at(x)) * r.range(0.15f, 0.4f);
        s.canvas().strokeLine({x, y}, {x, y - H * 0.09f}, 2.0f, hx(0x2A2A3A));
        s.canvas().fillCircle(x, y - H * 0.09f, 3.0f, hx(0xFFE8A0));
        s.canvas().fillCircle(x, y - H * 0.09f, 22.0f, hx(0xFFD070), 0.3f, 20.0f);
        s.canvas().fillEllipse(x, y + 2, 26, 6, 0, hx(0xFFE0A0), 0.25f, 8);
    }
    if (peaks) {
        // Sledge tracks curve down the open snow to the houses, past drifts and a split-rail fence.
        for (int k = 0; k < 2; ++k) {
            std::vector<Vec2> track;
            const float x0 = W * r.range(0.3f, 0.7f), bend = r.range(-0.3f, 0.3f) * W;
            for (int i = 0; i <= 20; ++i) {
                const float t = i / 20.0f;
                // Starts at the crest of the near snow with no bend and reaches the bottom edge at
                // t = 1. The line widens from 1 to 3.5 on the way, as it comes nearer.
                track.push_back({x0 + bend * std::sin(t * 3.0f) + k * (4 + 10 * t), near.at(x0) + (H - near.at(x0)) * t});
            }
            s.canvas().strokePath(track, 1.0f, 3.5f, hx(0x8A9AC8), 0.7f);
        }
        for (int i = 0; i < 16; ++i) {
            const float x = r.range(0, W), y = r.range(H * 0.6f, H * 0.98f);
            // Drifts grow with their row, from 0.02 of the width at the upper limit to about 0.058
            // at the lowest. Each third one also gets a dry stalk.
            const float sz = W * (0.02f + 0.04f * (y - H * 0.6f) / (H * 0.4f));
            s.canvas().fillEllipse(x + sz * 0.2f, y + sz * 0.15f, sz * 1.2f, sz * 0.3f, 0, hx(0x6A7AB0), 0.35f, 4.0f);
            if (i % 3 == 0) s.canvas().strokeLine({x - sz * 0.5f, y - sz * 0.2f}, {x - sz * 0.9f, y - sz * 1.0f}, 1.5f, hx(0x4A3A3A));
        }
        const float fy = H * 0.985f;
        // Posts start up to 20 pixels right of the rails' beginning and repeat every 0.09 of the
        // width as far as the right edge. The two rails drawn afterwards pass in front of them.
        for (float x = W * 0.45f + r.range(0, 20); x < W; x += W * 0.09f) {
            s.canvas().strokeLine({x, fy}, {x, fy - H * 0.05f}, 3.0f, hx(0x5A4030));
            s.canvas().fillEllipse(x, fy - H * 0.052f, 3.0f, 1.6f, 0, hx(0xFFFFFF));
        }
        s.canvas().strokeLine({W * 0.45f, fy - H * 0.035f}, {W, fy - H * 0.03f}, 2.0f, hx(0x5A4030));
        s.canvas().strokeLine({W * 0.45f, fy - H * 0.015f}, {W, fy - H * 0.012f}, 2.0f, hx(0x5A4030));
    }
    // Falling snow is the last shape drawn, so it passes in front of houses, lamps and fence
    // alike.
    for (int i = 0; i < 700; ++i)
        s.canvas().fillCircle(r.range(0, W), r.range(0, H), r.range(0.5f, 2.2f), hx(0xFFFFFF), r.range(0.4f, 0.9f));
    s.brushStrokes(static_cast<int>(W * H / 50), 8.0f, 2.2f, 0.3f);
    s.finish(0.05f, 0.25f);
}

// The field is a flat green base with coloured stripes converging on one point, then loose
// blossoms and a windmill. The order matters: the blossoms read their colour back from the
// finished stripes.
void LandscapePainter::flowerField(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const float hy = H * (s.portrait() ? 0.42f : 0.45f);
    s.sky({{0, hx(0x3A78D0)}, {0.3f, hx(0x8FC0EC)}, {0.46f, hx(0xE4F0F6)}}, {W * 0.8f, H * 0.1f}, hx(0xFFF6D8), W * 0.4f, 0.5f);
    s.cloudBand(H * 0.04f, hy - H * 0.1f, 6, hx(0xFFFFFF), hx(0xB5C4DA));
    s.gulls(5, H * 0.05f, hy - H * 0.1f, hx(0x4A5060));
    const Profile trees = s.hillProfile(hy, H * 0.04f, 6.0f / W);
    s.forest(trees, W / 70, H * 0.03f, H * 0.07f, hx(0x2E5A2E), hx(0x6E9E4E), 0.2f);
    s.canvas().fillRect(0, hy, W, H - hy, hx(0x5E8E3E));
    const Color rows[] = {hx(0xD8283A), hx(0xF4C430), hx(0xF07AA8), hx(0x8E5AC8), hx(0xF08A2A), hx(0xFFFFFF)};
    // The point lies a little above the horizon, so stripes still have some width where they meet
    // it. Placed on the horizon itself they would all shrink to nothing there.
    const Vec2 vp{W * r.range(0.3f, 0.7f), hy - H * 0.05f};
    const int n = 14;
    const int first = r.below(6);
    for (int i = 0; i < n; ++i) {
        // Fourteen slots share 3.4 picture widths, starting 1.2 widths left of the edge, so
        // slanting stripes also enter from the sides. A slot is about 0.243 of the width at the
        // bottom; the stripe fills 78 percent and the rest stays green.
        const float x0 = -W * 1.2f + (W * 3.4f) * i / n, x1 = -W * 1.2f + (W * 3.4f) * (i + 0.78f) / n;
        const Color c = rows[(first + i) % 6];
        // Stripes of blossoms converging on the vanishing point.
        auto edgeAt = [&](float xb, float y) { return vp.x + (xb - vp.x) * (y - vp.y) / (H - vp.y); };
        s.canvas().fillPolygon({{edgeAt(x0, hy), hy}, {edgeAt(x1, hy), hy}, {x1, H}, {x0, H}},
                               Shader([&, c](float x, float y) {
                                   const float t = (y - hy) / (H - hy);
                                   // The noise is sampled more slowly toward the viewer, across
                                   // from 0.6 down to 0.15, so the texture is fine at the horizon
                                   // and coarse in front.
                                   const float n1 = s.noise().at(x * (0.6f - 0.45f * t), y * (0.9f - 0.6f * t));
                                   return c * (0.78f + 0.3f * n1 + 0.12f * t);
                               }));
    }
    for (int i = 0; i < 2600; ++i) {
        // A power below one pushes values up: a draw of 0.5 becomes 0.57, so blossoms gather
        // slightly toward the viewer.
        const float y = hy + (H - hy) * std::pow(r.uniform(), 0.8f);
        const float x = r.range(0, W);
        const float t = (y - hy) / (H - hy);
        // Takes the colour already lying at this spot, so a dot is a lighter version of its own
        // stripe, or of the green between stripes.
        const Color c = s.canvas().get(static_cast<int>(x), static_cast<int>(y));
        s.canvas().fillCircle(x, y, 0.6f + 3.5f * t * r.range(0.6f, 1.2f), c.shifted(0, -0.1f, 0.15f), 0.8f);
    }
    // In the tall picture the windmill stands near, at the edge of the stripes; in the wide one
    // it turns far off on the horizon.
    const float millX = W * r.range(0.12f, 0.3f) + (r.chance(0.5f) ? W * 0.55f : 0.0f);
    // In the upright picture millX only picks the side, and the mill then stands at exactly 0.25
    // or 0.75 of the width; the wide one uses the drawn position itself.
    if (s.portrait()) windmill(s, {millX < W * 0.5f ? W * 0.25f : W * 0.75f, hy + H * 0.15f}, H * 0.39f, r.range(0, 1.5f));
    else windmill(s, {millX, hy + H * 0.02f}, H * 0.22f, r.range(0, 1.5f));
    s.brushStrokes(static_cast<int>(W * H / 45), 8.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.22f);
}

// Rows of dunes are built from far to near, each with its own crest line and shaded by the slope
// of that crest. The caravan is drawn inside the loop, right after its row, so nearer dunes can
// hide part of it.
void LandscapePainter::desertDunes(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // Late afternoon with the caravan small on a far crest, or a white-hot noon over many
    // paler rows of dunes with the caravan climbing the nearest one.
    const bool noon = r.chance(0.5f);
    const Vec2 sun{W * r.range(0.2f, 0.8f), H * (noon ? r.range(0.06f, 0.12f) : r.range(0.12f, 0.25f))};
    if (noon) s.sky({{0, hx(0x6A9ACC)}, {0.25f, hx(0xB8D4E8)}, {0.4f, hx(0xFFF6E4)}}, sun, hx(0xFFFFF0), W * 0.6f, 1.0f);
    else s.sky({{0, hx(0x2E5FA8)}, {0.3f, hx(0x7FB0D8)}, {0.5f, hx(0xF6DDB0)}}, sun, hx(0xFFE8B0), W * 0.4f, 0.8f);
    s.sun(sun, W * (noon ? 0.05f : 0.035f), hx(0xFFFBEA), hx(0xFFE0A0));
    s.stratus(H * 0.1f, H * 0.3f, hx(0xFFF4E4), 0.4f);
    // High, thin clouds and a few birds keep the sky from going blank in any one tile.
    s.cloudBand(H * 0.03f, H * 0.28f, 4 + r.below(3), hx(0xFFFCF4), noon ? hx(0xD8CCC0) : hx(0xC8B8B0), 0.75f);
    // Heat-hazed wisps low over the far dunes, where the pale sky is otherwise one wash.
    s.cloudBand(H * 0.26f, H * 0.4f, 3 + r.below(2), hx(0xFFFCF4), noon ? hx(0xE0D4C8) : hx(0xD0C0B8), 0.5f);
    s.gulls(4 + r.below(4), H * 0.05f, H * 0.38f, hx(0x5A4A40));
    const float lightDir = sun.x < W * 0.5f ? 1.0f : -1.0f;
    // Four steps from far to near for the lit side, and four matching ones for the shade. Rows are
    // mapped onto these steps by tone, so there may be more rows than colours.
    const Color light[] = {noon ? hx(0xFAE0B0) : hx(0xF6C88A), noon ? hx(0xF6D098) : hx(0xF0B06A), noon ? hx(0xF0BC7A) : hx(0xE89A50), noon ? hx(0xE8A862) : hx(0xE08A40)};
    const Color shade[] = {noon ? hx(0xD8B08A) : hx(0xC4906A), noon ? hx(0xC89468) : hx(0xB4704A), noon ? hx(0xB07A50) : hx(0xA05A38), noon ? hx(0x9A6440) : hx(0x8E4A2A)};
    // Upright pictures stack more, shallower rows of dunes so no face runs too deep.
    const int layers = (s.portrait() ? 6 : 4) + (noon ? 2 : 0);
    for (int layer = 0; layer < layers; ++layer) {
        // Runs from 0 for the farthest row to 1 for the nearest. There are at least four rows, so
        // the divisor is never zero.
        const float u = static_cast<float>(layer) / (layers - 1);
        // Smooth dune crests: few octaves, sharpened into a ridge.
        Profile p;
        const float ox = r.range(0, 500), f = (2.0f + 3.0f * u) / W;
        for (int x = 0; x < static_cast<int>(W); ++x) {
            const float n = s.noise().fbm(x * f + ox, layer * 3.1f, 2);
            // The crest peaks where the noise crosses zero, and the absolute value folds it into a
            // sharp ridge there. For the nearest row, noise 0 gives 0.94 - 0.22 = 0.72 of the
            // height, and noise 0.5 gives about 0.90. One entry is stored per column.
            p.y.push_back(H * (0.52f + 0.42f * u) - H * (0.1f + 0.12f * u) * (1.0f - std::fabs(n) * 1.6f));
        }
        // With six rows the steps come out as 0, 0, 1, 2, 3, 3. The factor just under 4 keeps the
        // last row, where u is 1, at index 3.
        const int tone = std::min(3, static_cast<int>(u * 3.999f));
        const Color lit = light[tone], dark = shade[tone];
        s.canvas().fillBelow([&](float x) { return p.at(x); },
                             Shader([&, lit, dark, layer](float x, float y) {
                                 const float below = y - p.at(x);
                                 // Faces slant down from each crest, so read the slope up-sun of here.
                                 const float sx = x - lightDir * std::min(below, H * 0.12f) * 0.8f;
                                 // Change of the crest's row over 20 pixels, read at a column
                                 // shifted toward the sun. A positive value means the ground falls
                                 // to the right.
                                 const float slope = (p.at(sx + 10) - p.at(sx - 10)) / 20.0f;
                                 // With the sun on the left, a slope of -0.1 rises to the right
                                 // and so faces it: the result is 1, fully lit. A slope of 0.1
                                 // gives 0, and level ground 0.5. With the sun on the right,
                                 // lightDir reverses the sign.
                                 const float side = std::clamp(-slope * lightDir * 5.0f + 0.5f, 0.0f, 1.0f);
                                 const float depth = std::clamp(below / (H * 0.3f), 0.0f, 1.0f);
                                 const float ripple = std::sin((y + 6 * s.noise().fbm(x * 0.02f, y * 0.02f + layer, 3)) * (0.5f + 0.2f * layer) + x * 0.05f);
                                 const float fade = std::clamp(below / (H * 0.18f), 0.0f, 1.0f);
                                 const float drift = s.noise().fbm(x * 0.01f + layer, y * 0.02f, 3);
                                 // Near the crest the colour follows the slope. Over the next 0.18
                                 // of the height soft noise takes over, up to 85 percent, so the
                                 // crest's pattern does not run down the whole face. Ripples grow
                                 // stronger as it does, and depth darkens the foot.
                                 return dark.mix(lit, side + (0.5f + drift - side) * fade * 0.85f) * (1.0f - 0.15f * depth + (0.05f + 0.06f * fade) * ripple);
                             }));
        // At noon the caravan goes on the second nearest row, index 4 of 6 or 6 of 8; in the
        // afternoon on index 1. Other rows still follow in both cases.
        if (layer == (noon ? layers - 2 : layers / 4)) {
            const float x0 = W * r.range(0.1f, 0.5f);
            const float size = std::min(W, H) * (noon ? 0.085f : 0.05f);
            for (int k = 0; k < 4; ++k) {
                // Camels walk 1.5 body sizes apart, each with its feet one row below the crest at
                // its own column. The last one stays within 0.89 of the width, so the crest is
                // always read inside the picture.
                const float x = x0 + k * size * 1.5f;
                camel(s.canvas(), {x, p.at(x) + 1}, size, hx(0x4A2E22));
            }
        }
    }
    // Dry scrub, stones and a line of footprints across the near sand.
    for (int i = 0; i < 14; ++i) {
        const float x = r.range(0, W), y = H * r.range(0.75f, 1.0f);
        if (r.chance(0.5f)) {
            for (int k = 0; k < 7; ++k) {
                // Seven stalks fan out from -0.1 pi to -0.9 pi. The angles are negative because
                // rows grow downward, so the stalks point up.
                const float a = -3.14159f * (0.1f + 0.8f * k / 6.0f);
                s.canvas().strokeLine({x, y}, {x + std::cos(a) * r.range(6, 14), y + std::sin(a) * r.range(6, 14)}, 1.2f, hx(0x6A5A3A));
            }
        } else {
            s.rock({x, y}, W * r.range(0.01f, 0.025f), hx(0xA0704A));
        }
    }
    for (int k = 0; k < 24; ++k) {
        const float t = k / 24.0f;
        // The trail runs from the lower left up to the right, weaving as it goes. Prints shrink
        // with t, and each second one is set 4 pixels aside to part left foot from right.
        const float x = W * (0.1f + 0.8f * t) + std::sin(t * 6.0f) * W * 0.05f, y = H * (0.98f - 0.2f * t);
        s.canvas().fillEllipse(x + (k % 2) * 4, y, 3.0f - 1.5f * t, 1.5f - 0.7f * t, 0, hx(0x9A5A32), 0.6f);
    }
    s.brushStrokes(static_cast<int>(W * H / 45), 9.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.22f);
}

void LandscapePainter::rollingHills(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const Vec2 sun{W * r.range(0.2f, 0.8f), H * 0.2f};
    s.sky({{0, hx(0x5A8ED0)}, {0.3f, hx(0xA8CCE8)}, {0.42f, hx(0xF4E6C8)}}, sun, hx(0xFFE4A8), W * 0.4f, 0.6f);
    s.cloudBand(H * 0.04f, H * 0.34f, 8, hx(0xFFFFFF), hx(0xC4C8D8));
    s.cloudBand(H * 0.24f, H * 0.38f, 4, hx(0xFFFFFF), hx(0xCCD0DE), 0.7f);
    s.gulls(5 + r.below(4), H * 0.05f, H * 0.35f, hx(0x4A5060));
    const Color fields[] = {hx(0xA8B84A), hx(0xD8C05A), hx(0x7E9E3A), hx(0xC8A04A), hx(0x9AAE5E), hx(0xE0CE7A), hx(0x6E8E3A)};
    // Five hills from far to near. Haze falls from 0.45 to 0.05 while fields, trees and hill
    // heights grow, and each hill covers the feet of what stands on the one behind it.
    for (int layer = 0; layer < 5; ++layer) {
        const Profile p = s.hillProfile(H * (0.42f + 0.12f * layer), H * (0.08f + 0.04f * layer), (2.0f + layer * 0.6f) / W);
        const float haze = 0.45f - 0.1f * layer;
        const float cell = W * (0.08f + 0.05f * layer);
        const float ox = r.range(0, 100);
        s.canvas().fillBelow([&](float x) { return p.at(x); },
                             Shader([&, haze, cell, ox, layer](float x, float y) {
                                 // Fields are bands across the hill. Counting the depth below the
                                 // crest as well as x makes their borders slant and follow the
                                 // hill's curve.
                                 const float u = (x + (y - p.at(x)) * 1.4f) / cell + ox;
                                 const int k = static_cast<int>(std::floor(u + 0.5f * s.noise().at(u * 0.3f, layer * 1.0f)));
                                 // The remainder of a negative number is negative in C++, and the
                                 // noise or offset must not lead outside the table. Adding 7 and
                                 // taking the remainder again fixes the range: -3 gives 4.
                                 Color c = fields[((k % 7) + 7) % 7];
                                 const float furrow = std::sin((x * 0.6f + y * 1.8f) * (0.35f + layer * 0.1f));
                                 c = c * (0.92f + 0.06f * furrow + 0.1f * s.noise().fbm(x * 0.03f, y * 0.05f, 3));
                                 // Haze is mixed in last, so furrows and field colours fade
                                 // together on the distant hills.
                                 return c.mix(hx(0xC8D4E4), haze);
                             }));
        const int cypress = 3 + r.below(5);
        for (int i = 0; i < cypress; ++i) {
            const float x = r.range(0, W);
            const float th = H * (0.04f + 0.035f * layer) * r.range(0.7f, 1.3f);
            const Color c = hx(0x24401E).mix(hx(0x9AAAB8), haze);
            // The ellipse is centred half a tree height above its foot, which lies 4 rows below
            // the crest, so the tree does not float. Its colour takes the same haze as its hill.
            s.canvas().fillEllipse(x, p.at(x) + 4 - th * 0.5f, th * 0.14f, th * 0.5f, 0, Shader([=](float px, float) {
                                       return c * (px < x ? 1.25f : 0.9f);
                                   }));
        }
        if (layer == 2) {
            const float x = W * r.range(0.2f, 0.8f);
            s.house({x, p.at(x) + 10}, W * 0.07f, H * 0.05f, hx(0xE0B88A), hx(0xB05A3A), false);
        }
    }
    if (s.portrait()) {
        // A pale road winds up through the layers from the foreground, dark cypresses along it,
        // taller the nearer they stand.
        std::vector<Vec2> road;
        const float sway = r.range(0.1f, 0.16f) * (r.chance(0.5f) ? 1.0f : -1.0f);
        for (int i = 0; i <= 30; ++i) {
            const float t = i / 30.0f;
            // The square of t crowds the points near the far end, as distance does. The sway is
            // multiplied by t, so the road begins at the middle of the picture and its bends widen
            // toward the viewer; it ends 2 percent below the bottom edge.
            road.push_back({W * (0.5f + sway * std::sin(t * 7.0f) * t), H * 0.5f + H * 0.52f * t * t});
        }
        s.canvas().strokePath(road, 2.0f, W * 0.2f, hx(0xE8DCC0), 0.95f);
        // Takes each third road point from the far end to the near one, so nearer trees cover
        // farther ones. The pair stands to both sides at a distance that grows with t, as the
        // road's width does.
        for (int i = 3; i <= 30; i += 3) {
            const float t = i / 30.0f;
            for (float side : {-1.0f, 1.0f}) {
                const float x = road[i].x + side * (W * 0.012f + W * 0.12f * t), th = H * (0.03f + 0.2f * t * t);
                const float y = road[i].y + 2;
                s.canvas().fillEllipse(x, y - th * 0.5f, th * 0.13f, th * 0.5f, 0, Shader([=](float px, float) {
                                           return hx(0x1E3A1A) * (px < x ? 1.3f : 0.85f);
                                       }));
            }
        }
    }
    s.brushStrokes(static_cast<int>(W * H / 40), 9.0f, 2.6f, 0.35f);
    s.finish(0.05f, 0.22f);
}

void LandscapePainter::balloons(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // A summer morning over a river valley, a late afternoon when the balloons head home and
    // drop long shadows, or a festival morning over a lake that doubles every envelope.
    const int view = r.below(3);
    if (view == 1)
        s.sky({{0, hx(0x4A6AB8)}, {0.4f, hx(0xE8A878)}, {0.7f, hx(0xFFD89A)}}, {W * 0.85f, H * 0.55f}, hx(0xFFC070), W * 0.6f, 0.9f);
    else
        s.sky({{0, hx(0x3E7CCF)}, {0.45f, hx(0x9CC8EE)}, {0.7f, hx(0xF6E6CC)}}, {W * 0.2f, H * 0.2f}, hx(0xFFF0C8), W * 0.5f, 0.5f);
    s.cloudBand(H * 0.05f, H * 0.55f, 6, view == 1 ? hx(0xFFE0C0) : hx(0xFFFFFF), view == 1 ? hx(0xC08A8A) : hx(0xB8C8E0), 0.9f);
    const float hy = H * 0.7f;
    const Profile far = s.hillProfile(hy - H * 0.02f, H * 0.08f, 3.0f / W);
    s.ground(far, hx(0x8AA8B8), hx(0x9AB29A), 0.15f);
    const Profile mid = s.hillProfile(hy + H * 0.05f, H * 0.06f, 4.0f / W);
    s.ground(mid, hx(0x7EAA4E), hx(0x5E8A3A), 0.3f);
    s.forest(mid, W / 30, H * 0.02f, H * 0.05f, hx(0x2E5A2A), hx(0x7EAE4E), 0.4f);
    // Hills and trees are already painted and can be mirrored; the near meadow and the balloons
    // come later, so they are not part of this reflection.
    if (view == 2) {
        // The valley floor holds a lake; what stands above it shows again in the water.
        s.reflect(hy + H * 0.06f, hx(0x4A7AA8), 0.25f, 2.0f, 1.2f);
        s.waves(hy + H * 0.07f, H * 0.9f, hx(0xFFFFFF), 0.35f);
        for (int i = 0; i < 4; ++i) s.rowBoat({W * (0.1f + 0.8f * (i + r.range(0.2f, 0.8f)) / 4), hy + H * r.range(0.09f, 0.15f)}, W * 0.03f, hx(0x9A4A2A));
    }
    // River winding through the valley.
    const float ox = r.range(0, 100);
    // The first function returns how much of a pixel is water. Subtracting the distance to the
    // river's centre from the half width and clamping to 0 to 1 leaves an edge one pixel soft, and
    // the last factor holds the river below the middle hill's crest.
    if (view != 2) s.canvas().fillField(0, hy, W, H, [&, ox](float x, float y) {
        const float t = (y - hy) / (H - hy);
        const float cx = W * 0.5f + W * 0.3f * s.noise().fbm(t * 1.5f + ox, 0.5f, 2) + W * 0.15f * std::sin(t * 5);
        const float half = W * (0.01f + 0.08f * t);
        return std::clamp(half - std::fabs(x - cx), 0.0f, 1.0f) * (y > mid.at(x) ? 1.0f : 0.0f);
    }, Shader([&](float x, float y) { return hx(0x6AA6D8) * (0.9f + 0.2f * s.noise().at(x * 0.1f, y * 0.4f)); }));
    const Profile near = s.hillProfile(H * 0.9f, H * 0.05f, 2.0f / W);
    s.ground(near, hx(0x8EBE4E), hx(0x5E8E2E), 0.3f);
    s.grass(H * 0.86f, H + 5, static_cast<int>(W * 3), hx(0x3E6E2A), hx(0xB8D86A));
    s.flowers(H * 0.9f, H, static_cast<int>(W * 0.3f), {hx(0xFFFFFF), hx(0xF4D23A), hx(0xE8607A)});
    s.meadowDetails(H * 0.9f, H, static_cast<int>(W * 0.04f));
    const std::vector<std::vector<Color>> palettes = {
        {hx(0xE8432E), hx(0xF6C431), hx(0x2E7DD1)}, {hx(0x27A06A), hx(0xF2F0E0), hx(0xE05A2A)},
        {hx(0x8E4AC0), hx(0xF07AB0), hx(0xF8E060)}, {hx(0xF08A24), hx(0x2E4A9A), hx(0xF2E8D0)},
        {hx(0xD42A5A), hx(0x30B0C0), hx(0xF8D040)}, {hx(0x4AA03A), hx(0xF2C030), hx(0xC03A2A)}};
    // One balloon waiting to be drawn: its centre, its radius and its index into palettes. The
    // index is i % 6, so it depends on that table having six entries.
    struct B {
        Vec2 c;
        float r;
        int p;
    };
    std::vector<B> list;
    const int count = (s.portrait() ? 10 : 7) + r.below(3);
    // Spread over the sky in a jittered grid, nearer ones larger.
    const int cols = 3, rows = (count + cols - 1) / cols;
    for (int i = 0; i < count; ++i) {
        const float depth = r.uniform();
        const float gx = (i % cols + r.range(0.15f, 0.85f)) / cols, gy = (i / cols + r.range(0.1f, 0.9f)) / rows;
        // Squaring the depth makes small balloons more common: a draw of 0.5 gives a radius of
        // 0.0475 of the width, within a range of 0.025 to 0.115. Centres stay between 0.1 and 0.65
        // of the height.
        list.push_back({{(0.06f + 0.88f * gx) * W, H * (0.1f + 0.55f * gy)}, W * (0.025f + 0.09f * depth * depth), i % 6});
    }
    // Smallest first, so larger balloons, which count as nearer, are painted over the distant
    // ones.
    std::sort(list.begin(), list.end(), [](const B& a, const B& b) { return a.r < b.r; });
    if (view == 1) {
        // The low sun throws each balloon's shadow far across the fields toward the viewer's left.
        for (const B& b : list)
            s.canvas().fillEllipse(b.c.x - W * 0.14f - b.r * 1.5f, H * 0.88f + b.r * 0.4f, b.r * 3.0f, b.r * 0.4f, 0, hx(0x1E2A10), 0.55f, 3.0f);
        // Warms the whole picture, the land more than the sky. It runs after the shadows and
        // before the balloons, so the envelopes keep their own colours.
        s.canvas().apply([&](int, int y, Color c) { return c.mix(c * Color{1.15f, 0.9f, 0.7f}, y > hy ? 0.45f : 0.25f); });
    }
    for (const B& b : list) balloon(s, b.c, b.r, palettes[b.p]);
    if (view == 2) {
        // Soft, rippled doubles of the balloons that hang above the lake.
        const float wy = hy + H * 0.06f;
        for (const B& b : list) {
            const float ry = 2 * wy - b.c.y;
            if (ry > wy + b.r && ry < H * 0.86f)
                s.canvas().fillEllipse(b.c.x, ry, b.r * 0.9f, b.r * 0.7f, 0, palettes[b.p][r.below(3)], 0.4f, b.r * 0.3f);
        }
    }
    s.brushStrokes(static_cast<int>(W * H / 50), 8.0f, 2.2f, 0.3f);
    s.finish(0.045f, 0.2f);
}

// The scene depends on two rows, lip and pool, and one column, fallX: cliffs, vines, falls, ferns,
// spray and rainbow all take their place from them. The cliffs come first, then the falls between
// them, and then the pool, which covers the foot of both.
void LandscapePainter::waterfall(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    s.sky({{0, hx(0x6AA0D8)}, {0.4f, hx(0xD8ECF4)}}, {W * 0.5f, H * 0.1f}, hx(0xFFF4D0), W * 0.4f, 0.5f);
    s.cloudBand(H * 0.03f, H * 0.2f, 3, hx(0xFFFFFF), hx(0xC0CCDC));
    const Profile back = s.ridgeProfile(H * 0.35f, H * 0.15f, 3.0f / W, 0.5f);
    s.mountains(back, hx(0x6E8AA0), hx(0x5A7A6A), hx(0xB8CCDC), 0.45f, 0, 1.0f);
    const float fallX = W * r.range(0.4f, 0.6f), fallW = W * r.range(0.12f, 0.18f);
    // The tall picture is a hidden gorge: mossy walls close overhead round a thin slit of sky and
    // the falls drop from high up into a green pool; the wide one opens onto the mountains.
    const bool gorge = s.portrait();
    const float lip = H * (gorge ? 0.14f : 0.3f), pool = H * 0.72f;
    const float ox = r.range(0, 100);
    // Cliffs left and right of the falls, with moss on their ledges.
    for (int side = 0; side < 2; ++side) {
        s.canvas().fillField(0, gorge ? 0.0f : lip - H * 0.1f, W, pool + H * 0.05f, [&, side](float x, float y) {
            const float edge = fallX + (side == 0 ? -fallW * 0.5f : fallW * 0.5f) + 8.0f * s.noise().fbm(y * 0.02f, side * 5.0f, 3);
            // The cliff top climbs away from the falls. In the gorge, at 0.4 of the width from
            // them, it has risen by 0.144 of the height from a lip at 0.14, so the wall just
            // passes the top of the picture; the wide version rises half as fast.
            const float top = lip - H * (gorge ? 0.12f : 0.06f) * (side == 0 ? (fallX - x) / W : (x - fallX) / W) * 3 + 6 * s.noise().at(x * 0.03f, side * 1.0f);
            // Positive inside the wall on both sides, which lets one formula serve left and right.
            // Clamping it, and the distance below the top, leaves edges one pixel soft.
            const float inside = side == 0 ? edge - x : x - edge;
            return std::clamp(inside, 0.0f, 1.0f) * std::clamp(y - top, 0.0f, 1.0f);
        }, Shader([&, ox](float x, float y) {
            const float rock = s.noise().ridged(x * 0.02f + ox, y * 0.05f, 4);
            const float moss = std::clamp(s.noise().fbm(x * 0.015f, y * 0.015f + ox, 3) * 2.0f + (gorge ? 0.55f : 0.2f), 0.0f, 1.0f);
            const Color stone = hx(0x6A6258).mix(hx(0x9A9082), rock);
            // Beds of rock step down the wall as ledges, lit on top and shadowed beneath; the sun
            // reaches the wall beside it and the upper rock, leaving the foot of the gorge dim.
            const float bed = std::fmod((y + 26.0f * s.noise().fbm(x * 0.008f + ox, 2.0f, 2)) / (H * 0.085f) + side * 0.4f, 1.0f);
            // Within each bed, 0.085 of the height deep, the upper 7 percent is a lit ledge and
            // the next 15 percent its shadow. The right wall's beds are shifted by 0.4, so ledges
            // do not match across the falls.
            const float ledge = bed < 0.07f ? 1.25f : bed < 0.22f ? 0.72f : 1.0f;
            // Three factors multiply: the left wall is brighter than the right, light falls from
            // 1.22 at the top to 0.72 at the pool, and rock beside the falls is brighter than rock
            // far from them.
            const float sun = (side == 0 ? 1.08f : 0.8f) * (0.72f + 0.5f * std::clamp(1.0f - y / pool, 0.0f, 1.0f)) *
                              (0.8f + 0.45f * std::exp(-std::fabs(x - fallX) / (W * 0.18f)));
            return stone.mix(hx(0x4E7A3A), moss * (bed < 0.07f ? 0.9f : 0.6f)) * (0.8f + 0.3f * s.noise().at(x * 0.2f, y * 0.2f)) * ledge * sun;
        }));
    }
    // Roots and vines trail down the walls from the ledges, of every length.
    for (int i = 0; i < 18; ++i) {
        const bool leftSide = i % 2 == 0;
        // Vines alternate between the walls and start at least 0.7 of the falls' width from their
        // centre, so they hang on rock and not in the water.
        const float x = leftSide ? r.range(W * 0.02f, fallX - fallW * 0.7f) : r.range(fallX + fallW * 0.7f, W * 0.98f);
        const float y = r.range(gorge ? H * 0.02f : lip, pool * 0.8f), len = H * r.range(0.05f, 0.2f);
        std::vector<Vec2> vine;
        for (int k = 0; k <= 12; ++k) vine.push_back({x + std::sin(k * 0.7f + i) * 4.0f, y + len * k / 12.0f});
        s.canvas().strokePath(vine, 2.2f, 1.0f, hx(0x2E5A26));
        // Leaves sit at every second point of the vine and alternate: 1, 5 and 9 to the right, 3,
        // 7 and 11 to the left.
        for (int k = 1; k <= 12; k += 2)
            s.canvas().fillEllipse(vine[k].x + (k % 4 == 1 ? 3.0f : -3.0f), vine[k].y, 3.5f, 1.8f, k % 4 == 1 ? 0.5f : -0.5f, hx(0x5A9A3A).mix(hx(0xA8D86A), r.uniform()));
    }
    s.canvas().fillField(fallX - fallW * 0.6f, lip - 4, fallX + fallW * 0.6f, pool + 4, [&](float x, float y) {
        const float half = fallW * 0.5f + 4.0f * s.noise().fbm(y * 0.02f, 3.0f, 2);
        return std::clamp(half - std::fabs(x - fallX) + 1, 0.0f, 1.0f) * std::clamp(y - lip, 0.0f, 1.0f);
    }, Shader([&](float x, float y) {
        // The noise runs fifteen times faster across than down, so the white streaks stretch along
        // the direction of the fall.
        const float streak = s.noise().fbm(x * 0.15f, y * 0.01f, 4);
        return hx(0xB8D8EC).mix(hx(0xFFFFFF), std::clamp(0.5f + streak * 1.5f, 0.0f, 1.0f));
    }));
    // Ferns and small shrubs cling to the cliff ledges, so each stretch of rock has its own.
    for (int i = 0; i < 26; ++i) {
        const bool leftSide = r.chance(0.5f);
        const float x = leftSide ? r.range(0, fallX - fallW * 0.7f) : r.range(fallX + fallW * 0.7f, W);
        const float y = r.range(lip, pool - H * 0.02f);
        {
            for (int f = 0; f < 6; ++f) {
                // Six fronds spread over the upper half circle, from -0.15 pi to -0.85 pi,
                // negative because rows grow downward.
                const float a = -3.14159f * (0.15f + 0.7f * f / 5.0f);
                const float len = H * r.range(0.02f, 0.04f);
                s.canvas().strokeLine({x, y}, {x + std::cos(a) * len, y + std::sin(a) * len}, 2.0f, hx(0x3E7A32).mix(hx(0x9ACB5A), r.uniform()));
            }
        }
    }
    s.canvas().fillRect(0, pool, W, H - pool, Shader([&](float x, float y) {
        const float t = (y - pool) / (H - pool);
        return (gorge ? hx(0x5EA86A).mix(hx(0x1E5A3A), t) : hx(0x5EA8B8).mix(hx(0x2E6A7A), t)) * (0.9f + 0.15f * s.noise().at(x * 0.03f, y * 0.3f));
    }));
    s.waves(pool + 3, H, hx(0xE8F6FF), 0.45f);
    // Forty soft white puffs, up to one fall width to each side, hide the hard seam where the
    // falls meet the pool.
    for (int i = 0; i < 40; ++i)
        s.canvas().fillCircle(fallX + r.range(-1.0f, 1.0f) * fallW, pool + r.range(-H * 0.04f, H * 0.03f), r.range(8, 22), hx(0xFFFFFF), 0.22f, 8.0f);
    // A rainbow in the spray, bright where the mist is thickest.
    const Color bands[] = {hx(0xFF4040), hx(0xFFA030), hx(0xFFF040), hx(0x50D050), hx(0x4080FF), hx(0x8050D0)};
    const float rr = W * 0.35f;
    for (int k = 0; k < 6; ++k) {
        std::vector<Vec2> arc;
        for (int i = 0; i <= 30; ++i) {
            // The arc covers 207 to 261 degrees of a circle centred below the foot of the falls.
            // The sine is negative there, so the bow stands above the pool and to the left of the
            // falls.
            const float a = 3.14159f * (1.15f + 0.3f * i / 30.0f);
            // Each band has a radius 4.5 smaller than the one before, equal to the stroke's width,
            // so the six colours touch without gaps, red outermost.
            arc.push_back({fallX + std::cos(a) * (rr - k * 4.5f), pool + H * 0.05f + std::sin(a) * (rr - k * 4.5f)});
        }
        s.canvas().strokePath(arc, 4.5f, 4.5f, bands[k], gorge ? 0.6f : 0.42f);
    }
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 4; ++i) {
            // Trees stay at least one full fall width from the centre of the falls, leaving the
            // water and the foot of the spray open.
            const float x = side == 0 ? r.range(0, fallX - fallW) : r.range(fallX + fallW, W);
            s.broadleaf({x, pool + r.range(0, H * 0.05f)}, H * r.range(0.12f, 0.22f), hx(0x2A5A2A), hx(0x7AB04A), hx(0x3E2A1A));
        }
    s.grass(H * 0.9f, H + 5, static_cast<int>(W * 2), hx(0x2A4A22), hx(0x8EBE5A));
    // Stepping stones across the pool's outflow and flowers on the near bank.
    for (int i = 0; i < 7; ++i) s.rock({W * (0.08f + 0.84f * (i + r.range(0.2f, 0.8f)) / 7), H * r.range(0.84f, 0.9f)}, W * r.range(0.03f, 0.05f), hx(0x8A8276));
    s.flowers(H * 0.9f, H, static_cast<int>(W * 0.25f), {hx(0xF8F0E0), hx(0xF4D23A), hx(0xE86F8A), hx(0xB18CE0)});
    s.brushStrokes(static_cast<int>(W * H / 45), 8.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.22f);
}

}  // namespace Picgen
