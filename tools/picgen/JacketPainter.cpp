/*
 * Paints a square cover picture chosen by a jacket name. The name is hashed into the seed of a
 * random generator, then matched against two tables of drawing functions: a genre word found
 * inside it picks a general design, and an exact title overrides that. The chosen function draws
 * through the shared Scenery, which hands out the canvas, the noise and the generator, and a
 * common pass of brush strokes and finishing follows. Designs paint back to front, so the order of
 * calls decides what hides what. As the canvas is square, W stands for height as well as width.
 */
#include "JacketPainter.h"

#include <algorithm>
#include <cmath>

#include "Scenery.h"

namespace Picgen {

namespace {

void acoustic(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    const float hue = s.rng().range(0.03f, 0.1f);
    // The colour already on the canvas is ignored, so this also serves as the background fill. The
    // sine runs down y and repeats about every 18 pixels; noise bends its phase slowly along x,
    // which gives wavy horizontal grain.
    cv.apply([&](int x, int y, Color) {
        const float grain = std::sin(y * 0.35f + 5 * s.noise().fbm(x * 0.01f, y * 0.05f, 3));
        return Color::hsv(hue, 0.55f, 0.55f + 0.08f * grain + 0.1f * s.noise().fbm(x * 0.02f, y * 0.02f, 2));
    });
    cv.fillCircle(W * 0.5f, W * 0.5f, W * 0.5f, hx(0xFFD890), 0.25f, W * 0.3f);
    const Vec2 c{W * s.rng().range(0.4f, 0.6f), W * 0.62f};
    const float r = W * 0.2f;
    // Both body circles use this one shader, measured from c and not from their own centres, so
    // the varnish runs across their join without a seam. The mix is fully dark from d = 0.91,
    // about 1.46 r from c.
    auto body = Shader([=](float x, float y) {
        const float d = std::hypot(x - c.x, (y - c.y) * 0.9f) / (r * 1.6f);
        return hx(0xF2B050).mix(hx(0x6A2A10), std::clamp(d * d * 1.2f, 0.0f, 1.0f));
    });
    // The neck runs down to c.y and is drawn before the body, which then covers its lower end.
    // Frets six and seven, at 0.386W and 0.442W, fall below the body's top edge at 0.35W and are
    // hidden with it.
    cv.fillRect(c.x - r * 0.12f, W * 0.05f, r * 0.24f, c.y - W * 0.05f, hx(0x3A2214));
    for (int f = 1; f < 8; ++f) cv.fillRect(c.x - r * 0.12f, W * 0.05f + f * r * 0.28f, r * 0.24f, 1.5f, hx(0xD8D0C0));
    cv.fillCircle(c.x, c.y + r * 0.45f, r * 1.05f, body);
    cv.fillCircle(c.x, c.y - r * 0.55f, r * 0.8f, body);
    cv.fillCircle(c.x, c.y, r * 0.32f, hx(0x1A0E08));
    cv.strokePath({{c.x, c.y - r * 0.6f}, {c.x, c.y + r * 1.2f}}, 1.0f, 1.0f, hx(0xF0F0F0), 0.7f);
    cv.fillRect(c.x - r * 0.4f, c.y + r * 0.9f, r * 0.8f, r * 0.12f, hx(0x2A160C));
}

void ambient(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    // One random hue ties the whole picture together, since the gradient, the circles and the
    // reflection are all offsets from it. The offsets can take the value below 0 or above 1 before
    // it reaches Color::hsv.
    const float hue = s.rng().uniform();
    cv.fillVertical({{0, Color::hsv(hue, 0.4f, 0.35f)}, {1, Color::hsv(hue + 0.15f, 0.35f, 0.85f)}});
    for (int i = 0; i < 9; ++i)
        cv.fillCircle(s.rng().range(0, W), s.rng().range(0, W), W * s.rng().range(0.1f, 0.35f), Color::hsv(hue + s.rng().range(-0.15f, 0.25f), 0.4f, 0.95f), 0.3f, W * 0.15f);
    // The pale line marks the height where the reflection starts, so the two uses of 0.7W have to
    // move together.
    cv.fillRect(0, W * 0.7f, W, 1.5f, hx(0xFFFFFF), 0.6f);
    s.reflect(W * 0.7f, Color::hsv(hue, 0.3f, 0.5f), 0.3f, 1.5f);
}

void jazz(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    cv.fillVertical({{0, hx(0x0E2A5A)}, {1, hx(0x06142E)}});
    const Color accents[] = {hx(0xF28A2A), hx(0xF2D03A), hx(0xE8E0D0), hx(0x3AA0D8)};
    // Blocks may start as far as 0.8W across and be 0.4W wide, so some run off the right edge on
    // purpose of the layout. They can also reach down to 0.9W, where the keyboard drawn later
    // covers them from 0.8W.
    for (int i = 0; i < 7; ++i) {
        const float x = r.range(0, W * 0.8f), y = r.range(0, W * 0.8f);
        cv.fillRect(x, y, W * r.range(0.05f, 0.4f), W * r.range(0.03f, 0.1f), accents[r.below(4)], 0.9f);
    }
    // With its centre no lower than 0.6W and a radius of 0.18W, the disc ends at 0.78W, just above
    // the keys.
    cv.fillCircle(W * r.range(0.3f, 0.7f), W * r.range(0.3f, 0.6f), W * 0.18f, accents[r.below(4)], 0.95f);
    for (int k = 0; k < 14; ++k) {
        const float x = k * W / 14;
        cv.fillRect(x + 1, W * 0.8f, W / 14 - 2, W * 0.2f, hx(0xF4F0E8));
        // Counting key 0 as C, remainders 2 and 6 are E and B, which have no black key after them.
        // Over these fourteen keys that skips 2, 6, 9 and 13 and draws ten.
        if (k % 7 != 2 && k % 7 != 6) cv.fillRect(x + W / 14 * 0.65f, W * 0.8f, W / 14 * 0.7f, W * 0.12f, hx(0x101010));
    }
}

void lofi(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    // One draw settles day or night for all the colours below. Night also takes extra draws for
    // the lit windows, so the rain that follows gets different random positions than it would by
    // day.
    const bool night = r.chance(0.6f);
    cv.fillVertical({{0, night ? hx(0x1A1E3A) : hx(0xE8B8A8)}, {1, night ? hx(0x3A2A5A) : hx(0xF4D8C0)}});
    const float wx = W * 0.15f, wy = W * 0.1f, ww = W * 0.7f, wh = W * 0.5f;
    // The shader receives canvas coordinates, so wy is taken off and wh divided out to run the
    // blend from 0 at the top of the pane to 1 at its foot.
    cv.fillRect(wx, wy, ww, wh, Shader([=](float, float y) { return (night ? hx(0x2A3A7A) : hx(0x8AC0E8)).mix(night ? hx(0x6A4A8A) : hx(0xF4E0D0), (y - wy) / wh); }));
    for (int i = 0; i < 12; ++i) {
        // Height is measured up from the foot of the pane: the top of a building is wy + wh - bh,
        // so buildings of different heights share one base line.
        const float bx = wx + r.range(0, ww - 20), bh = r.range(20, 80);
        cv.fillRect(bx, wy + wh - bh, r.range(14, 30), bh, night ? hx(0x141830) : hx(0x8A7A9A));
        // The four windows step down 10 pixels at a time while k % 2 swings them between offsets 3
        // and 9, a zigzag and not a full grid. An unlit window is drawn with opacity 0, which
        // keeps the number of random draws per building the same.
        if (night)
            for (int k = 0; k < 4; ++k) cv.fillRect(bx + 3 + k % 2 * 6, wy + wh - bh + 6 + k * 10, 3, 4, hx(0xFFD890), r.chance(0.6f) ? 1.0f : 0.0f);
    }
    for (int i = 0; i < 70; ++i) {
        const float x = r.range(wx, wx + ww), y = r.range(wy, wy + wh);
        cv.strokeLine({x, y}, {x - 2, y + 8}, 0.8f, hx(0xD8E8FF), 0.5f);
    }
    // The frame and the middle bar come after the skyline and the rain, so they cover the streaks
    // that cross them.
    cv.fillRect(wx - 4, wy - 4, ww + 8, 6, hx(0x4A3A3A));
    cv.fillRect(wx - 4, wy + wh, ww + 8, 6, hx(0x4A3A3A));
    cv.fillRect(wx + ww / 2 - 2, wy, 4, wh, hx(0x4A3A3A));
    cv.fillRect(0, W * 0.72f, W, W * 0.28f, hx(0x6A4A3A));
    // The glow is laid down before the shade and the stem, which therefore stay crisp in front of
    // it. The stem ends at 0.72W, the top edge of the table.
    cv.fillCircle(W * 0.8f, W * 0.68f, W * 0.25f, hx(0xFFD080), 0.3f, W * 0.2f);
    cv.fillPolygon({{W * 0.72f, W * 0.55f}, {W * 0.88f, W * 0.55f}, {W * 0.84f, W * 0.45f}, {W * 0.76f, W * 0.45f}}, hx(0xF2C060));
    cv.strokeLine({W * 0.8f, W * 0.55f}, {W * 0.8f, W * 0.72f}, 3, hx(0x2A2A2A));
    cv.fillEllipse(W * 0.35f, W * 0.8f, W * 0.14f, W * 0.03f, 0, hx(0x2A2A30));
    cv.fillRect(W * 0.25f, W * 0.7f, W * 0.2f, W * 0.06f, hx(0xE8E0D0));
    cv.fillEllipse(W * 0.6f, W * 0.72f, W * 0.05f, W * 0.02f, 0, hx(0xF4F0E8));
    cv.fillRect(W * 0.55f, W * 0.64f, W * 0.1f, W * 0.08f, hx(0xF4F0E8));
}

void latin(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    const Color rays[] = {hx(0xF2C230), hx(0xE8502A), hx(0xD8286A), hx(0x2AA0A0), hx(0xF28A2A)};
    // The count must not leave a remainder of 1 when divided by the five colours, or the last
    // wedge would match the first where the circle closes. With 24, wedge 23 takes colour 3 and
    // sits beside colour 0.
    const int n = 24;
    const Vec2 c{W * 0.5f, W * r.range(0.55f, 0.75f)};
    // The wedges reach 1.5W from c, while the farthest corner is about 0.9W away. They cover the
    // whole square, which is why no background is filled first.
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        cv.fillPolygon({c, {c.x + std::cos(a0) * W * 1.5f, c.y + std::sin(a0) * W * 1.5f}, {c.x + std::cos(a1) * W * 1.5f, c.y + std::sin(a1) * W * 1.5f}}, rays[i % 5]);
    }
    cv.fillCircle(c.x, c.y, W * 0.16f, hx(0xFFF0C0));
    for (int row = 0; row < 2; ++row)
        for (float x = 0; x < W; x += W / 8) {
            const float y = row * W * 0.12f;
            // The colour index is the flag's column plus its row, so the second string is shifted
            // by one colour and no flag hangs below its twin. The shift in the last two channels
            // sets the flags apart from the rays behind.
            cv.fillPolygon({{x, y}, {x + W / 8, y}, {x + W / 16, y + W * 0.1f}}, rays[(static_cast<int>(x / (W / 8)) + row) % 5].shifted(0, -0.2f, 0.2f), 0.95f);
        }
    for (int i = 0; i < 6; ++i) {
        const Vec2 f{r.range(0, W), r.range(W * 0.3f, W)};
        // A step of 1.05 radians is close to a sixth of a turn. The same angle places the petal
        // and tilts it, so its long axis points outward, and the yellow centre drawn afterwards
        // hides the inner ends.
        for (int p = 0; p < 6; ++p) cv.fillEllipse(f.x + std::cos(p * 1.05f) * 9, f.y + std::sin(p * 1.05f) * 9, 9, 5, p * 1.05f, hx(0xFFFFFF), 0.9f);
        cv.fillCircle(f.x, f.y, 5, hx(0xF2C230));
    }
}

void cinematic(Scenery& s) {
    const float W = s.w();
    Rng& r = s.rng();
    const float hue = r.range(0.55f, 0.7f);
    // Taking 0.5 from the hue gives the opposite colour: a blue of 0.6 at the top meets an orange
    // of 0.1 at the horizon.
    s.sky({{0, Color::hsv(hue, 0.6f, 0.15f)}, {0.6f, Color::hsv(hue - 0.5f, 0.6f, 0.8f)}}, {W * 0.5f, W * 0.62f}, hx(0xFFD8A0), W * 0.4f, 1.0f);
    s.stars(80, W * 0.4f, 0.8f);
    const Profile p = s.ridgeProfile(W * 0.7f, W * 0.2f, 4.0f / W, 0.7f);
    s.canvas().fillBelow([&](float x) { return p.at(x); }, Color::hsv(hue, 0.5f, 0.1f));
    // The beam widens from 0.04W at the glow's centre to 0.6W at the top edge, and low opacity
    // lets the sky show through.
    s.canvas().fillPolygon({{W * 0.48f, W * 0.62f}, {W * 0.52f, W * 0.62f}, {W * 0.8f, 0}, {W * 0.2f, 0}}, hx(0xFFF0D0), 0.15f);
    // The black bars go on last so they cut off the beam and the ridge cleanly, leaving a picture
    // 0.8W high.
    s.canvas().fillRect(0, 0, W, W * 0.1f, hx(0x000000));
    s.canvas().fillRect(0, W * 0.9f, W, W * 0.1f, hx(0x000000));
}

void tropical(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    cv.fillVertical({{0, hx(0x2AB0B0)}, {1, hx(0xF4E0A0)}});
    cv.fillCircle(W * r.range(0.3f, 0.7f), W * 0.4f, W * 0.18f, hx(0xF8806A), 0.95f);
    for (int i = 0; i < 9; ++i) {
        const float a = r.range(0, 2 * kPi);
        // Stems start on a circle of 0.7W around the centre. That lies outside the canvas along
        // the axes and just inside the corners, which are 0.707W away, so leaves seem to grow in
        // from beyond the frame.
        const Vec2 base{W * 0.5f + std::cos(a) * W * 0.7f, W * 0.5f + std::sin(a) * W * 0.7f};
        // The two coordinates draw separate radii, so the tip is usually off the straight line to
        // the centre. Length and angle are therefore measured from the finished points and not
        // taken from a.
        const Vec2 tip{W * 0.5f + std::cos(a) * W * r.range(0.1f, 0.35f), W * 0.5f + std::sin(a) * W * r.range(0.1f, 0.35f)};
        const Color leaf = hx(0x1E6A3A).mix(hx(0x4AAA4A), r.uniform());
        const float len = std::hypot(tip.x - base.x, tip.y - base.y);
        const float ang = std::atan2(tip.y - base.y, tip.x - base.x);
        for (int k = 0; k < 12; ++k) {
            // Dividing by 13 keeps t between 1/13 and 12/13, away from the ends where the sine
            // would make leaflets of no length. They are longest near the middle of the stem, at
            // about 0.28 of its length.
            const float t = (k + 1) / 13.0f;
            const Vec2 p{base.x + (tip.x - base.x) * t, base.y + (tip.y - base.y) * t};
            const float l = len * 0.28f * std::sin(t * kPi);
            cv.strokePath({p, {p.x + std::cos(ang + 1.2f) * l, p.y + std::sin(ang + 1.2f) * l}}, 6, 2, leaf);
            cv.strokePath({p, {p.x + std::cos(ang - 1.2f) * l, p.y + std::sin(ang - 1.2f) * l}}, 6, 2, leaf * 0.85f);
        }
        // The stem is stroked after its leaflets so it covers their roots.
        cv.strokeLine(base, tip, 2.5f, leaf * 0.6f);
    }
}

void chiptune(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    const int n = 16;
    const float px = W / n;
    const Color pal[] = {hx(0x1A1C2C), hx(0x5D275D), hx(0xB13E53), hx(0xEF7D57), hx(0xFFCD75), hx(0xA7F070), hx(0x38B764), hx(0x257179), hx(0x29366F), hx(0x3B5DC9), hx(0x41A6F6), hx(0x73EFF7)};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Rows 0 to 3 take colour 8, rows 4 to 9 colour 9, rows 10 and 11 colour 6, and the
            // rest colour 7.
            int k = y < 10 ? 8 + (y < 4 ? 0 : 1) : (y < 12 ? 6 : 7);
            if (y < 10 && r.chance(0.04f)) k = 4;
            // The cast truncates toward zero, so apart from an exact peak of the sine the hill top
            // is row 8, 9 or 10. The random phase is drawn anew per cell, which roughens the
            // outline.
            const int hill = 9 + static_cast<int>(2 * std::sin(x * 0.7f + r.range(0, 0.3f)));
            // Rows 10 and 11 already have this colour, so the test matters for the rows above
            // them, where it also paints over a star.
            if (y >= hill && y < 12) k = 6;
            // The extra half pixel overlaps the next cell, so no thin gap shows when W / 16 is not
            // a whole number.
            cv.fillRect(x * px, y * px, px + 0.5f, px + 0.5f, pal[k]);
        }
    const int shape[7][7] = {{0, 1, 1, 0, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 0}, {0, 0, 1, 1, 1, 0, 0}, {0, 0, 0, 1, 0, 0, 0}};
    // These ranges keep the 7 by 7 shape in columns 1 to 14 and rows 1 to 9: at the largest, 8 + 6
    // = 14 across and 3 + 6 = 9 down, one row above the ground at row 10.
    const int ox = 1 + r.below(8), oy = 1 + r.below(3);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (shape[y][x]) cv.fillRect((ox + x) * px, (oy + y) * px, px, px, pal[2 + (x + y) % 2]);
    // Darkening one pixel row in three imitates the scan lines of an old screen. It runs last so
    // that the lines cross the heart as well.
    for (int y = 0; y < static_cast<int>(W); y += 3) cv.fillRect(0, static_cast<float>(y), W, 1, hx(0x000000), 0.18f);
}

