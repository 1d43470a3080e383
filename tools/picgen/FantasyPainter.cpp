/*
 * Paints five fantasy scenes on a Scenery: paint picks one by its style name, and two of them
 * choose between a pair of compositions. The castle, island, dragon and wing helpers build larger
 * motifs from canvas primitives, and the scene methods place them among the sky, ridges, woods and
 * water that Scenery supplies. Nothing has depth of its own: y grows downward and later shapes
 * cover earlier ones, so the order of calls is the order from back to front. Random choices come
 * from the scenery's one Rng, so adding or dropping a draw shifts the later ones. Every scene ends
 * with brushStrokes and then finish, after its last shape.
 */
#include "FantasyPainter.h"

#include <algorithm>
#include <cmath>

namespace Picgen {

namespace {

// Builds a castle upward from base, the middle of its foot, with nearly all measures as fractions
// of size. The walls span 1.2 sizes. The tallest tower is 1.15 sizes high and 0.2 wide, so its
// roof tip stands 1.15 + 1.8 * 0.2 = 1.51 sizes above base and its flagpole 1.61, which is the
// headroom a caller needs.
void castle(Scenery& s, Vec2 base, float size, Color stone, Color roof, bool lit) {
    Canvas& cv = s.canvas();
    // Makes a masonry shader for one block of wall. It needs the block's own left edge and width
    // because the first 60% from the left is lit and the rest lies in shade, so each tower looks
    // solid by itself.
    auto wallShade = [=, &s](float x0, float w) {
        return Shader([=, &s](float x, float y) {
            // Courses are 6 pixels high and bricks 10 wide, with 0.8 pixel joints. The inner fmod
            // shifts every other course by 5, so upright joints do not line up. These are canvas
            // pixels, not fractions of size, so a larger castle gets more bricks rather than
            // bigger ones.
            const float brick = (std::fmod(y, 6.0f) < 0.8f || std::fmod(x + (std::fmod(y, 12.0f) < 6 ? 0 : 5), 10.0f) < 0.8f) ? 0.85f : 1.0f;
            return stone * brick * ((x - x0) < w * 0.6f ? 1.05f : 0.82f) * (0.95f + 0.1f * s.noise().at(x * 0.2f, y * 0.2f));
        });
    };
    const float wallW = size * 1.2f, wallH = size * 0.4f;
    cv.fillRect(base.x - wallW / 2, base.y - wallH, wallW, wallH, wallShade(base.x - wallW / 2, wallW));
    // Battlements step by 0.08 of size but are 0.045 wide, which leaves gaps of 0.035 between
    // them.
    for (float x = base.x - wallW / 2; x < base.x + wallW / 2; x += size * 0.08f)
        cv.fillRect(x, base.y - wallH - size * 0.04f, size * 0.045f, size * 0.045f, stone * 0.95f);
    // The offset from the castle's middle, the width and the height are all multiples of size.
    struct Tower {
        float dx, w, h;
    };
    // The outer pair at 0.55 stands just inside the wall ends at 0.6. The narrow middle tower
    // comes last and carries the gate drawn below.
    const Tower towers[] = {{-0.55f, 0.16f, 0.75f}, {0.55f, 0.16f, 0.7f}, {-0.22f, 0.18f, 0.95f}, {0.2f, 0.2f, 1.15f}, {0.0f, 0.14f, 0.6f}};
    for (const Tower& t : towers) {
        const float x = base.x + t.dx * size, w = t.w * size, h = t.h * size;
        cv.fillRect(x - w / 2, base.y - h, w, h, wallShade(x - w / 2, w));
        // The roof's eaves overhang the tower by 0.12 of its width on each side, and the split at
        // x gives the cone a lit left half and a dark right half.
        cv.fillPolygon({{x - w * 0.62f, base.y - h}, {x, base.y - h - w * 1.8f}, {x + w * 0.62f, base.y - h}}, Shader([=](float px, float) {
            return roof * (px < x ? 1.1f : 0.8f);
        }));
        cv.strokeLine({x, base.y - h - w * 1.8f}, {x, base.y - h - w * 2.3f}, 1.2f, hx(0x3A3A3A));
        cv.fillPolygon({{x, base.y - h - w * 2.3f}, {x + w * 0.5f, base.y - h - w * 2.15f}, {x, base.y - h - w * 2.0f}}, hx(0xE8402A));
        // Two windows sit one above the other, at 45% and 75% of the tower's height. When lit, the
        // halo goes down first so that the pane stays crisp on top of it.
        for (int k = 0; k < 2; ++k) {
            const float wy = base.y - h * (0.45f + 0.3f * k);
            if (lit) cv.fillCircle(x, wy + w * 0.15f, w * 0.45f, hx(0xFFD070), 0.3f, w * 0.4f);
            cv.fillEllipse(x, wy, w * 0.12f, w * 0.22f, 0, lit ? hx(0xFFE090) : hx(0x2A2A3A));
        }
    }
    // The arch is an ellipse whose centre lies 0.35 * 0.4 = 0.14 of size above the foot, exactly
    // its vertical radius. The rectangle below squares off the lower half, leaving only the top
    // round. Changing one of these heights means changing the other.
    cv.fillEllipse(base.x, base.y - wallH * 0.35f, size * 0.08f, size * 0.14f, 0, hx(0x3A2418));
    cv.fillRect(base.x - size * 0.08f, base.y - wallH * 0.35f, size * 0.16f, wallH * 0.35f, hx(0x3A2418));
}

// Draws a floating island whose grassy top is centred on c, with rock hanging below it to about
// depth. The outline is one closed polygon: along the top from left to right, then back along the
// underside.
void island(Scenery& s, Vec2 c, float width, float depth, Color grass) {
    Canvas& cv = s.canvas();
    Rng& r = s.rng();
    std::vector<Vec2> shape;
    const int n = 30;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        shape.push_back({c.x - width / 2 + width * t, c.y + r.range(-3, 3)});
    }
    for (int i = n; i >= 0; --i) {
        const float t = static_cast<float>(i) / n;
        // The sine makes the rock deepest in the middle and thin at both ends, and the power 0.7
        // fattens it: a quarter of the way in, 0.71 becomes 0.78 of the depth. The max matters
        // because sin(kPi) in floats can fall just below zero, and pow of a negative number with a
        // fractional exponent is NaN.
        const float d = depth * std::pow(std::max(0.0f, std::sin(kPi * t)), 0.7f) * r.range(0.8f, 1.1f);
        shape.push_back({c.x - width / 2 + width * t + r.range(-4, 4), c.y + d});
    }
    // A random offset into the noise field gives each island its own rock pattern.
    const float ox = r.range(0, 100);
    cv.fillPolygon(shape, Shader([=, &s](float x, float y) {
        // Bands follow the height below the top, one about every 25 pixels, and the noise bends
        // them so the layers do not look ruled. Further down, side darkens the rock toward the
        // right, and the last factor takes off 40% of the brightness at full depth.
        const float strata = std::sin((y - c.y) * 0.25f + 2.0f * s.noise().fbm(x * 0.02f + ox, y * 0.02f, 3));
        const float side = (x - c.x) / width;
        return hx(0x8A6A4A).mix(hx(0x5A4034), 0.5f + 0.3f * strata + side * 0.4f) * (1.0f - 0.4f * (y - c.y) / depth);
    }));
    // The turf is slightly wider than the rock, 0.52 against 0.5 of the width on each side, so it
    // hides the jagged top edge of the polygon.
    cv.fillEllipse(c.x, c.y, width * 0.52f, depth * 0.12f, 0, Shader([=, &s](float x, float y) {
        return grass * (0.85f + 0.3f * s.noise().fbm(x * 0.05f, y * 0.05f, 3));
    }));
    for (int i = 0; i < 6; ++i) {
        const float x = c.x + r.range(-0.4f, 0.4f) * width;
        s.broadleaf({x, c.y + 2}, depth * r.range(0.35f, 0.6f), grass * 0.6f, grass * 1.2f, hx(0x4A3020));
    }
    // Hanging growth starts inside the rock, at a fifth of the depth, and so looks attached
    // wherever the ragged underside ends.
    for (int i = 0; i < 5; ++i) {
        const float x = c.x + r.range(-0.45f, 0.45f) * width;
        cv.strokePath({{x, c.y + depth * 0.2f}, {x + r.range(-4, 4), c.y + depth * r.range(0.5f, 0.9f)}}, 2.0f, 1.0f, hx(0x4A6A2A), 0.8f);
    }
}

// Bat-winged dragon in flight: arm bones fan out from the wrist and the membrane hangs in
// scallops between the finger tips.
void dragonWing(Canvas& cv, Vec2 shoulder, float size, float dir, float lift, Color bone, Color skin) {
    // dir is 1 for a dragon facing right and -1 for one facing left, so subtracting dir * size
    // moves toward the tail. lift scales how far the wing rises, and y is subtracted because up is
    // the smaller y.
    const Vec2 elbow{shoulder.x - dir * size * 0.15f, shoulder.y - lift * size * 0.2f};
    const Vec2 wrist{elbow.x + dir * size * 0.08f, elbow.y - lift * size * 0.18f};
    // Finger angles are radians measured from straight up and swept toward the tail. The last,
    // 2.0, is past a quarter turn, so its cosine is negative and that finger points a little
    // downward. Fingers shorten from 0.56 to 0.44 of size on the way.
    const float angles[] = {0.5f, 1.0f, 1.5f, 2.0f};
    std::vector<Vec2> tips;
    for (float a : angles) {
        const float len = size * (0.6f - 0.08f * a);
        tips.push_back({wrist.x - dir * std::sin(a) * len, wrist.y - lift * std::cos(a) * len});
    }
    // The points must run in order round the wing: shoulder, arm, then each finger tip followed by
    // its sag point, and last the root behind the shoulder. Another order would make the polygon
    // cross itself.
    std::vector<Vec2> membrane{shoulder, elbow, wrist};
    for (size_t i = 0; i < tips.size(); ++i) {
        membrane.push_back(tips[i]);
        // After the last finger the membrane returns to the body, at the same root point that
        // closes the polygon below. The two must stay equal or the last scallop will not meet the
        // body.
        const Vec2 next = i + 1 < tips.size() ? tips[i + 1] : Vec2{shoulder.x - dir * size * 0.35f, shoulder.y + size * 0.02f};
        // The trailing edge sags inward between two bones.
        const Vec2 mid{(tips[i].x + next.x) * 0.5f, (tips[i].y + next.y) * 0.5f};
        // Halfway to the wrist, of which the next line takes 35%, so each sag point lies 17.5% of
        // the way from the middle of the edge to the wrist.
        const Vec2 towards{(mid.x + wrist.x) * 0.5f, (mid.y + wrist.y) * 0.5f};
        membrane.push_back({mid.x + (towards.x - mid.x) * 0.35f, mid.y + (towards.y - mid.y) * 0.35f});
    }
    membrane.push_back({shoulder.x - dir * size * 0.35f, shoulder.y + size * 0.02f});
    cv.fillPolygon(membrane, Shader([=](float x, float y) {
        const float d = std::hypot(x - wrist.x, y - wrist.y) / size;
        return skin.mix(skin * 0.55f, std::clamp(d * 1.5f, 0.0f, 1.0f));
    }), 0.96f);
    // Bones go over the membrane, so its edges are covered along the arm and fingers.
    cv.strokePath({shoulder, elbow, wrist}, size * 0.035f, size * 0.025f, bone);
    for (const Vec2& t : tips) cv.strokePath({wrist, t}, size * 0.018f, size * 0.006f, bone);
}

// Draws a dragon in side view along a spine that runs from the head, 0.55 of size ahead of c, to
// the tail, 0.95 behind it. Layers go from far to near: far wing, body, legs, head, spikes, tail
// tip, near wing. A caller placing it must allow for that longer rear.
void dragon(Scenery& s, Vec2 c, float size, float dir, Color body) {
    Canvas& cv = s.canvas();
    std::vector<Vec2> spine;
    for (int i = 0; i <= 40; ++i) {
        const float t = i / 40.0f;
        // t is 0 at the head and 1 at the tail. The sine gives the body its wave, and the last
        // term lets the tail hang 0.12 of size lower than the head.
        spine.push_back({c.x + dir * size * (0.55f - 1.5f * t), c.y + std::sin(t * 5.0f + 0.6f) * size * 0.08f + t * size * 0.12f});
    }
    // Half the body's thickness at t: a neck widening from 0.035 to 0.051 of size, a torso that
    // swells to 0.21 at t = 0.215, then a tail narrowing from 0.066 to 0.006. The pieces nearly
    // meet at 0.08 and 0.35, so moving a limit calls for new constants on both sides.
    auto half = [=](float t) {
        if (t < 0.08f) return size * (0.035f + 0.2f * t);
        if (t < 0.35f) return size * (0.05f + 0.16f * std::sin((t - 0.08f) / 0.27f * kPi));
        return size * 0.06f * (1.0f - (t - 0.35f) / 0.65f) + size * 0.006f;
    };
    const Color skin = body.mix(Color::hex(0xC8503A), 0.35f);
    // The far wing is darker and drawn before the body, which hides its root. The near wing at the
    // end is 5% larger and joins one spine point further forward, so both wings show.
    dragonWing(cv, spine[12], size, dir, 1.0f, body * 0.8f, skin * 0.8f);
    std::vector<Vec2> left, right;
    for (size_t i = 0; i < spine.size(); ++i) {
        const float t = static_cast<float>(i) / (spine.size() - 1);
        // Thickness is added straight up and down rather than at right angles to the spine, which
        // works because the spine runs mostly sideways.
        left.push_back({spine[i].x, spine[i].y - half(t)});
        right.push_back({spine[i].x, spine[i].y + half(t)});
    }
    // Appending the lower edge in reverse turns the two edges into one loop round the body.
    left.insert(left.end(), right.rbegin(), right.rend());
    cv.fillPolygon(left, Shader([=](float, float y) { return body * (y < c.y ? 1.15f : 0.9f); }));
    for (float lx : {0.2f, 0.4f}) {
        const Vec2 hip = spine[static_cast<int>(lx * 40)];
        cv.strokePath({hip, {hip.x + dir * size * 0.03f, hip.y + size * 0.1f}, {hip.x - dir * size * 0.04f, hip.y + size * 0.16f}}, size * 0.03f, size * 0.015f, body * 0.85f);
    }
    const Vec2 h = spine.front();
    cv.fillEllipse(h.x + dir * size * 0.05f, h.y + size * 0.01f, size * 0.075f, size * 0.035f, dir * 0.15f, body);
    cv.fillPolygon({{h.x - dir * size * 0.01f, h.y - size * 0.02f}, {h.x - dir * size * 0.09f, h.y - size * 0.08f}, {h.x + dir * size * 0.01f, h.y - size * 0.03f}}, body * 0.75f);
    cv.fillCircle(h.x + dir * size * 0.06f, h.y - size * 0.005f, size * 0.01f, Color::hex(0xFFE060));
    // Spikes use the same half() as the outline, so they follow the back as it swells and thins.
    // Their feet lie one pixel inside the body to leave no gap, and the tips lean toward the head.
    for (int i = 4; i < 36; i += 3) {
        const float t = i / 40.0f;
        const Vec2 p = spine[i];
        const float w = half(t);
        cv.fillPolygon({{p.x - size * 0.012f, p.y - w + 1}, {p.x + dir * size * 0.01f, p.y - w - size * 0.03f}, {p.x + size * 0.012f, p.y - w + 1}}, body * 0.7f);
    }
    const Vec2 t = spine.back();
    cv.fillPolygon({{t.x, t.y - size * 0.035f}, {t.x - dir * size * 0.08f, t.y}, {t.x, t.y + size * 0.035f}}, body * 0.8f);
    dragonWing(cv, spine[11], size * 1.05f, dir, 1.0f, body, skin);
}

}  // namespace