void funk(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    const Color bands[] = {hx(0x5A2A1A), hx(0xC8501A), hx(0xF28A2A), hx(0xF2C24A), hx(0xF4E0B0)};
    const float cy = W * s.rng().range(0.7f, 1.1f);
    // Distance from a centre near or below the bottom edge is cut into rings 0.09W wide, and the
    // remainder repeats the five colours. At d = 0.5W the quotient is 5, so the cycle is back at
    // band 0. Stretching y by 1.2 flattens the rings.
    cv.apply([&](int x, int y, Color) {
        const float d = std::hypot(x - W * 0.5f, (y - cy) * 1.2f);
        const int k = static_cast<int>(d / (W * 0.09f)) % 5;
        return bands[k] * (0.95f + 0.05f * s.noise().at(x * 0.2f, y * 0.2f));
    });
    for (int i = 0; i < 3; ++i) cv.fillCircle(W * (0.2f + 0.3f * i), W * 0.2f, W * 0.06f, hx(0xF4E0B0));
}

void folk(Scenery& s) {
    const float W = s.w();
    s.sky({{0, hx(0x8AB8D8)}, {0.6f, hx(0xE8E8D0)}}, {W * 0.3f, W * 0.3f}, hx(0xFFF0C0), W * 0.4f, 0.5f);
    s.cloudBand(W * 0.05f, W * 0.3f, 2, hx(0xFFFFFF), hx(0xB8C8D8));
    // The layers go from far to near at 0.55W, 0.70W and 0.85W, and each mix is darker than the
    // one before. Reversing the loop would let the far hill cover the near ones.
    for (int layer = 0; layer < 3; ++layer) {
        const Profile p = s.hillProfile(W * (0.55f + 0.15f * layer), W * 0.1f, 3.0f / W);
        s.ground(p, hx(0x7AAA5A).mix(hx(0x2A5A2A), layer * 0.4f), hx(0x3A6A2A), 0.3f);
    }
    std::vector<Vec2> knot;
    for (int i = 0; i <= 120; ++i) {
        const float a = 2 * kPi * i / 120;
        // cos(3a) swells the radius three times in one turn, between 0.08W and 0.16W, which gives
        // three lobes. The loop includes i = 120, a repeat of the starting point, so the stroke
        // closes.
        const float rr = W * (0.12f + 0.04f * std::cos(3 * a));
        knot.push_back({W * 0.5f + std::cos(a) * rr, W * 0.38f + std::sin(a) * rr});
    }
    // Two strokes along one path make an outlined band: the 3 pixel green line leaves about 2
    // pixels of cream on either side.
    s.canvas().strokePath(knot, 7, 7, hx(0xF4E8C8), 0.9f);
    s.canvas().strokePath(knot, 3, 3, hx(0x3A6A2A), 0.9f);
}

void synthwave(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    const float hz = W * 0.6f;
    cv.fillVertical({{0, hx(0x12062A)}, {0.6f, hx(0x8A1A6A)}, {1, hx(0x12062A)}});
    s.stars(60, hz * 0.7f, 0.8f);
    const Vec2 sun{W * 0.5f, hz - W * 0.12f};
    cv.fillCircle(sun.x, sun.y, W * 0.22f, Shader([=](float, float y) {
        // Gaps start below the sun's centre and repeat every 0.04W. They thicken on the way down,
        // from 0.012W at the centre to about 0.026W at the horizon, and take the sky's middle
        // colour so the sun looks sliced.
        const bool gap = y > sun.y && std::fmod(y - sun.y, W * 0.04f) < W * 0.012f * (1 + (y - sun.y) / (W * 0.1f));
        return gap ? hx(0x8A1A6A) : hx(0xF8E04A).mix(hx(0xF83A8A), std::clamp((y - sun.y + W * 0.22f) / (W * 0.44f), 0.0f, 1.0f));
    }));
    // The sun's lower edge is at 0.7W, a tenth of W below the horizon, so the floor has to be
    // filled after it to make it set.
    cv.fillRect(0, hz, W, W - hz, hx(0x12062A));
    // Spacing grows from 0.02W at the horizon to 0.18W at the bottom. Extended upward, the lines
    // would all meet at 0.55W, which gives the floor its perspective.
    for (int i = -10; i <= 10; ++i) cv.strokeLine({W * 0.5f + i * W * 0.02f, hz}, {W * 0.5f + i * W * 0.18f, W}, 1.5f, hx(0x3AE8F8), 0.8f);
    for (int k = 1; k < 10; ++k) {
        // The power crowds the cross lines toward the horizon: k = 1 lies at 1.6% of the floor's
        // depth, k = 5 at 29% and k = 9 at 83%. Starting from 1 avoids a line on the horizon
        // itself.
        const float y = hz + (W - hz) * std::pow(k / 10.0f, 1.8f);
        cv.strokeLine({0, y}, {W, y}, 1.5f, hx(0xF83AD8), 0.8f);
    }
}