// These names are matched by exact text in paint, so a new style needs an entry in both places.
std::vector<std::string> FantasyPainter::styles() {
    return {"floating_islands", "fairy_castle", "mushroom_forest", "crystal_cave", "dragon_sky"};
}

// An unknown style returns false with nothing drawn, so the caller can still try the scene
// elsewhere.
bool FantasyPainter::paint(const std::string& style, Scenery& s) {
    if (style == "floating_islands") floatingIslands(s);
    else if (style == "fairy_castle") fairyCastle(s);
    else if (style == "mushroom_forest") mushroomForest(s);
    else if (style == "crystal_cave") crystalCave(s);
    else if (style == "dragon_sky") dragonSky(s);
    else return false;
    return true;
}

// Islands over a sea of clouds, linked by ropes, with a castle on the widest one. The clouds are
// painted before the islands, so islands always stand in front of them.
void FantasyPainter::floatingIslands(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const Vec2 sun{W * r.range(0.2f, 0.8f), H * 0.2f};
    s.sky({{0, hx(0x3A6AC8)}, {0.5f, hx(0x9AC8F0)}, {1.0f, hx(0xF4E4D0)}}, sun, hx(0xFFF0C8), W * 0.5f, 0.6f);
    s.sun(sun, W * 0.035f, hx(0xFFFBEA), hx(0xFFE8B0));
    s.cloudBand(H * 0.3f, H * 0.7f, 4, hx(0xFFFFFF), hx(0xC0C8E0), 0.7f);
    s.cloudBand(H * (s.portrait() ? 0.85f : 0.7f), H * 1.02f, 9, hx(0xFFFFFF), hx(0xC0C8E0), 0.95f);
    s.cloudBand(H * 0.05f, H * 0.4f, 4, hx(0xFFFFFF), hx(0xB8C4DC), 0.8f);
    // c is the middle of the grassy top and w the full width, as island() takes them.
    struct Isle {
        Vec2 c;
        float w;
    };
    std::vector<Isle> isles;
    // One island per band of height, alternating sides, so they spread over the whole sky.
    const int n = s.portrait() ? 6 : 5;
    for (int i = 0; i < n; ++i) {
        const float side = (i % 2 == 0) ? r.range(0.15f, 0.45f) : r.range(0.55f, 0.85f);
        const float span = s.portrait() ? 0.72f : 0.55f;
        // Each island stays within the middle 60% of its band. In landscape the first lies between
        // 0.162 and 0.228 of H, and the last no lower than 0.14 + 0.55 * 4.8 / 5 = 0.668, just
        // above the thick clouds from 0.7. In portrait the limit is 0.836 against 0.85, so span
        // and that cloud band belong together.
        isles.push_back({{side * W, H * (0.14f + span * (i + r.range(0.2f, 0.8f)) / n)}, W * r.range(0.12f, s.portrait() ? 0.35f : 0.26f)});
    }
    // Width stands for nearness: narrow islands are painted first and wide ones over them. The
    // last entry is then the widest, which is the one that gets the castle.
    std::sort(isles.begin(), isles.end(), [](const Isle& a, const Isle& b) { return a.w < b.w; });
    for (size_t i = 0; i < isles.size(); ++i) {
        const Isle& is = isles[i];
        // Waterfalls spill off the larger islands into the clouds.
        if (is.w > W * 0.16f) {
            const float fx = is.c.x + r.range(-0.2f, 0.2f) * is.w;
            // The fall is painted before its island, so the turf covers the place where it starts.
            // It widens as it drops, from 3 pixels each side of fx to 5 after 100 pixels, up to
            // the 8 the box allows, and fades out over 60% of the picture's height.
            s.canvas().fillField(fx - 8, is.c.y, fx + 8, H, [&, fx](float x, float y) {
                const float wdt = 3.0f + (y - is.c.y) * 0.02f;
                return std::clamp(wdt - std::fabs(x - fx), 0.0f, 1.0f) * std::clamp(1.0f - (y - is.c.y) / (H * 0.6f), 0.0f, 1.0f);
            }, Shader([&](float x, float y) { return hx(0xD8F0FF).mix(hx(0xFFFFFF), 0.5f + 0.5f * s.noise().at(x * 0.3f, y * 0.05f)); }));
        }
        island(s, is.c, is.w, is.w * 0.5f, hx(0x5AA04A));
        if (i + 1 == isles.size()) castle(s, {is.c.x, is.c.y + 2}, is.w * 0.45f, hx(0xE8E0D0), hx(0x3A5AA8), false);
    }
    // Ropes join neighbours in order of width, not of place, and at most the three narrowest
    // pairs. Each sags 20 pixels in the middle, since sin(t * kPi) is zero at both ends.
    for (size_t i = 0; i + 1 < isles.size() && i < 3; ++i) {
        const Vec2 a = isles[i].c, b = isles[i + 1].c;
        std::vector<Vec2> rope;
        for (int k = 0; k <= 20; ++k) {
            const float t = k / 20.0f;
            rope.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + std::sin(t * kPi) * 20});
        }
        s.canvas().strokePath(rope, 1.5f, 1.5f, hx(0x5A4030));
    }
    s.gulls(10, H * 0.05f, H * 0.8f, hx(0x4A5A7A));
    // One stroke for every 45 pixels of area keeps the texture equally dense at any size: 1200 by
    // 800 gives 21333 strokes.
    s.brushStrokes(static_cast<int>(W * H / 45), 9.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.22f);
}