void ragtime(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    cv.apply([&](int x, int y, Color) { return hx(0xE8D4A8).mix(hx(0xB8946A), std::clamp(0.5f + s.noise().fbm(x * 0.02f, y * 0.02f, 3), 0.0f, 1.0f)); });
    const Vec2 c{W * 0.5f, W * 0.75f};
    for (int i = 0; i < 9; ++i) {
        // Angles from pi to 2 pi give negative sines, and y grows downward, so the fan opens above
        // c. Nine wedges alternate, with a light one at both ends.
        const float a0 = kPi + kPi * i / 9, a1 = kPi + kPi * (i + 1) / 9;
        cv.fillPolygon({c, {c.x + std::cos(a0) * W * 0.45f, c.y + std::sin(a0) * W * 0.45f}, {c.x + std::cos(a1) * W * 0.45f, c.y + std::sin(a1) * W * 0.45f}},
                       i % 2 ? hx(0x4A2A1A) : hx(0xC8A060), 0.9f);
    }
    cv.fillCircle(c.x, c.y, W * 0.1f, hx(0x2A1A10));
    // The keys start at 0.78W and are drawn after the fan and its hub, hiding the part of the hub
    // that reaches down to 0.85W. The remainder test skips the same places as in the jazz
    // keyboard.
    for (int k = 0; k < 12; ++k) {
        const float x = k * W / 12;
        cv.fillRect(x + 1, W * 0.78f, W / 12 - 2, W * 0.22f, hx(0xF4ECD8));
        if (k % 7 != 2 && k % 7 != 6) cv.fillRect(x + W / 12 * 0.65f, W * 0.78f, W / 12 * 0.7f, W * 0.13f, hx(0x1A1008));
    }
    // The first corner is repeated at the end so that the border closes.
    cv.strokePath({{W * 0.05f, W * 0.05f}, {W * 0.95f, W * 0.05f}, {W * 0.95f, W * 0.95f}, {W * 0.05f, W * 0.95f}, {W * 0.05f, W * 0.05f}}, 3, 3, hx(0x4A2A1A));
}

// Covers drawn for one title each: the picture shows what the track is called.

void morningPorch(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    s.sky({{0, hx(0x8AB8E0)}, {0.55f, hx(0xF8D8A8)}}, {W * 0.75f, W * 0.45f}, hx(0xFFE8B0), W * 0.5f, 0.9f);
    s.sun({W * 0.75f, W * 0.42f}, W * 0.07f, hx(0xFFF6D8), hx(0xFFD890));
    // Porch boards, two posts and a rail; a guitar leans against the rail in the morning sun.
    cv.fillRect(0, W * 0.72f, W, W * 0.28f, Shader([=](float, float y) { return hx(0x9A6A40) * (std::fmod(y, W * 0.05f) < 2 ? 0.7f : 1.0f); }));
    // Posts, rail and balusters meet the floor at 0.72W: the balusters hang from the rail's
    // underside at 0.55W and are 0.17W tall. Changing one of these heights means changing the
    // others.
    for (float x : {W * 0.06f, W * 0.9f}) cv.fillRect(x, 0, W * 0.05f, W * 0.72f, hx(0xE8DCC8));
    cv.fillRect(0, W * 0.52f, W, W * 0.03f, hx(0xE8DCC8));
    for (float x = W * 0.12f; x < W * 0.9f; x += W * 0.06f) cv.fillRect(x, W * 0.55f, W * 0.015f, W * 0.17f, hx(0xE8DCC8));
    const Vec2 c{W * 0.4f, W * 0.66f};
    const float r = W * 0.11f;
    auto body = Shader([=](float x, float y) { return hx(0xF2B050).mix(hx(0x7A3A18), std::clamp(std::hypot(x - c.x, y - c.y) / (r * 1.8f), 0.0f, 1.0f)); });
    // The neck goes down first, so the body covers its lower end. The upper body circle and the
    // sound hole are moved to the right to follow its lean.
    cv.strokeLine({c.x, c.y}, {c.x + W * 0.12f, c.y - W * 0.42f}, r * 0.22f, hx(0x3A2214));
    cv.fillCircle(c.x, c.y + r * 0.3f, r, body);
    cv.fillCircle(c.x + r * 0.25f, c.y - r * 0.7f, r * 0.75f, body);
    cv.fillCircle(c.x + r * 0.12f, c.y - r * 0.15f, r * 0.28f, hx(0x1A0E08));
    cv.fillRect(W * 0.62f, W * 0.6f, W * 0.08f, W * 0.12f, hx(0xF4F0E8));
    cv.fillEllipse(W * 0.66f, W * 0.6f, W * 0.04f, W * 0.012f, 0, hx(0x6A3A1A));
}

void galleryStroll(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    // Two stops share the position 0.7, so the wall colour jumps to the floor colour there without
    // blending.
    cv.fillVertical({{0, hx(0xE8DCC8)}, {0.7f, hx(0xD8C8B0)}, {0.7f, hx(0x8A5A3A)}, {1, hx(0x6A4028)}});
    // Three framed pictures on the gallery wall and a walker in a hat passing them.
    const Color art[] = {hx(0x2A5A9A), hx(0xE8702A), hx(0x3A8A5A), hx(0xC83A4A)};
    for (int k = 0; k < 3; ++k) {
        // The pictures start at 0.08W, 0.39W and 0.70W. With a width of 0.22W the last ends at
        // 0.92W, so the side margins match.
        const float x = W * (0.08f + 0.31f * k), y = W * r.range(0.16f, 0.24f), w = W * 0.22f, h = W * r.range(0.2f, 0.28f);
        cv.fillRect(x - 5, y - 5, w + 10, h + 10, hx(0xC8A048));
        cv.fillRect(x, y, w, h, art[k]);
        // The disc stays inside its picture: at the smallest height, 0.2W, its centre is at least
        // 0.06W from the edge and its radius is about 0.048W. The offsets 1 and 2 modulo 4 give
        // the picture three different colours.
        cv.fillCircle(x + w * r.range(0.3f, 0.7f), y + h * r.range(0.3f, 0.7f), w * 0.22f, art[(k + 1) % 4]);
        cv.fillRect(x + w * 0.1f, y + h * 0.7f, w * 0.8f, h * 0.12f, art[(k + 2) % 4]);
    }
    // The walker is built upward from the feet at fy, with x offsets from fx, so changing these
    // two values moves the whole figure.
    const float fx = W * 0.62f, fy = W * 0.9f;
    cv.fillPolygon({{fx - W * 0.04f, fy - W * 0.3f}, {fx + W * 0.04f, fy - W * 0.3f}, {fx + W * 0.05f, fy - W * 0.1f}, {fx - W * 0.05f, fy - W * 0.1f}}, hx(0x22304A));
    cv.strokeLine({fx - W * 0.02f, fy - W * 0.1f}, {fx - W * 0.06f, fy}, W * 0.025f, hx(0x22304A));
    cv.strokeLine({fx + W * 0.02f, fy - W * 0.1f}, {fx + W * 0.05f, fy}, W * 0.025f, hx(0x22304A));
    cv.fillCircle(fx, fy - W * 0.34f, W * 0.035f, hx(0x22304A));
    cv.fillEllipse(fx, fy - W * 0.37f, W * 0.06f, W * 0.012f, 0, hx(0x22304A));
    for (int k = 0; k < 16; ++k) cv.fillRect(k * W / 16, W * 0.7f, 1.5f, W * 0.3f, hx(0x4A2A18), 0.6f);
}

void paperLanterns(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    cv.fillVertical({{0, hx(0x120E2A)}, {1, hx(0x3A1E3A)}});
    s.stars(50, W * 0.5f, 0.6f);
    // A string sags across the night and paper lanterns glow along it.
    for (int row = 0; row < 2; ++row) {
        const float y0 = W * (0.2f + 0.35f * row);
        std::vector<Vec2> line;
        for (int i = 0; i <= 30; ++i) {
            const float t = i / 30.0f;
            line.push_back({W * t, y0 + W * 0.12f * std::sin(kPi * t)});
        }
        cv.strokePath(line, 1.5f, 1.5f, hx(0x1A1420));
        for (int k = 1; k < 6; ++k) {
            // The line has 31 points, so k * 5 picks indices 5 to 25, and the lanterns hang
            // exactly on the string, a sixth of its width apart. Changing the number of segments
            // would need a new step here.
            const Vec2 p = line[static_cast<size_t>(k * 5)];
            const float lr = W * r.range(0.045f, 0.065f);
            const Color glow = k % 2 ? hx(0xF2703A) : hx(0xF8C050);
            // The halo is drawn before the paper body. The body's centre is 1.3 lr below the
            // string and its half height 1.25 lr, so its top comes just under the string, where
            // the small cap then covers it.
            cv.fillCircle(p.x, p.y + lr * 1.3f, lr * 2.6f, glow, 0.25f, lr * 2.0f);
            // The mix with the pale colour falls from a half on the lantern's middle line to
            // nothing at its sides, which makes flat paper look round and lit from within.
            cv.fillEllipse(p.x, p.y + lr * 1.3f, lr, lr * 1.25f, 0, Shader([=](float x, float) { return glow.mix(hx(0xFFF2C8), 0.5f - 0.5f * std::fabs(x - p.x) / lr); }));
            for (int b = -1; b <= 1; ++b) cv.strokeLine({p.x + b * lr * 0.5f, p.y + lr * 0.15f}, {p.x + b * lr * 0.5f, p.y + lr * 2.4f}, 1.0f, glow * 0.6f, 0.6f);
            cv.fillRect(p.x - lr * 0.4f, p.y, lr * 0.8f, lr * 0.2f, hx(0x2A1A1A));
        }
    }
    cv.fillRect(0, W * 0.88f, W, W * 0.12f, hx(0x1A1018));
}

void blueHour(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    cv.fillVertical({{0, hx(0x0E1A4A)}, {0.6f, hx(0x2A4A9A)}, {0.75f, hx(0x6A7AC0)}});
    cv.fillCircle(W * 0.78f, W * 0.2f, W * 0.05f, hx(0xF4F0E0));
    // The city goes blue and its windows come on; a saxophone gleams in the foreground.
    for (float x = 0; x < W; x += W * r.range(0.06f, 0.1f)) {
        // Width is drawn separately from the step to the next building, so neighbours may overlap
        // or stand apart. The body's height adds 0.25W to h, which takes it down to the bottom
        // edge of the canvas.
        const float h = W * r.range(0.15f, 0.4f), w = W * r.range(0.06f, 0.1f);
        cv.fillRect(x, W * 0.75f - h, w, h + W * 0.25f, hx(0x0A1230));
        for (float wy = W * 0.75f - h + 5; wy < W * 0.72f; wy += 8)
            for (float wx = x + 3; wx < x + w - 4; wx += 6)
                if (r.chance(0.35f)) cv.fillRect(wx, wy, 3, 4, hx(0xFFD890));
    }
    std::vector<Vec2> sax;
    for (int i = 0; i <= 20; ++i) {
        const float t = i / 20.0f;
        // The tube swings out to 0.34W about seven tenths of the way down and then turns back a
        // little, to 0.32W at the lower end, where the bell is attached.
        sax.push_back({W * (0.22f + 0.12f * std::sin(t * 2.2f)), W * (0.3f + 0.5f * t)});
    }
    cv.strokePath(sax, W * 0.03f, W * 0.06f, hx(0xE8B040));
    cv.fillEllipse(sax.back().x + W * 0.04f, sax.back().y - W * 0.02f, W * 0.07f, W * 0.05f, 0.6f, hx(0xF2C860));
    // Indices 2, 5, 8, 11, 14 and 17 all lie within the 21 points, so the keys follow the curve of
    // the tube.
    for (int k = 2; k < 18; k += 3) cv.fillCircle(sax[k].x + W * 0.025f, sax[k].y, W * 0.01f, hx(0xFFF0C0));
}

void campfireWaltz(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    cv.fillVertical({{0, hx(0x06081C)}, {1, hx(0x1E1430)}});
    s.stars(140, W * 0.7f, 0.9f);
    const Profile hills = s.hillProfile(W * 0.72f, W * 0.05f, 3.0f / W);
    cv.fillBelow([&](float x) { return hills.at(x); }, hx(0x0E0C14));
    const Vec2 f{W * 0.5f, W * 0.82f};
    // The firelight goes over the dark hills but under the logs and flames, so it warms the ground
    // without dulling the fire.
    cv.fillCircle(f.x, f.y - W * 0.08f, W * 0.35f, hx(0xF28A2A), 0.25f, W * 0.3f);
    cv.strokeLine({f.x - W * 0.12f, f.y + W * 0.03f}, {f.x + W * 0.12f, f.y - W * 0.01f}, W * 0.03f, hx(0x5A3018));
    cv.strokeLine({f.x - W * 0.12f, f.y - W * 0.01f}, {f.x + W * 0.12f, f.y + W * 0.03f}, W * 0.03f, hx(0x4A2814));
    for (int k = 0; k < 3; ++k) {
        // The three flames share a base and shrink from 0.22W to 0.17W to 0.12W in height. The
        // largest comes first, which leaves the brightest and smallest one in front.
        const float h = W * (0.22f - 0.05f * k), w = W * (0.09f - 0.02f * k);
        cv.fillPolygon({{f.x - w, f.y}, {f.x + w * 0.2f, f.y - h}, {f.x + w, f.y}}, k == 0 ? hx(0xE8501A) : k == 1 ? hx(0xF2A030) : hx(0xFFE890));
    }
    // Sparks rise in three-beat loops, as a waltz turns.
    for (int i = 0; i < 24; ++i) {
        const float t = i / 24.0f;
        // The sine makes three full swings over the 24 sparks, eight to a swing. The swing widens
        // with t while the opacity drops from 0.9 to about 0.33, so the column spreads and fades
        // as it climbs.
        cv.fillCircle(f.x + std::sin(t * 3 * 2 * kPi) * W * 0.08f * t + r.range(-3.0f, 3.0f), f.y - W * (0.25f + 0.45f * t), 1.8f, hx(0xFFC860), 0.9f - 0.6f * t);
    }
}