// A landscape picture gets the castle on a hill at sunset. Portrait hands over to storybookNight
// before anything is drawn or any random number is taken here, and that method finishes the
// picture itself.
void FantasyPainter::fairyCastle(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    if (s.portrait()) {
        storybookNight(s);
        return;
    }
    const Vec2 sun{W * r.range(0.15f, 0.85f), H * 0.45f};
    s.sky({{0, hx(0x2A2A6A)}, {0.3f, hx(0x8A4A8A)}, {0.55f, hx(0xF08A6A)}, {0.7f, hx(0xFFD08A)}}, sun, hx(0xFFA060), W * 0.5f, 0.9f);
    s.stars(260, H * 0.3f, 0.7f);
    // The moon goes in the opposite half of the sky from the sun, so their glows do not run
    // together.
    s.moon({sun.x < W * 0.5f ? W * r.range(0.65f, 0.9f) : W * r.range(0.1f, 0.35f), H * r.range(0.06f, 0.14f)}, W * 0.025f, hx(0xE8D0F0));
    s.stratus(H * 0.2f, H * 0.45f, hx(0xFFA0A0), 0.5f);
    s.cloudBand(H * 0.05f, H * 0.3f, 3, hx(0xFFB8A0), hx(0x8A4A7A), 0.8f);
    s.sun(sun, W * 0.04f, hx(0xFFF0C0), hx(0xFF9A50));
    const Profile far = s.ridgeProfile(H * 0.62f, H * 0.2f, 3.0f / W, 0.6f);
    // The smallest y is the highest peak, so the level passed lies 5% of H below the real top
    // whatever shape the ridge took. The light direction is 1 when the sun is in the left half and
    // -1 otherwise.
    s.mountains(far, hx(0x6A4A7A), hx(0x5A3A6A), hx(0xE89A8A), 0.4f, *std::min_element(far.y.begin(), far.y.end()) + H * 0.05f, sun.x < W / 2 ? 1.0f : -1.0f);
    const float cx = W * r.range(0.35f, 0.65f);
    const Profile hill = [&] {
        Profile p;
        for (int x = 0; x < static_cast<int>(W); ++x) {
            const float u = (x - cx) / (W * 0.35f);
            // A bell-shaped rise lifts the ground from 0.72 to 0.60 of H at cx. At 0.35 W to
            // either side 37% of the rise is left. The profile holds one y per pixel column.
            p.y.push_back(H * 0.72f - H * 0.12f * std::exp(-u * u) + 6 * s.noise().fbm(x * 0.02f, 1.0f, 3));
        }
        return p;
    }();
    s.ground(hill, hx(0x4A6A3A), hx(0x2A3A2A), 0.3f);
    // The foot goes 4 pixels below the hill line, so the uneven ground leaves no gap under the
    // walls.
    castle(s, {cx, hill.at(cx) + 4}, std::min(W, H) * 0.38f, hx(0xE8D8D0), hx(0x5A3A9A), true);
    s.forest(s.hillProfile(H * 0.8f, H * 0.04f, 4.0f / W), W / 30, H * 0.05f, H * 0.12f, hx(0x1E2A2A), hx(0x4A5A4A), 0.7f);
    const Profile near = s.hillProfile(H * 0.9f, H * 0.04f, 2.0f / W);
    s.ground(near, hx(0x3A4A3A), hx(0x1A2A22), 0.3f);
    s.grass(H * 0.88f, H + 4, static_cast<int>(W * 2), hx(0x1A2A1A), hx(0x6A7A4A));
    s.flowers(H * 0.9f, H, static_cast<int>(W * 0.2f), {hx(0xE8B8D8), hx(0xF8F0C8), hx(0xB898E8)});
    s.meadowDetails(H * 0.9f, H, static_cast<int>(W * 0.03f));
    for (int i = 0; i < 50; ++i) {
        const float x = r.range(0, W), y = r.range(H * 0.6f, H);
        s.canvas().fillCircle(x, y, 1.5f, hx(0xFFF0A0), 0.9f);
        s.canvas().fillCircle(x, y, 7.0f, hx(0xFFD070), 0.25f, 6.0f);
    }
    s.brushStrokes(static_cast<int>(W * H / 45), 9.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.25f);
}