void northernSky(Scenery& s) {
    const float W = s.w();
    s.canvas().fillVertical({{0, hx(0x030818)}, {1, hx(0x0E2A3A)}});
    s.stars(160, W * 0.8f, 0.9f);
    s.aurora(W * 0.55f, W * 0.45f, hx(0x3AF0A0), hx(0x9A5AE0));
    s.aurora(W * 0.3f, W * 0.2f, hx(0x8AF8B0), hx(0x4A8AF0));
    // The ridge is filled after the stars and both auroras, so it stands as a dark edge in front
    // of them.
    const Profile hills = s.ridgeProfile(W * 0.82f, W * 0.12f, 3.0f / W, 0.6f);
    s.canvas().fillBelow([&](float x) { return hills.at(x); }, hx(0x06101A));
}

void littleTango(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    cv.fillVertical({{0, hx(0x1A0A10)}, {1, hx(0x3A0E18)}});
    cv.fillCircle(W * 0.5f, W * 0.45f, W * 0.38f, hx(0xC8283A), 0.35f, W * 0.2f);
    // Two dancers in one line, her leg hooked round his, a red rose at the front.
    const Color ink = hx(0x0A0406);
    cv.fillCircle(W * 0.42f, W * 0.22f, W * 0.05f, ink);
    cv.fillCircle(W * 0.57f, W * 0.25f, W * 0.045f, ink);
    cv.fillPolygon({{W * 0.36f, W * 0.28f}, {W * 0.48f, W * 0.28f}, {W * 0.46f, W * 0.58f}, {W * 0.38f, W * 0.58f}}, ink);
    cv.fillPolygon({{W * 0.52f, W * 0.3f}, {W * 0.62f, W * 0.3f}, {W * 0.7f, W * 0.62f}, {W * 0.5f, W * 0.62f}}, hx(0x8A1020));
    cv.strokeLine({W * 0.4f, W * 0.58f}, {W * 0.36f, W * 0.9f}, W * 0.035f, ink);
    cv.strokeLine({W * 0.45f, W * 0.58f}, {W * 0.5f, W * 0.9f}, W * 0.035f, ink);
    // Her bent leg is stroked after both of his, so it passes in front of them and reads as hooked
    // round.
    cv.strokePath({{W * 0.6f, W * 0.6f}, {W * 0.5f, W * 0.7f}, {W * 0.44f, W * 0.66f}}, W * 0.03f, W * 0.02f, hx(0x8A1020));
    cv.strokeLine({W * 0.62f, W * 0.6f}, {W * 0.66f, W * 0.9f}, W * 0.03f, hx(0x8A1020));
    cv.strokeLine({W * 0.47f, W * 0.32f}, {W * 0.55f, W * 0.33f}, W * 0.025f, ink);
    // Seven steps of 0.9 radians come to about one full turn. The petals are as large as the ring
    // they sit on, so they overlap in the middle and leave no hole.
    for (int p = 0; p < 7; ++p) cv.fillCircle(W * 0.22f + std::cos(p * 0.9f) * W * 0.03f, W * 0.8f + std::sin(p * 0.9f) * W * 0.03f, W * 0.03f, hx(0xD8283A));
    cv.strokeLine({W * 0.22f, W * 0.83f}, {W * 0.28f, W * 0.97f}, 2.5f, hx(0x2A6A2A));
}

void islandHop(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    Rng& r = s.rng();
    cv.fillVertical({{0, hx(0x7AD0F0)}, {0.45f, hx(0xD8F4FA)}, {0.45f, hx(0x2AB8C8)}, {1, hx(0x0E7A9A)}});
    // Islands in a chain; the dotted course of a little seaplane hops from one to the next.
    std::vector<Vec2> isles;
    // The alternating term sets the islands at 0.55W, 0.70W, 0.65W and 0.80W, a zigzag that still
    // drifts down the picture. The order of this list is also the order of the hops.
    for (int k = 0; k < 4; ++k) isles.push_back({W * (0.15f + 0.24f * k), W * (0.55f + 0.1f * (k % 2) + 0.05f * k)});
    for (const Vec2& p : isles) {
        // All parts of an island scale with this one width, and they stack from shallow water to
        // sand, greenery and palm.
        const float w = W * r.range(0.08f, 0.12f);
        cv.fillEllipse(p.x, p.y, w * 1.3f, w * 0.3f, 0, hx(0x9AE8E0));
        cv.fillEllipse(p.x, p.y - w * 0.1f, w, w * 0.35f, 0, hx(0xF4E0A8));
        cv.fillEllipse(p.x, p.y - w * 0.25f, w * 0.7f, w * 0.35f, 0, hx(0x3A9A4A));
        cv.strokeLine({p.x, p.y - w * 0.3f}, {p.x + w * 0.2f, p.y - w * 1.0f}, 2.5f, hx(0x6A4A2A));
        for (int f = 0; f < 5; ++f) cv.strokeLine({p.x + w * 0.2f, p.y - w * 1.0f}, {p.x + w * 0.2f + std::cos(f * 1.25f) * w * 0.45f, p.y - w * 1.0f + std::sin(f * 1.25f) * w * 0.25f}, 2.5f, hx(0x2A7A3A));
    }
    // Writing the test as k + 1 < size avoids subtracting from an unsigned size, which would wrap
    // round if the list were empty. Four islands give three hops.
    for (size_t k = 0; k + 1 < isles.size(); ++k)
        for (int i = 1; i < 10; ++i) {
            const float t = i / 10.0f;
            const Vec2 a = isles[k], b = isles[k + 1];
            // The sine lifts the straight course by 0.25W at its middle. On the first hop, t = 0.5
            // gives x = 0.27W and y = 0.625W - 0.25W = 0.375W. Leaving out t = 0 and t = 1 keeps
            // dots off the islands' centres.
            cv.fillCircle(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t - W * 0.25f * std::sin(kPi * t), 1.8f, hx(0xFFFFFF), 0.9f);
        }
    const Vec2 plane{W * 0.8f, W * 0.2f};
    cv.fillEllipse(plane.x, plane.y, W * 0.07f, W * 0.018f, -0.2f, hx(0xE8402A));
    cv.fillRect(plane.x - W * 0.02f, plane.y - W * 0.045f, W * 0.025f, W * 0.09f, hx(0xF4F0E8));
}

void longRoad(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    s.sky({{0, hx(0x2A2A5A)}, {0.5f, hx(0xE87A5A)}, {0.6f, hx(0xFFC87A)}}, {W * 0.5f, W * 0.6f}, hx(0xFFB060), W * 0.5f, 0.9f);
    cv.fillRect(0, W * 0.6f, W, W * 0.4f, hx(0x5A4A3A));
    // One road runs straight to the sunset, its centre line shortening into the distance.
    cv.fillPolygon({{W * 0.48f, W * 0.6f}, {W * 0.52f, W * 0.6f}, {W * 0.85f, W}, {W * 0.15f, W}}, hx(0x2A2A30));
    for (int k = 0; k < 8; ++k) {
        // A dash fills the first half of its step and the gap takes the rest. The power stretches
        // both toward the viewer: the first dash covers under 1% of the road's depth, the last
        // runs from 79% to 89%.
        const float t0 = std::pow(k / 8.0f, 1.8f), t1 = std::pow((k + 0.5f) / 8.0f, 1.8f);
        const float y0 = W * (0.6f + 0.4f * t0), y1 = W * (0.6f + 0.4f * t1);
        cv.fillPolygon({{W * 0.5f - 1 - 3 * t0, y0}, {W * 0.5f + 1 + 3 * t0, y0}, {W * 0.5f + 1 + 3 * t1, y1}, {W * 0.5f - 1 - 3 * t1, y1}}, hx(0xF4E0A0));
    }
    for (int k = 0; k < 6; ++k) {
        // One t drives place, height and thickness, so the posts grow as they come nearer. They
        // start at 0.44W, left of the road's far edge at 0.48W, and move left faster than that
        // edge does.
        const float t = std::pow(k / 6.0f, 1.5f), x = W * (0.44f - 0.4f * t), y = W * (0.6f + 0.4f * t);
        cv.strokeLine({x, y}, {x, y - W * (0.02f + 0.2f * t)}, 1.5f + 2 * t, hx(0x2A2018));
    }
    s.sun({W * 0.5f, W * 0.58f}, W * 0.06f, hx(0xFFF0C0), hx(0xFF9A50));
}

void midnightTape(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    cv.fillVertical({{0, hx(0x0E1030)}, {1, hx(0x2A1A4A)}});
    s.stars(80, W, 0.7f);
    cv.fillCircle(W * 0.8f, W * 0.18f, W * 0.07f, hx(0xF4ECD0));
    // A second disc in the colour of the upper sky, set slightly up and to the right, cuts the
    // full moon down to a crescent.
    cv.fillCircle(W * 0.83f, W * 0.16f, W * 0.06f, hx(0x0E1030));
    // A cassette tape lies under the moon, its reels and label catching the night light.
    const float x = W * 0.12f, y = W * 0.38f, w = W * 0.76f, h = W * 0.46f;
    // Everything on the cassette is placed from x, y, w and h, so it moves and scales as one. The
    // label goes on before its stripe and window, and the window before the reels.
    cv.fillRect(x, y, w, h, hx(0x2A2A3A));
    cv.fillRect(x + w * 0.06f, y + h * 0.08f, w * 0.88f, h * 0.5f, hx(0xE8D8B0));
    cv.fillRect(x + w * 0.06f, y + h * 0.1f, w * 0.88f, h * 0.08f, hx(0xE86F51));
    cv.fillRect(x + w * 0.25f, y + h * 0.28f, w * 0.5f, h * 0.22f, hx(0x1A1A24));
    for (float cx : {x + w * 0.36f, x + w * 0.64f}) {
        cv.fillCircle(cx, y + h * 0.39f, h * 0.08f, hx(0xF4F0E8));
        for (int k = 0; k < 6; ++k) cv.fillCircle(cx + std::cos(k * 1.047f) * h * 0.05f, y + h * 0.39f + std::sin(k * 1.047f) * h * 0.05f, h * 0.012f, hx(0x1A1A24));
    }
    cv.fillPolygon({{x + w * 0.2f, y + h}, {x + w * 0.28f, y + h * 0.72f}, {x + w * 0.72f, y + h * 0.72f}, {x + w * 0.8f, y + h}}, hx(0x3A3A4A));
    for (float cx : {x + w * 0.05f, x + w * 0.95f}) cv.fillCircle(cx, y + h * 0.92f, W * 0.012f, hx(0x5A5A6A));
}

void clockworkToys(Scenery& s) {
    Canvas& cv = s.canvas();
    const float W = s.w();
    const int n = 16;
    const float px = W / n;
    const Color pal[] = {hx(0x1A1C2C), hx(0x5D275D), hx(0xB13E53), hx(0xEF7D57), hx(0xFFCD75), hx(0xA7F070), hx(0x38B764), hx(0x257179), hx(0x29366F), hx(0x3B5DC9), hx(0x41A6F6), hx(0x73EFF7)};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) cv.fillRect(x * px, y * px, px + 0.5f, px + 0.5f, pal[y < 12 ? 8 : 7]);
    // A pixel wind-up robot with its key, and a pixel gear turning beside it.
    const char* robot[] = {"..KK....", "..KK....", "HHHHHH..", "HEHHEH..", "HHHHHH..", ".BBBB.KK", "BBBBBBKK", ".BBBB...", ".L..L...", "LL..LL.."};
    // The loops below read 10 rows of 8 characters, so the strings must keep that shape. With this
    // offset the feet land on row 12, the first row of the floor.
    const int rx = 2, ry = 3;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) {
            const char c = robot[y][x];
            if (c == '.') continue;
            // Eyes and key share a colour, and a letter with no case of its own, such as the L of
            // the legs, falls through to the darkest one.
            const Color col = c == 'H' ? pal[10] : c == 'E' ? pal[4] : c == 'B' ? pal[2] : c == 'K' ? pal[4] : pal[0];
            cv.fillRect((rx + x) * px, (ry + y) * px, px, px, col);
        }
    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x) {
            const int d2 = x * x + y * y;
            // At distance 3 the four axis cells pass, as (3, 0) gives 9. A cell such as (3, 1)
            // gives 10 but is on neither an axis nor a diagonal, so it fails. The ring test leaves
            // the centre and its four direct neighbours open as the axle hole.
            const bool tooth = (d2 >= 9 && d2 <= 10 && (x == 0 || y == 0 || std::abs(x) == std::abs(y)));
            if ((d2 <= 6 && d2 >= 2) || tooth) cv.fillRect((12 + x) * px, (6 + y) * px, px, px, pal[3]);
        }
    for (int y = 0; y < static_cast<int>(W); y += 3) cv.fillRect(0, static_cast<float>(y), W, 1, hx(0x000000), 0.18f);
}