// The tall castle is the storybook's: night, a steep crag lifting it high, lit windows, and the
// dark woods filling the foot of the picture instead of the sunset meadow.
void FantasyPainter::storybookNight(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // The moon lands between 0.15 and 0.3 of W or, shifted by 0.55, between 0.7 and 0.85. Both
    // ranges stay clear of the castle's middle at 0.4 to 0.6.
    const Vec2 moon{W * r.range(0.15f, 0.3f) + (r.chance(0.5f) ? W * 0.55f : 0.0f), H * r.range(0.08f, 0.14f)};
    s.sky({{0, hx(0x080C28)}, {0.4f, hx(0x1E2E64)}, {0.7f, hx(0x4A5A90)}}, moon, hx(0xC8D4FF), W * 0.4f, 0.4f);
    s.stars(420, H * 0.5f, 0.8f);
    s.moon(moon, W * 0.05f, hx(0xE8ECFF));
    s.cloudBand(H * 0.16f, H * 0.36f, 4, hx(0x8A98C8), hx(0x2A3460), 0.6f);
    // Moonlit clouds lower down too, so the sky beside the towers is not one dark wash.
    s.cloudBand(H * 0.32f, H * 0.52f, 6, hx(0x9AA8D4), hx(0x2A3460), 0.65f);
    const float cx = W * r.range(0.4f, 0.6f);
    const Profile crag = [&] {
        Profile p;
        for (int x = 0; x < static_cast<int>(W); ++x) {
            // A flat-topped crag, wide enough for the castle's walls to stand on.
            const float u = (x - cx) / (W * 0.32f);
            // The fourth power keeps the top flat and the sides steep: at u = 0.5 the crag still
            // has 94% of its rise, where a plain bell curve would have 78%.
            p.y.push_back(H * 0.66f - H * 0.24f * std::exp(-u * u * u * u) + 8 * s.noise().fbm(x * 0.03f, 2.0f, 3));
        }
        return p;
    }();
    s.canvas().fillBelow([&](float x) { return crag.at(x); }, Shader([&](float x, float y) {
        const float rock = s.noise().ridged(x * 0.02f, y * 0.03f, 4);
        return hx(0x2A3048).mix(hx(0x5A6078), rock * 0.6f) * (0.85f + 0.2f * s.noise().at(x * 0.1f, y * 0.1f));
    }));
    castle(s, {cx, crag.at(cx) + 10}, std::min(W, H) * 0.36f, hx(0x9A9AB8), hx(0x3A4A8A), true);
    // Three belts of trees, each lower, taller and darker than the one behind it, cover the foot
    // of the crag and lead the eye back to the castle.
    s.forest(s.hillProfile(H * 0.68f, H * 0.04f, 5.0f / W), W / 40, H * 0.05f, H * 0.1f, hx(0x142030), hx(0x2A3A4A), 0.9f);
    s.forest(s.hillProfile(H * 0.8f, H * 0.05f, 3.0f / W), W / 28, H * 0.08f, H * 0.16f, hx(0x0E1820), hx(0x24343A), 0.9f);
    s.forest(s.hillProfile(H * 0.95f, H * 0.04f, 2.0f / W), W / 18, H * 0.12f, H * 0.24f, hx(0x0A1014), hx(0x1E2A2E), 0.9f);
    // A lit lane climbs from the woods to the gate, lamp by lamp.
    for (int i = 0; i < 6; ++i) {
        const float t = i / 5.0f;
        // At t = 0 the lamp stands at 0.93 of H, and at t = 1 it is 0.02 of H below the crag's
        // top. The sideways swing shrinks to 40% on the way up, so the lane narrows with distance
        // and ends close to the gate.
        const float x = cx + std::sin(t * 5.0f + 1.0f) * W * 0.12f * (1 - t * 0.6f), y = H * 0.93f - (H * 0.93f - crag.at(cx) - H * 0.02f) * t;
        s.canvas().fillCircle(x, y, 2.5f, hx(0xFFE0A0));
        s.canvas().fillCircle(x, y, 12.0f, hx(0xFFC860), 0.3f, 10.0f);
    }
    // A woodcutter's cottage in a clearing, and fireflies over the dark woods.
    const float hx0 = cx < W * 0.5f ? W * r.range(0.66f, 0.78f) : W * r.range(0.06f, 0.18f);
    s.house({hx0, H * 0.97f}, W * 0.16f, H * 0.06f, hx(0x3A3440), hx(0x1E1A28), true);
    for (int i = 0; i < 60; ++i) {
        const float x = r.range(0, W), y = r.range(H * 0.72f, H);
        s.canvas().fillCircle(x, y, 1.6f, hx(0xE8FF9A), 0.9f);
        s.canvas().fillCircle(x, y, 8.0f, hx(0xC8FF7A), 0.28f, 7.0f);
    }
    s.brushStrokes(static_cast<int>(W * H / 45), 9.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.25f);
}

// Glowing mushrooms on a dim forest floor. Trunks come first, then the ground over their feet,
// then the mushrooms from back to front, with drifting lights and grass on top.
void FantasyPainter::mushroomForest(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    s.sky({{0, hx(0x0A1A2A)}, {0.5f, hx(0x14323A)}, {1.0f, hx(0x1E4A3A)}}, {W * 0.5f, H * 0.6f}, hx(0x3AC0A0), W * 0.5f, 0.35f);
    for (int layer = 0; layer < 3; ++layer) {
        // Trunks start out hazy and thin and grow darker and wider with each layer: fog goes 0.5,
        // 0.35, 0.2 while the base width goes 8, 18, 28 pixels.
        const float fog = 0.5f - layer * 0.15f;
        for (int i = 0; i < 10; ++i) {
            const float x = r.range(0, W), wdt = (8 + layer * 10) * r.range(0.7f, 1.3f);
            // Trunks run the full height of the canvas, since the ground painted afterwards hides
            // their lower ends.
            cv.fillRect(x, 0, wdt, H, Shader([=, &s](float px, float py) {
                return hx(0x0A1410).mix(hx(0x2A5A50), fog) * (0.9f + 0.2f * s.noise().fbm(px * 0.1f, py * 0.02f, 2));
            }));
        }
    }
    const Profile ground = s.hillProfile(H * 0.75f, H * 0.05f, 2.5f / W);
    s.ground(ground, hx(0x1E3A2A), hx(0x0E1A14), 0.35f);
    struct Shroom {
        Vec2 base;
        float size;
        Color cap;
    };
    const Color caps[] = {hx(0xE8402A), hx(0x3AD0E0), hx(0xC060F0), hx(0xF0A030), hx(0x60E080)};
    std::vector<Shroom> shrooms;
    for (int i = 0; i < 16; ++i) {
        const float x = r.range(0, W);
        const float y = ground.at(x) + r.range(0.0f, H - ground.at(x));
        // Lower on the picture means nearer and so larger: before the random factor, a mushroom at
        // 0.75 of H measures about 0.073 of H, and one at the bottom edge 0.24. The index limit
        // must match the number of caps.
        shrooms.push_back({{x, y}, H * (0.04f + 0.2f * (y - H * 0.7f) / (H * 0.3f)) * r.range(0.6f, 1.3f), caps[r.below(5)]});
    }
    // Sorting by the foot makes nearer mushrooms cover those behind them.
    std::sort(shrooms.begin(), shrooms.end(), [](const Shroom& a, const Shroom& b) { return a.base.y < b.base.y; });
    for (const Shroom& m : shrooms) {
        // The floor of 8 pixels keeps a mushroom readable where the ground line is high or the
        // canvas small, as the size formula can shrink to nothing there.
        const float sz = std::max(8.0f, m.size);
        cv.fillCircle(m.base.x, m.base.y - sz, sz * 1.6f, m.cap, 0.2f, sz * 1.4f);
        cv.strokePath({m.base, {m.base.x + sz * 0.05f, m.base.y - sz * 0.5f}, {m.base.x, m.base.y - sz}}, sz * 0.32f, sz * 0.24f, Shader([=](float x, float) {
            return hx(0xE8E0C8) * (x < m.base.x ? 1.0f : 0.75f);
        }));
        std::vector<Vec2> cap;
        for (int k = 0; k <= 24; ++k) {
            // Angles from kPi to 2 * kPi have a negative sine, which is upward here, so the points
            // trace the upper half of an ellipse and the polygon closes along the flat rim.
            const float a = kPi + kPi * k / 24.0f;
            cap.push_back({m.base.x + std::cos(a) * sz * 0.75f, m.base.y - sz + std::sin(a) * sz * 0.5f});
        }
        cv.fillPolygon(cap, Shader([=](float x, float y) {
            const float t = std::clamp((m.base.y - sz - y) / (sz * 0.5f), 0.0f, 1.0f);
            return m.cap.mix(m.cap * 1.6f, t * 0.5f) * (x < m.base.x ? 1.1f : 0.85f);
        }));
        for (int d = 0; d < 5; ++d) {
            // The spots follow a smaller arc inside the cap and stop short of its ends, from 1.15
            // to 1.85 times kPi, so none hangs over the rim.
            const float a = kPi * (1.15f + 0.7f * d / 4.0f);
            cv.fillCircle(m.base.x + std::cos(a) * sz * 0.45f, m.base.y - sz + std::sin(a) * sz * 0.28f, sz * 0.07f, hx(0xFFF8E8), 0.9f);
        }
    }
    for (int i = 0; i < 120; ++i) {
        const float x = r.range(0, W), y = r.range(0, H);
        const Color c = r.chance(0.5f) ? hx(0xB8FFE0) : hx(0xFFF0A0);
        cv.fillCircle(x, y, r.range(1.0f, 2.2f), c, 0.9f);
        cv.fillCircle(x, y, 8.0f, c, 0.18f, 7.0f);
    }
    s.grass(H * 0.75f, H + 4, static_cast<int>(W * 2), hx(0x0E2018), hx(0x3A8A6A));
    s.brushStrokes(static_cast<int>(W * H / 50), 8.0f, 2.2f, 0.25f);
    s.finish(0.05f, 0.3f);
}