void sundayFunk(Scenery& s) {
    // The rings fill the whole square, so they have to be painted before the record.
    funk(s);
    Canvas& cv = s.canvas();
    const float W = s.w();
    // A record spins on the sunburst, its label the colour of Sunday.
    cv.fillCircle(W * 0.5f, W * 0.55f, W * 0.3f, hx(0x141010));
    // Half-opaque discs with radii from 0.265W down to 0.125W are stacked, so the vinyl lightens
    // in steps toward the label and the edges of the steps read as grooves.
    for (int k = 1; k < 6; ++k) cv.fillCircle(W * 0.5f, W * 0.55f, W * (0.3f - 0.035f * k), hx(0x2A2222), 0.5f, 1.0f);
    cv.fillCircle(W * 0.5f, W * 0.55f, W * 0.1f, hx(0xE86F51));
    cv.fillCircle(W * 0.5f, W * 0.55f, W * 0.015f, hx(0x141010));
}

void firstLight(Scenery& s) {
    const float W = s.w();
    s.sky({{0, hx(0x1A2A5A)}, {0.45f, hx(0xE8A0A0)}, {0.62f, hx(0xFFE0A0)}}, {W * 0.5f, W * 0.62f}, hx(0xFFE8B0), W * 0.5f, 1.0f);
    // The first sun breaks over the peaks and sends its rays up the sky.
    for (int k = -4; k <= 4; ++k)
        s.canvas().fillPolygon({{W * 0.5f, W * 0.62f}, {W * (0.5f + 0.2f * k - 0.04f), 0}, {W * (0.5f + 0.2f * k + 0.04f), 0}}, hx(0xFFF4D0), 0.18f);
    // The sun follows the rays to cover the point where they meet, and comes before the ridges so
    // that the peaks can hide its lower part.
    s.sun({W * 0.5f, W * 0.62f}, W * 0.08f, hx(0xFFFBEA), hx(0xFFD890));
    const Profile far = s.ridgeProfile(W * 0.66f, W * 0.2f, 3.5f / W, 0.8f);
    s.canvas().fillBelow([&](float x) { return far.at(x); }, hx(0x4A3A5A));
    const Profile near = s.ridgeProfile(W * 0.85f, W * 0.12f, 5.0f / W, 0.6f);
    s.canvas().fillBelow([&](float x) { return near.at(x); }, hx(0x1E1A2A));
}

void coconutBreeze(Scenery& s) {
    // The leaves and their background fill the canvas, so this must run before the coconuts and
    // gusts.
    tropical(s);
    Canvas& cv = s.canvas();
    const float W = s.w();
    // Coconuts hang where the fronds meet, and the breeze draws lines across the sky.
    for (int k = 0; k < 3; ++k) cv.fillCircle(W * (0.12f + 0.05f * k), W * (0.16f + 0.03f * (k % 2)), W * 0.04f, Shader([=](float x, float y) {
        // The shade depends on x + y across the whole bunch: light up to 0.3W and fully dark from
        // 0.4W. The fruit therefore darkens toward the lower right, and the rightmost is darker
        // than the leftmost.
        return hx(0x6A4020).mix(hx(0x3A2010), std::clamp((x + y - W * 0.3f) / (W * 0.1f), 0.0f, 1.0f));
    }));
    for (int k = 0; k < 5; ++k) {
        std::vector<Vec2> gust;
        // Adding k to the phase shifts the wave from one gust to the next, so the five lines do
        // not ripple in step.
        for (int i = 0; i <= 20; ++i) gust.push_back({W * (0.3f + 0.5f * i / 20.0f), W * (0.55f + 0.07f * k) + std::sin(i * 0.5f + k) * 4});
        cv.strokePath(gust, 2.0f, 0.5f, hx(0xFFFFFF), 0.7f);
    }
}

// Used when a name matches neither table. It needs nothing from the name but the seed, which
// chooses the hue and the places of the discs.
void fallback(Scenery& s) {
    const float W = s.w();
    const float hue = s.rng().uniform();
    s.canvas().fillVertical({{0, Color::hsv(hue, 0.5f, 0.4f)}, {1, Color::hsv(hue + 0.3f, 0.5f, 0.8f)}});
    for (int i = 0; i < 12; ++i)
        s.canvas().fillCircle(s.rng().range(0, W), s.rng().range(0, W), W * s.rng().range(0.05f, 0.2f), Color::hsv(hue + s.rng().range(0.0f, 0.5f), 0.6f, 0.9f), 0.8f);
}

using Design = void (*)(Scenery&);
// The word is searched for anywhere inside a jacket name, so it should be distinctive enough not
// to turn up in names of another genre.
struct Genre {
    const char* word;
    Design design;
};
// Order matters: when a name holds several of these words, the later entry wins.
const Genre kGenres[] = {{"acoustic", acoustic}, {"ambient", ambient}, {"jazz", jazz},       {"lofi", lofi},
                         {"latin", latin},       {"cinematic", cinematic}, {"tropical", tropical}, {"chiptune", chiptune},
                         {"funk", funk},         {"folk", folk},       {"synthwave", synthwave}, {"ragtime", ragtime}};

// Here the whole jacket name has to match, letter for letter, so a renamed track drops back to its
// genre's design.
struct Cover {
    const char* jacket;
    Design design;
};
const Cover kCovers[] = {
    {"cd_acoustic_morning_porch", morningPorch},   {"cd_jazz_gallery_stroll", galleryStroll},
    {"cd_lofi_paper_lanterns", paperLanterns},     {"cd_jazz_blue_hour", blueHour},
    {"cd_acoustic_campfire_waltz", campfireWaltz}, {"cd_ambient_northern_sky", northernSky},
    {"cd_latin_little_tango", littleTango},        {"cd_tropical_island_hop", islandHop},
    {"cd_cinematic_long_road", longRoad},          {"cd_lofi_midnight_tape", midnightTape},
    {"cd_chiptune_clockwork_toys", clockworkToys}, {"cd_funk_sunday", sundayFunk},
    {"cd_cinematic_first_light", firstLight},      {"cd_tropical_coconut_breeze", coconutBreeze},
};

}  // namespace

// Built from the table that paint searches, so a genre added there shows up here too, in the same
// order.
std::vector<std::string> JacketPainter::genres() {
    std::vector<std::string> out;
    for (const Genre& g : kGenres) out.emplace_back(g.word);
    return out;
}

// The canvas and the generator are declared before the Scenery that is built on them, so they are
// still alive when it is destroyed. The canvas is then returned by value.
Canvas JacketPainter::paint(const std::string& jacketName) {
    Canvas canvas(kSize, kSize);
    // The seed comes from the name, so the random choices differ from track to track. Draws are
    // taken in sequence: adding or removing one in a design changes the values that later draws
    // receive.
    Rng rng(Rng::hash(jacketName));
    Scenery s(canvas, rng);
    // A track of the table has a cover of its own title; any other falls back to its genre.
    Design design = fallback;
    // The loop does not stop at the first hit. A name with both jazz and funk in it ends with
    // funk, which comes later in the table.
    for (const Genre& g : kGenres)
        if (jacketName.find(g.word) != std::string::npos) design = g.design;
    // Running after the genre search lets a title override it: cd_funk_sunday is first given funk
    // and then sundayFunk.
    for (const Cover& c : kCovers)
        if (jacketName == c.jacket) design = c.design;
    design(s);
    // The stroke count follows the canvas area, so the density holds if kSize changes. These
    // passes run after the design because they work over the finished picture, whichever function
    // drew it.
    s.brushStrokes(kSize * kSize / 80, 6.0f, 1.8f, 0.2f);
    s.finish(0.05f, 0.2f);
    return canvas;
}

}  // namespace Picgen