// A glowing chamber ringed with rock, with crystals pointing in toward the light. The whole
// background is computed pixel by pixel around mouth, then walls and floor go over it, then the
// crystals, whose root colours are read from the finished rock.
void FantasyPainter::crystalCave(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    Canvas& cv = s.canvas();
    const float ox = r.range(0, 100);
    const Vec2 mouth{W * r.range(0.35f, 0.65f), H * 0.42f};
    cv.apply([&](int x, int y, Color) {
        const float dx = (x - mouth.x) / (W * 0.35f), dy = (y - mouth.y) / (H * 0.35f);
        const float d = dx * dx + dy * dy;
        const float rock = s.noise().ridged(x * 0.015f + ox, y * 0.015f, 5);
        const Color inner = hx(0x8AD8F0).mix(hx(0xF4E8FF), std::clamp(1.0f - d * 3.0f, 0.0f, 1.0f));
        const Color wall = hx(0x1A1430).mix(hx(0x4A3A6A), rock);
        // d is the squared distance in units of the ellipse. With rock at 0.5 the glow is
        // untouched up to d = 0.35, about 59% of the radius, and gone at d = 0.75, about 87%. The
        // rock term makes that border ragged.
        return inner.mix(wall, std::clamp((d - 0.35f) * 2.5f + 0.3f * (rock - 0.5f), 0.0f, 1.0f));
    });
    // Rock walls and a roof close round the glowing chamber, their edges lit by the crystals'
    // light, with a rough floor underfoot.
    cv.fillField(0, 0, W, H, [&](float x, float y) {
        const float dx = (x - mouth.x) / (W * 0.44f), dy = (y - mouth.y) / (H * 0.42f);
        const float edge = 1.0f + 0.22f * s.noise().fbm(std::atan2(dy, dx) * 2.0f + ox, 0.5f, 4);
        // The wall turns solid within a twelfth of a radius beyond the edge, giving a soft but
        // narrow border.
        return std::clamp((std::sqrt(dx * dx + dy * dy) - edge) * 12.0f, 0.0f, 1.0f);
    }, Shader([&](float x, float y) {
        const float rock = s.noise().ridged(x * 0.02f + ox, y * 0.02f, 5);
        const float dx = (x - mouth.x) / (W * 0.44f), dy = (y - mouth.y) / (H * 0.42f);
        const float rim = std::clamp(1.6f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        return hx(0x140E24).mix(hx(0x5A4A7A), rock * 0.8f).mix(hx(0x8A70C0), rim * 0.3f);
    }));
    const Profile floorLine = s.hillProfile(H * 0.84f, H * 0.04f, 4.0f / W);
    cv.fillBelow([&](float x) { return floorLine.at(x); }, Shader([&](float x, float y) {
        const float rock = s.noise().ridged(x * 0.03f + ox, y * 0.05f, 4);
        return hx(0x2A2040).mix(hx(0x7A6A9A), rock * 0.7f) * (1.1f - 0.5f * (y - H * 0.8f) / (H * 0.2f));
    }));
    const Color gems[] = {hx(0xB060F0), hx(0x40C0F0), hx(0xF060B0), hx(0x60F0C0), hx(0x8080FF)};
    // Crystals grow in clusters out of the chamber's rock: each cluster roots in the wall, roof
    // or floor and its points fan out toward the light in the middle.
    const auto wallAt = [&](float a) {
        const float edge = 1.0f + 0.22f * s.noise().fbm(a * 2.0f + ox, 0.5f, 4);
        return Vec2{mouth.x + std::cos(a) * W * 0.44f * edge, mouth.y + std::sin(a) * H * 0.42f * edge};
    };
    // ang is in radians and wdt is half the column's width, as it is laid off on both sides of the
    // axis.
    struct Crystal {
        Vec2 base;
        float len, ang, wdt;
        Color c;
    };
    std::vector<Crystal> list;
    const int clusters = 16;
    for (int k = 0; k < clusters; ++k) {
        // Each cluster keeps to the middle 80% of its own sixteenth of the circle, 22.5 degrees,
        // so neighbours are at least 4.5 degrees apart.
        const float a = 2 * kPi * (k + r.range(0.1f, 0.9f)) / clusters;
        Vec2 root = wallAt(a);
        // Clusters on the floor sit on it, not on the wall line below it.
        root.y = std::min(root.y, floorLine.at(std::clamp(root.x, 0.0f, W - 1)) + H * 0.02f);
        // Rooted a little way into the rock, so each cluster breaks out of the wall.
        root = {root.x - (mouth.x - root.x) * 0.05f, root.y - (mouth.y - root.y) * 0.05f};
        const float inward = std::atan2(mouth.y - root.y, mouth.x - root.x);
        const Color hue = gems[r.below(5)];
        const int n = 3 + r.below(4);
        // The first crystal of a cluster gets 1.3 times its random length. A crystal keeps the
        // cluster's colour in 76% of cases: 70% directly, and a fifth of the other 30% by drawing
        // it again.
        for (int i = 0; i < n; ++i)
            list.push_back({{root.x + r.range(-1.0f, 1.0f) * W * 0.02f, root.y + r.range(-1.0f, 1.0f) * H * 0.02f}, H * r.range(0.06f, 0.2f) * (i == 0 ? 1.3f : 1.0f),
                            inward + r.range(-0.45f, 0.45f), W * r.range(0.016f, 0.034f), r.chance(0.7f) ? hue : gems[r.below(5)]});
    }
    // Small clusters break out of the floor too, pointing up.
    for (int k = 0; k < 6; ++k) {
        const float x = W * (k + r.range(0.15f, 0.85f)) / 6, y = floorLine.at(x) + H * r.range(0.03f, 0.12f);
        const Color hue = gems[r.below(5)];
        for (int i = 0; i < 3 + r.below(3); ++i)
            list.push_back({{x + r.range(-1.0f, 1.0f) * W * 0.015f, y}, H * r.range(0.03f, 0.08f), -kPi * 0.5f + r.range(-0.6f, 0.6f), W * r.range(0.01f, 0.02f), hue});
    }
    // Longest first, so the short points of a cluster stand in front of the long ones.
    std::sort(list.begin(), list.end(), [](const Crystal& a, const Crystal& b) { return a.len > b.len; });
    // The rock at each root, read before any crystal covers it.
    std::vector<Color> rocks;
    // Filled after the sort, so rocks[i] belongs to list[i]. Reordering the list later, or
    // sampling inside the drawing loop, would give crystals the wrong root colour.
    for (const Crystal& c : list) rocks.push_back(cv.sample(c.base.x, c.base.y) * 0.8f);
    for (size_t ci = 0; ci < list.size(); ++ci) {
        const Crystal& c = list[ci];
        const float ca = std::cos(c.ang), sa = std::sin(c.ang);
        const Vec2 tip{c.base.x + ca * c.len, c.base.y + sa * c.len};
        // The shoulder, where the straight column ends and the point begins, lies at 78% of the
        // length. For a crystal at the origin with angle 0, length 100 and wdt 10, the shoulder is
        // (78, 0), the tip (100, 0) and n is (0, 10).
        const Vec2 sh{c.base.x + ca * c.len * 0.78f, c.base.y + sa * c.len * 0.78f};
        const Vec2 n{-sa * c.wdt, ca * c.wdt};
        cv.fillCircle(sh.x, sh.y, c.wdt * 3.0f, c.c, 0.15f, c.wdt * 2.5f);
        // A six-sided column seen from the side: a dark face, a lit middle face and a mid face,
        // its full width reaching into the rock at the base and closing to a point.
        const Vec2 bl{c.base.x + n.x, c.base.y + n.y}, br{c.base.x - n.x, c.base.y - n.y};
        const Vec2 sl{sh.x + n.x, sh.y + n.y}, sr{sh.x - n.x, sh.y - n.y};
        // The middle face takes 35% of the width and each outer face 32.5%.
        const Vec2 ml{c.base.x + n.x * 0.35f, c.base.y + n.y * 0.35f}, mr{c.base.x - n.x * 0.35f, c.base.y - n.y * 0.35f};
        const Vec2 sml{sh.x + n.x * 0.35f, sh.y + n.y * 0.35f}, smr{sh.x - n.x * 0.35f, sh.y - n.y * 0.35f};
        // Each face darkens into the rock toward the root, where the column is still buried.
        const Color rock = rocks[ci];
        const auto face = [&, ca, sa, rock](Color f) {
            // The shader holds the crystal by reference and the rock colour by copy, so it must be
            // used while list is unchanged, as it is within each fill call.
            return Shader([=, &c](float x, float y) {
                // t is the distance along the axis from the root, reaching 1 at 45% of the length.
                // The smoothstep after it eases the blend: at 22.5% of the length the face is half
                // rock, half crystal.
                const float t = std::clamp(((x - c.base.x) * ca + (y - c.base.y) * sa) / (c.len * 0.45f), 0.0f, 1.0f);
                return rock.mix(f, t * t * (3 - 2 * t));
            });
        };
        cv.fillPolygon({bl, sl, tip, sml, ml}, face(c.c * 0.62f));
        cv.fillPolygon({ml, sml, tip, smr, mr}, face(c.c * 1.2f));
        cv.fillPolygon({mr, smr, tip, sr, br}, face(c.c * 0.88f));
        cv.strokeLine(ml, sml, 1.0f, hx(0xFFFFFF), 0.45f);
        cv.strokeLine(sml, tip, 1.0f, hx(0xFFFFFF), 0.6f);
    }
    // A small explorer with a lantern for scale.
    const float ex = W * r.range(0.3f, 0.7f), ey = H * 0.8f;
    cv.fillCircle(ex + 12, ey - 30, 26, hx(0xFFD070), 0.3f, 22);
    cv.fillEllipse(ex, ey - 16, 6, 14, 0, hx(0x2A1A2A));
    cv.fillCircle(ex, ey - 34, 5, hx(0x2A1A2A));
    cv.strokeLine({ex + 4, ey - 22}, {ex + 12, ey - 28}, 2, hx(0x2A1A2A));
    cv.fillCircle(ex + 12, ey - 26, 3, hx(0xFFF0B0));
    for (int i = 0; i < 80; ++i) cv.fillCircle(r.range(0, W), r.range(0, H), r.range(0.8f, 2.0f), hx(0xF0F0FF), r.range(0.3f, 0.8f));
    s.brushStrokes(static_cast<int>(W * H / 50), 8.0f, 2.2f, 0.25f);
    s.finish(0.05f, 0.3f);
}

// A coin toss picks one of two full compositions. The morning one paints, finishes and returns
// inside the branch; the dusk one is the rest of the method.
void FantasyPainter::dragonSky(Scenery& s) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    // A dusk lake under purple ridges, or a cold bright morning where a red dragon circles a
    // castle on a snowy crag.
    if (r.chance(0.5f)) {
        s.sky({{0, hx(0x2A5A9A)}, {0.4f, hx(0x8AB8E0)}, {0.7f, hx(0xE8F0F4)}}, {W * 0.3f, H * 0.2f}, hx(0xFFFFF0), W * 0.5f, 0.6f);
        s.cloudBand(H * 0.05f, H * 0.4f, 5, hx(0xFFFFFF), hx(0xA8B8D0), 0.9f);
        const Profile far = s.ridgeProfile(H * 0.62f, H * 0.4f, 2.6f / W, 0.85f);
        s.mountains(far, hx(0x8A9AB0), hx(0x5A6A80), hx(0xD0DCE8), 0.4f, *std::min_element(far.y.begin(), far.y.end()) + H * 0.12f, 1.0f);
        const Profile mid = s.ridgeProfile(H * 0.8f, H * 0.22f, 4.5f / W, 0.7f);
        s.mountains(mid, hx(0x4A5A6A), hx(0x2A3A48), hx(0xA8B8C8), 0.15f, *std::min_element(mid.y.begin(), mid.y.end()) + H * 0.05f, 1.0f);
        // The castle stands on the highest point of the near ridge.
        int top = 0;
        // Finds the column with the smallest y, the ridge's summit. It relies on the profile
        // having an entry for every column of the picture.
        for (int x = 0; x < static_cast<int>(W); ++x)
            if (mid.y[x] < mid.y[top]) top = x;
        // The summit is squared off into a rocky crag with snow in its ledges, the castle's walls
        // built on it, all a little hazed like the ridge they stand on.
        const float cs = std::min(W, H) * 0.16f, tx = std::clamp(static_cast<float>(top), cs, W - cs), ty = mid.y[static_cast<int>(tx)] + H * 0.02f;
        const float ox = r.range(0, 100);
        s.canvas().fillField(tx - cs, ty - 4, tx + cs, ty + H * 0.16f, [&](float x, float y) {
            const float u = std::fabs(x - tx) / (cs * 0.8f);
            // The ledge is level out to u = 0.6, then falls away to 0.14 of H lower at u = 1: 0.4
            // * 2.5 = 1. The last two clamps in the next line fade out the sides and the bottom,
            // so the crag melts into the ridge.
            const float edge = ty + H * 0.14f * std::max(0.0f, u - 0.6f) * 2.5f + 6.0f * s.noise().at(x * 0.08f + ox, 1.0f);
            return std::clamp(y - edge, 0.0f, 1.0f) * std::clamp((1.0f - u) * 8.0f, 0.0f, 1.0f) * std::clamp((ty + H * 0.16f - y) / (H * 0.06f), 0.0f, 1.0f);
        }, Shader([&](float x, float y) {
            const float rock = s.noise().ridged(x * 0.05f + ox, y * 0.05f, 4);
            // Noise is sampled 2.5 times faster in y than in x, which stretches the snow into flat
            // streaks like ledges.
            const bool snow = s.noise().fbm(x * 0.06f, y * 0.15f + ox, 2) > 0.25f;
            const Color c = hx(0x4A5A6A).mix(hx(0x8A9AAA), rock * 0.7f) * (x < tx ? 1.1f : 0.8f);
            return (snow ? hx(0xE8F0F8) : c).mix(hx(0xA8B8C8), 0.15f);
        }));
        castle(s, {tx, ty + 2}, cs, hx(0xC8C0B0).mix(hx(0xA8B8C8), 0.25f), hx(0x3A4A7A), false);
        const Profile near = s.hillProfile(H * 0.9f, H * 0.04f, 3.0f / W);
        s.ground(near, hx(0x3A5A3A), hx(0x1E3A2A), 0.3f);
        s.forest(near, W / 40, H * 0.04f, H * 0.1f, hx(0x1E3A2A), hx(0x4A7A4A), 1.0f);
        // A road of pale stones climbs from the valley toward the castle through the near wood.
        for (int i = 0; i < 28; ++i) {
            const float t = i / 28.0f;
            // The stones lean 60% of the way toward the castle and climb only 0.12 of H, while the
            // ellipses shrink to about half, so the road seems to recede.
            const float x = W * 0.5f + (tx - W * 0.5f) * t * 0.6f + std::sin(t * 9.0f) * W * 0.05f, y = H - t * H * 0.12f;
            s.canvas().fillEllipse(x, y, W * (0.012f - 0.006f * t), H * (0.006f - 0.003f * t), 0, hx(0xD8D0C0).mix(hx(0x9A9488), r.uniform()));
        }
        s.flowers(H * 0.92f, H, static_cast<int>(W * 0.2f), {hx(0xF8F0E0), hx(0xF4D23A), hx(0xC8A0E0)});
        const float dir = r.chance(0.5f) ? 1.0f : -1.0f;
        // The dragon starts to one side of the castle and flies back toward it: with tx at 0.4 of
        // W and dir 1 it is placed between 0.6 and 0.7, heading left. The clamp holds it near the
        // middle of the picture.
        dragon(s, {std::clamp(tx + dir * W * r.range(0.2f, 0.3f), W * 0.3f, W * 0.7f), H * r.range(0.2f, 0.3f)}, std::min(W, H) * 0.42f, -dir, hx(0x8A2A1E));
        s.gulls(5, H * 0.05f, H * 0.4f, hx(0x3A4050));
        s.brushStrokes(static_cast<int>(W * H / 45), 9.0f, 2.4f, 0.3f);
        s.finish(0.05f, 0.25f);
        return;
    }
    const Vec2 sun{W * r.range(0.2f, 0.8f), H * 0.55f};
    s.sky({{0, hx(0x3A2A5A)}, {0.35f, hx(0xC0506A)}, {0.6f, hx(0xF8A050)}}, sun, hx(0xFFB060), W * 0.5f, 1.0f);
    s.stratus(H * 0.15f, H * 0.5f, hx(0xFF9A7A), 0.5f);
    s.cloudBand(H * 0.05f, H * 0.35f, 4, hx(0xFFB090), hx(0x7A3A6A), 0.85f);
    s.sun(sun, W * 0.05f, hx(0xFFF0C0), hx(0xFF8A40));
    const float lightDir = sun.x < W / 2 ? 1.0f : -1.0f;
    const Profile far = s.ridgeProfile(H * 0.7f, H * 0.35f, 3.0f / W, 0.8f);
    s.mountains(far, hx(0x6A3A5A), hx(0x4A2A4A), hx(0xE88A7A), 0.45f, *std::min_element(far.y.begin(), far.y.end()) + H * 0.06f, lightDir);
    const Profile mid = s.ridgeProfile(H * 0.85f, H * 0.25f, 5.0f / W, 0.7f);
    s.mountains(mid, hx(0x3A2238), hx(0x24162A), hx(0xC06A6A), 0.15f, 0, lightDir);
    const float dir = r.chance(0.5f) ? 1.0f : -1.0f;
    // The smaller dragon follows well behind the big one, clear of its wings, higher and hazier.
    const Vec2 big{W * r.range(0.4f, 0.6f), H * r.range(0.28f, 0.4f)};
    // With the big dragon at 0.5 of W and dir 1, the follower is at 0.1. It is drawn first, so the
    // big one covers it if they meet.
    const float behind = std::clamp(big.x - dir * W * 0.4f, W * 0.1f, W * 0.9f);
    dragon(s, {behind, H * r.range(0.1f, 0.15f)}, std::min(W, H) * 0.15f, dir, hx(0x6A3A4A));
    dragon(s, big, std::min(W, H) * 0.5f, dir, hx(0x2A1A2A));
    const float lake = H * 0.86f;
    // The water goes over the ridges' feet. The islet, bank, houses and boat come after the
    // reflection, so they lie on top of the water instead of being covered by it.
    s.canvas().fillRect(0, lake, W, H - lake, hx(0x24162A));
    s.reflect(lake, hx(0x3A2238), 0.35f, 2.0f, 1.8f);
    s.glitter(sun.x, lake + 2, H, hx(0xFFC080), W * 0.05f);
    s.islet({sun.x < W * 0.5f ? W * r.range(0.6f, 0.85f) : W * r.range(0.15f, 0.4f), lake + (H - lake) * 0.45f}, W * 0.16f, hx(0x1A0E1C), hx(0x140A16), hx(0x4A2232), 0.45f);
    const Profile near = s.hillProfile(lake + 2, H * 0.03f, 4.0f / W);
    s.canvas().fillBelow([&](float x) { return near.at(x); }, hx(0x1A0E1C), 1.0f, lake + 3);
    s.forest(near, W / 45, H * 0.04f, H * 0.1f, hx(0x1A0E1C), hx(0x5A2A3A), 1.0f);
    // A lakeside hamlet, its windows lit against the dusk and doubled in the water.
    const int homes = 3 + r.below(3);
    for (int i = 0; i < homes; ++i) {
        // Each house has its own slot across 92% of the width and uses only part of it, so x
        // always stays inside the bank's profile.
        const float x = W * (0.04f + 0.92f * (i + r.range(0.1f, 0.7f)) / homes);
        s.house({x, near.at(x) + 4}, W * r.range(0.04f, 0.06f), H * r.range(0.035f, 0.05f), hx(0x3A2232), hx(0x24142A), true);
        s.glitter(x + W * 0.02f, lake + 6, H, hx(0xFFC070), W * 0.01f);
    }
    for (int i = 0; i < 6; ++i) s.rock({W * r.range(0, 1), H * r.range(0.93f, 1.0f)}, W * r.range(0.02f, 0.05f), hx(0x3A2232));
    s.rowBoat({W * r.range(0.1f, 0.9f), lake + (H - lake) * 0.6f}, W * 0.035f, hx(0x2A1A24));
    // Bulrushes in clumps along the near bank.
    for (int c = 0; c < 6; ++c) {
        const float cx = W * (c + r.range(0.1f, 0.9f)) / 6;
        for (int i = 0; i < 9; ++i) {
            // Stalks are rooted 2 pixels below the bottom edge so that their cut ends never show.
            const float x = cx + r.range(-W * 0.03f, W * 0.03f), y = H + 2, tall = H * r.range(0.05f, 0.12f);
            s.canvas().strokeLine({x, y}, {x + r.range(-4, 4), y - tall}, 1.6f, hx(0x1A0E1C));
            if (r.chance(0.5f)) s.canvas().fillEllipse(x, y - tall * 0.85f, 2.2f, 6.0f, 0, hx(0x3A2018));
        }
    }
    s.brushStrokes(static_cast<int>(W * H / 45), 9.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.25f);
}

}  // namespace Picgen
