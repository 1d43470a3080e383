/*
 * Builds landscape pictures by painting one element after another straight onto a shared canvas,
 * so a caller works from back to front: sky, distance, ground, then details. Height profiles made
 * here hold one y per pixel column, and the mountain, ground and forest painters read them to
 * agree on where the land begins. Random draws come from one shared stream, so adding, dropping or
 * reordering a call changes what later calls draw, while the noise field depends only on position
 * once it is seeded. Water reflections, brush strokes and the final paper texture read pixels
 * back, so what they should pick up must already be painted. Here y grows downwards, and colour
 * parts run around 0..1.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace Picgen {

namespace {

// Eases from 0 at a to 1 at b, with a flat slope at both ends so that no edge shows where a blend
// starts or stops. The two bounds must differ, since their distance is the divisor. With a = 0.05,
// b = 0.35 and v = 0.2, t is 0.5 and so is the result.
float smooth(float a, float b, float v) {
    const float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Multiplies the remaining darkness instead of adding light, so a glow over a bright sky nears 1
// without passing it, as long as the inputs lie in 0..1. A base of 0.5 with add 1 and k 0.5 gives
// 1 - 0.5 * 0.5 = 0.75.
Color screen(Color base, Color add, float k) {
    return {1 - (1 - base.r) * (1 - add.r * k), 1 - (1 - base.g) * (1 - add.g * k),
            1 - (1 - base.b) * (1 - add.b * k)};
}

}  // namespace

// Columns outside the profile take the nearest end value. Callers rely on this: the slope in
// mountains looks 4 columns to each side, and forest plants trees beyond both edges. With 800
// entries, x = -4 reads entry 0 and x = 803 reads entry 799.
float Profile::at(float x) const {
    if (y.empty()) return 0;
    const int i = std::clamp(static_cast<int>(x), 0, static_cast<int>(y.size()) - 1);
    return y[i];
}

// Seeding the noise takes the first number from the stream, so each painter has its own noise
// field. Members are initialised in declaration order, so rng_ has to stay declared before noise_.
Scenery::Scenery(Canvas& canvas, Rng& rng) : canvas_(canvas), rng_(rng), noise_(rng.next()) {}

// The gradient has to come first, because the glow, the wash and the hue drift all rework the
// colour already in each pixel.
void Scenery::sky(const std::vector<std::pair<float, Color>>& stops, Vec2 glowAt, Color glow,
                  float glowRadius, float glowStrength) {
    canvas_.fillVertical(stops);
    const float ox = rng_.range(0, 100);
    canvas_.apply([&](int x, int y, Color c) {
        // The glow is a bell curve, flattened to 0.8 of its width in height. One glowRadius to the
        // side it has dropped to exp(-1), about 37 percent of glowStrength; glowRadius is a
        // divisor and must not be zero.
        const float dx = (x - glowAt.x) / glowRadius, dy = (y - glowAt.y) / (glowRadius * 0.8f);
        const float g = std::exp(-(dx * dx + dy * dy)) * glowStrength;
        c = screen(c, glow, g);
        // A broad, slow wash across the width so no two patches of sky are the same.
        const float m = noise_.fbm(x * 0.004f + ox, y * 0.006f, 3);
        const float wisp = noise_.fbm(x * 0.012f - ox, y * 0.03f, 3);
        const float hueDrift = noise_.at(x * 0.003f - ox, y * 0.002f + 4.0f);
        c = c * (1.0f + 0.1f * m + 0.05f * wisp);
        return c.mix(c.shifted(0.03f * hueDrift, 0.05f * hueDrift, 0.0f), 0.7f);
    });
}

// Discs are laid from the widest to the smallest so that the core ends on top of its own halo.
// With r = 10 the radii are 70, 26 and 10.
void Scenery::sun(Vec2 c, float r, Color core, Color halo) {
    canvas_.fillCircle(c.x, c.y, r * 7.0f, halo, 0.18f, r * 6.0f);
    canvas_.fillCircle(c.x, c.y, r * 2.6f, halo, 0.35f, r * 1.8f);
    canvas_.fillCircle(c.x, c.y, r, core, 1.0f, 1.2f);
}

void Scenery::moon(Vec2 c, float r, Color halo) {
    canvas_.fillCircle(c.x, c.y, r * 6.0f, halo, 0.16f, r * 5.0f);
    canvas_.fillCircle(c.x, c.y, r * 2.0f, halo, 0.25f, r * 1.2f);
    // Moves the noise window for each moon, so two moons in different pictures do not share the
    // same dark patches.
    const float ox = rng_.range(0, 50);
    canvas_.fillCircle(c.x, c.y, r,
                       Shader([&, ox](float x, float y) {
                           // Positions are measured in moon radii, so the pattern of patches keeps
                           // its proportions at any size. The same units give the limb darkening:
                           // full light at the centre, 0.75 at the rim, where u * u + v * v is 1.
                           const float u = (x - c.x) / r, v = (y - c.y) / r;
                           const float limb = 1.0f - 0.25f * (u * u + v * v);
                           const float maria = smooth(0.05f, 0.35f, noise_.fbm(u * 1.6f + ox, v * 1.6f, 4));
                           const Color bright{0.97f, 0.95f, 0.86f}, dark{0.72f, 0.72f, 0.70f};
                           return bright.mix(dark, maria * 0.8f) * limb;
                       }),
                       1.0f, 1.0f);
}

void Scenery::stars(int count, float yMax, float brightness) {
    const Color tints[] = {{1, 1, 1}, {0.8f, 0.88f, 1}, {1, 0.9f, 0.75f}, {0.9f, 0.95f, 1}};
    // Faint veils of starlight and high cloud drift across the dark, blue in one place and
    // violet in another, so no two patches of the night sky are the same black.
    const float hx0 = rng_.range(0, 100);
    canvas_.apply([&, hx0](int x, int y, Color c) {
        if (y >= yMax) return c;
        const float veil = std::max(0.0f, noise_.fbm(x * 0.006f + hx0, y * 0.009f, 3) + 0.1f);
        const float hue = 0.5f + 0.5f * noise_.at(x * 0.004f - hx0, y * 0.004f);
        // Takes the veil down to nothing over about the last quarter above yMax, so no line shows
        // where the painting stops. With yMax = 400 the fade is 0.99 at y = 300 and about 0.5 at y
        // = 350.
        const float fade = std::min(1.0f, (yMax - y) / (yMax * 0.25f + 1.0f));
        return c + Color{0.16f + 0.12f * hue, 0.2f, 0.36f - 0.1f * hue} * (veil * 0.3f * brightness * fade);
    });
    for (int i = 0; i < count; ++i) {
        const float x = rng_.range(0, w()), y = rng_.range(0, yMax);
        // The cube makes faint stars common and bright ones rare: a draw of 0.5 becomes 0.125. The
        // rays below need m > 0.8, so a draw above about 0.93, which is roughly one star in
        // fourteen.
        const float m = std::pow(rng_.uniform(), 3.0f);
        const Color t = tints[rng_.below(4)];
        // Stars dim towards the horizon, down to 40 percent of their strength at yMax. The lower
        // bound of 1 keeps the division defined when there is almost no sky.
        const float a = brightness * (0.3f + 0.7f * m) * (1.0f - 0.6f * y / std::max(yMax, 1.0f));
        canvas_.fillCircle(x, y, 0.45f + 1.5f * m, t, a, 1.0f);
        if (m > 0.8f) {
            const float l = 3 + 7 * m;
            canvas_.strokeLine({x - l, y}, {x + l, y}, 0.7f, t, a * 0.45f);
            canvas_.strokeLine({x, y - l}, {x, y + l}, 0.7f, t, a * 0.45f);
            canvas_.fillCircle(x, y, 4 + 5 * m, t, a * 0.15f, 4 + 4 * m);
        }
    }
}

// The band follows the endless line through a and b, so the points set its place and direction but
// not its ends. They must differ, because the distance between them is a divisor.
void Scenery::milkyWay(Vec2 a, Vec2 b, float width, Color tint) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    const float nx = -dy / len, ny = dx / len;
    const float ox = rng_.range(0, 100);
    auto density = [&, ox](float x, float y) {
        // Signed distance from the line, in units of width. The core is down to exp(-1.6), about
        // 20 percent, at one width; the dust term falls off faster, so dark lanes stay near the
        // middle of the band.
        const float d = ((x - a.x) * nx + (y - a.y) * ny) / width;
        const float core = std::exp(-d * d * 1.6f);
        const float cloud = 0.55f + 0.45f * noise_.fbm(x * 0.012f + ox, y * 0.012f, 5);
        const float dust = noise_.ridged(x * 0.01f - ox, y * 0.01f, 4) * std::exp(-d * d * 4.0f);
        return std::max(0.0f, core * cloud - 0.55f * dust * dust);
    };
    canvas_.apply([&](int x, int y, Color c) {
        const float d = density(x + 0.5f, y + 0.5f);
        const Color warm{1.0f, 0.85f, 0.7f};
        const Color glow = tint.mix(warm, smooth(0.5f, 0.9f, d));
        return screen(c, glow, d * 0.75f);
    });
    // Stars are placed by rejection: a random point survives with a chance equal to the density
    // there, so they gather in the bright clouds and thin out in the dust. The cap on tries ends
    // the loop when little of the band lies on the canvas. With a mean density of 0.03, about 1200
    // stars are placed instead of 1800.
    for (int i = 0, placed = 0; i < 40000 && placed < 1800; ++i) {
        const float x = rng_.range(0, w()), y = rng_.range(0, h());
        if (rng_.uniform() > density(x, y)) continue;
        ++placed;
        const float m = std::pow(rng_.uniform(), 4.0f);
        canvas_.fillCircle(x, y, 0.4f + 1.1f * m, Color{1, 0.97f, 0.92f}, 0.35f + 0.6f * m, 1.0f);
    }
}

void Scenery::aurora(float baseY, float height, Color low, Color high) {
    const float ox = rng_.range(0, 100);
    canvas_.apply([&, ox](int x, int y, Color c) {
        const float curve = baseY + 0.9f * height * noise_.fbm(x * 0.0025f + ox, 0.5f, 3) + 0.25f * height * std::sin(x * 0.006f + ox);
        // Height above the wavy lower hem as a share of height: 0 at the hem, 1 a full height
        // above it, negative below.
        const float u = (curve - y) / height;
        // The limits lie where the light has nearly gone, so the cut does not show: at -0.15 the
        // lower falloff is exp(-3.75), about 0.02, and at 1.2 the factor 1.2 - u reaches zero.
        if (u < -0.15f || u > 1.2f) return c;
        const float body = u < 0 ? std::exp(u * 25.0f) : std::exp(-u * 2.4f) * (1.2f - u);
        // The noise changes quickly across x and slowly along u, which draws it out into upright
        // rays. The inner noise bends their spacing so they do not stand like a regular fence.
        const float s = 0.5f + 0.5f * noise_.at(x * 0.045f + 2.5f * noise_.fbm(x * 0.004f, ox, 2), u * 0.6f);
        const float curtain = 0.25f + 0.75f * s * s;
        const Color col = low.mix(high, std::clamp(u * 1.1f, 0.0f, 1.0f));
        return screen(c, col, std::clamp(body * curtain, 0.0f, 1.0f) * 0.9f);
    });
}

// Lays a flat shaded base first and then two rows of puffs over it, the second shorter and set
// higher. The first row has 7 to 12 puffs, the second half as many, rounded down. The draws depend
// on that count, so one cloud takes a varying number of values from the stream.
void Scenery::cloud(Vec2 c, float width, Color light, Color shadow, float alpha) {
    const int n = 7 + rng_.below(6);
    canvas_.fillEllipse(c.x, c.y + width * 0.02f, width * 0.5f, width * 0.07f, 0, shadow, alpha * 0.9f, 2.0f);
    for (int row = 0; row < 2; ++row) {
        const int m = row == 0 ? n : n / 2;
        for (int i = 0; i < m; ++i) {
            const float t = m > 1 ? static_cast<float>(i) / (m - 1) - 0.5f : 0.0f;
            const float spread = row == 0 ? 0.85f : 0.5f;
            // Puffs shrink towards the ends, where t is -0.5 or 0.5 and the factor is 0.45. For a
            // lower row 200 wide that means a radius of 30 in the middle and 13.5 at the ends,
            // before the random part.
            const float r = width * (row == 0 ? 0.15f : 0.17f) * (1.0f - std::fabs(t) * 1.1f) * rng_.range(0.75f, 1.2f);
            const float px = c.x + t * width * spread + rng_.range(-0.04f, 0.04f) * width;
            const float py = c.y - r * (row == 0 ? 0.3f : 1.0f) - rng_.range(0, 0.05f) * width;
            canvas_.fillCircle(px, py, r,
                               Shader([=, this](float x, float y) {
                                   // Runs from 0 at the top of the puff to 1 at its foot. Together
                                   // with the rim term below it darkens the underside and the
                                   // outline, so neighbouring puffs stay distinct.
                                   const float k = std::clamp((y - (py - r)) / (2 * r), 0.0f, 1.0f);
                                   // Billows inside the puff, so a big cloud is never one flat white.
                                   const float billow = noise_.fbm(x * 0.03f, y * 0.03f, 4) * 1.4f;
                                   const float edge = std::hypot(x - px, y - py) / r;
                                   return light.mix(shadow, std::clamp(std::pow(k, 1.6f) + 0.35f * billow + 0.25f * edge * edge - 0.1f, 0.0f, 1.0f));
                               }),
                               alpha, 1.5f);
        }
    }
}

void Scenery::cloudBand(float y0, float y1, int count, Color light, Color shadow, float alpha) {
    // Upright pictures have more sky to fill.
    if (portrait()) count = count * 3 / 2 + 1;
    for (int i = 0; i < count; ++i) {
        const float y = rng_.range(y0, y1);
        // Clouds lower in the band count as farther away and come out smaller: the width factor
        // falls from 1.1 at y0 to 0.6 at y1. Centres may lie a tenth of the width outside the
        // picture, so some clouds are cut by its edge.
        const float depth = (y - y0) / std::max(y1 - y0, 1.0f);
        const float width = w() * rng_.range(0.16f, 0.34f) * (1.1f - 0.5f * depth);
        cloud({rng_.range(-0.1f, 1.1f) * w(), y}, width, light, shadow, alpha);
    }
}

void Scenery::stratus(float y0, float y1, Color tint, float alpha) {
    const float ox = rng_.range(0, 100);
    canvas_.fillField(0, y0, w(), y1,
                      [&, ox](float x, float y) {
                          // A half sine over the band, zero at y0 and y1, so the streaks fade in
                          // and out instead of ending at a straight edge. The two heights must
                          // differ. The noise runs almost nine times faster in y than in x, which
                          // stretches the patches into flat layers.
                          const float env = std::sin(kPi * std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
                          return smooth(0.05f, 0.5f, noise_.fbm(x * 0.004f + ox, y * 0.035f, 4) + 0.15f) * env;
                      },
                      tint, alpha);
}

// Blends rolling noise with crested noise, both roughly 0..1: sharpness 0 keeps the soft one, 1
// the sharp one. Subtracting from baseY raises the land. With baseY 400, amplitude 100, soft 0.6,
// sharp 0.9 and sharpness 0.5, the share is 0.75 and the crest lies at 325.
Profile Scenery::ridgeProfile(float baseY, float amplitude, float frequency, float sharpness) {
    Profile p;
    const float ox = rng_.range(0, 1000), oy = rng_.range(0, 1000);
    for (int x = 0; x < canvas_.width(); ++x) {
        const float soft = 0.5f + 0.5f * noise_.fbm(x * frequency + ox, oy, 5);
        const float sharp = noise_.ridged(x * frequency * 0.8f + ox, oy + 3.0f, 6);
        p.y.push_back(baseY - amplitude * (soft + (sharp - soft) * sharpness));
    }
    return p;
}

Profile Scenery::hillProfile(float baseY, float amplitude, float frequency) {
    Profile p;
    // Each call reads its own row of the noise plane, so hills layered behind one another do not
    // repeat the same outline.
    const float ox = rng_.range(0, 1000), oy = rng_.range(0, 1000);
    for (int x = 0; x < canvas_.width(); ++x)
        p.y.push_back(baseY - amplitude * (0.5f + 0.5f * noise_.fbm(x * frequency + ox, oy, 3)));
    return p;
}

void Scenery::mountains(const Profile& p, Color rockTop, Color rockBottom, Color haze,
                        float hazeAmount, float snowLine, float lightDir) {
    const float ox = rng_.range(0, 100);
    const float span = h() * 0.35f;
    canvas_.fillBelow([&](float x) { return p.at(x); },
                      Shader([&, ox](float x, float y) {
                          const float top = p.at(x);
                          const float depth = std::clamp((y - top) / span, 0.0f, 1.0f);
                          // Mean slope of the crest over 8 columns. As y grows downwards, a
                          // negative value means the ridge climbs to the right, and a positive
                          // lightDir then brightens it, as if lit from the left. The gullies below
                          // use the same sign, so both effects agree.
                          const float slope = (p.at(x + 4) - p.at(x - 4)) * 0.125f;
                          // Gullies run down the slope: a stretched ridged field, lit by its
                          // sideways gradient so every face has a bright and a shaded flank.
                          const float gx = 0.022f, gy = 0.011f;
                          const float hl = noise_.ridged((x - 1.5f) * gx + ox, y * gy, 4);
                          const float hr = noise_.ridged((x + 1.5f) * gx + ox, y * gy, 4);
                          const float rock = 0.5f * (hl + hr);
                          // The outline sways the light mostly near the crest and fades with
                          // depth; farther down the gullies do the shading. Each part is clamped
                          // on its own so that a cliff cannot drown the rock texture.
                          float light = std::clamp(-slope * lightDir * 0.9f, -0.6f, 0.6f) * std::exp(-depth * 1.5f);
                          light += std::clamp((hr - hl) * lightDir * 6.0f, -0.5f, 0.5f) + 0.2f * (rock - 0.5f);
                          Color c = rockTop.mix(rockBottom, std::sqrt(depth)) * (1.0f + 0.5f * light);
                          // The snow line wanders with noise and with the rock, so snow reaches
                          // lower on the ribs and stops higher in the gaps. With snowLine 200,
                          // noise 0.5 and rock 0.7 the edge is 200 + 9 + 5.2 = 214.2. Pixels above
                          // it turn to snow over 8 pixels.
                          const float snowEdge = snowLine + 18.0f * noise_.fbm(x * 0.03f, y * 0.01f + ox, 3) + 26.0f * (rock - 0.5f);
                          if (y < snowEdge) {
                              const Color snowLit{0.97f, 0.97f, 1.0f}, snowShade{0.62f, 0.70f, 0.86f};
                              const Color snow = snowShade.mix(snowLit, std::clamp(0.5f + light * 1.4f, 0.0f, 1.0f));
                              c = c.mix(snow, smooth(0.0f, 8.0f, snowEdge - y));
                          }
                          // Haze is full at the crest and falls to 60 percent at the foot of the
                          // span. It goes on last so that it veils snow and rock alike.
                          return c.mix(haze, hazeAmount * (1.0f - 0.4f * depth));
                      }));
}

void Scenery::ground(const Profile& p, Color top, Color bottom, float texture, float bottomY) {
    const float ox = rng_.range(0, 100);
    canvas_.fillBelow([&](float x) { return p.at(x); },
                      Shader([&, ox](float x, float y) {
                          // Depth runs to the bottom of the canvas rather than to bottomY, so the
                          // colour at a given height does not depend on bottomY. The lower bound
                          // of 1 covers columns where the profile lies at or below the canvas
                          // edge.
                          const float depth = std::clamp((y - p.at(x)) / std::max(h() - p.at(x), 1.0f), 0.0f, 1.0f);
                          const float n = noise_.fbm(x * 0.03f + ox, y * 0.08f, 4);
                          const float patch = noise_.fbm(x * 0.006f, y * 0.012f + ox, 3);
                          return top.mix(bottom, depth) * (1.0f + texture * n) *
                                 (1.0f + texture * 0.8f * patch);
                      }),
                      1.0f, bottomY);
}

// Base is the middle of the trunk's foot. The trunk is painted before the crown, whose lowest tier
// ends a tenth of the height above the ground, so the crown covers the trunk's upper end.
void Scenery::pine(Vec2 base, float height, Color body, Color light) {
    const float width = height * rng_.range(0.36f, 0.48f);
    const int levels = 5 + rng_.below(3);
    std::vector<Vec2> right, left;
    for (int k = 1; k <= levels; ++k) {
        const float yk = base.y - height + height * 0.9f * k / levels;
        const float hw = width * 0.5f * k / levels * rng_.range(0.85f, 1.1f);
        right.push_back({base.x + hw, yk});
        left.push_back({base.x - hw, yk});
        // Between two tiers the outline jumps back in to 0.4 of the half width and slightly up,
        // which makes the hanging tips. The lowest tier has no notch, so its two tips join in a
        // straight lower edge.
        if (k < levels) {
            right.push_back({base.x + hw * 0.4f, yk - height * 0.02f});
            left.push_back({base.x - hw * 0.4f, yk - height * 0.02f});
        }
    }
    canvas_.fillRect(base.x - height * 0.03f, base.y - height * 0.12f, height * 0.06f, height * 0.12f,
                     Color{0.25f, 0.17f, 0.1f} * (body.luma() * 2.0f + 0.3f));
    std::vector<Vec2> poly{{base.x, base.y - height}};
    poly.insert(poly.end(), right.begin(), right.end());
    // The left side was gathered from top to bottom and is added in reverse, so the outline goes
    // down the right and back up the left. Added in its own order it would cross itself.
    poly.insert(poly.end(), left.rbegin(), left.rend());
    const float ox = rng_.range(0, 100);
    canvas_.fillPolygon(poly, Shader([=, this](float x, float y) {
                            const float side = std::clamp((x - base.x) / width + 0.5f, 0.0f, 1.0f);
                            const float n = noise_.at(x * 0.25f + ox, y * 0.25f);
                            return body.mix(light, std::clamp(side * 0.8f + 0.25f * n, 0.0f, 1.0f));
                        }));
}

void Scenery::broadleaf(Vec2 base, float height, Color body, Color light, Color trunk) {
    canvas_.strokePath({base, {base.x + rng_.range(-0.04f, 0.04f) * height, base.y - height * 0.5f}},
                       height * 0.08f, height * 0.045f, trunk);
    const float cx = base.x, cy = base.y - height * 0.62f, R = height * 0.36f;
    const int n = 8 + rng_.below(5);
    for (int i = 0; i < n; ++i) {
        const float a = rng_.range(0, 2 * kPi);
        // The square root spreads the leaf clumps evenly over the disc; a plain draw would crowd
        // them at the centre. The crown's middle sits at 0.62 of the height and the trunk stops at
        // 0.5, so its end is among the leaves.
        const float d = R * 0.55f * std::sqrt(rng_.uniform());
        const float px = cx + std::cos(a) * d * 1.1f, py = cy + std::sin(a) * d * 0.85f;
        const float r = R * rng_.range(0.38f, 0.6f);
        const float tone = rng_.range(-0.06f, 0.06f);
        canvas_.fillCircle(px, py, r, Shader([=, this](float x, float y) {
                               // Falls towards the upper right of a clump, and low values keep the
                               // light colour, so each clump is lit from there. That suits pine,
                               // whose right side is the lighter one.
                               const float t = ((x - px) * -0.55f + (y - py) * 0.8f) / r;
                               const float n = noise_.at(x * 0.2f, y * 0.2f) * 0.25f;
                               return light.mix(body, std::clamp(0.45f + 0.5f * t + n, 0.0f, 1.0f)) * (1 + tone);
                           }),
                           1.0f, 1.2f);
    }
}

void Scenery::forest(const Profile& p, float spacing, float minH, float maxH, Color body, Color light,
                     float pineShare) {
    struct Tree {
        Vec2 base;
        float height;
        bool pine;
        float tone;
    };
    std::vector<Tree> trees;
    // The step is a multiple of spacing, which must be above zero or the loop would not advance.
    // Starting and ending one spacing outside the picture lets crowns reach in from both sides.
    for (float x = -spacing; x < w() + spacing; x += spacing * rng_.range(0.5f, 1.3f)) {
        const float y = p.at(x) + rng_.range(0.0f, spacing * 0.7f);
        // A braced list is evaluated from left to right, so these draws keep a fixed order. A
        // pineShare of 0 gives only broadleaf trees and 1 only pines, because the draw is below 1.
        trees.push_back({{x, y}, rng_.range(minH, maxH), rng_.uniform() < pineShare, rng_.range(-0.08f, 0.08f)});
    }
    // Trees standing lower are nearer, so they are painted later and overlap those behind. This is
    // why the trees are gathered before the first one is drawn.
    std::sort(trees.begin(), trees.end(), [](const Tree& a, const Tree& b) { return a.base.y < b.base.y; });
    for (const Tree& t : trees) {
        const Color b = body.shifted(t.tone * 0.3f, 0, t.tone);
        const Color l = light.shifted(t.tone * 0.3f, 0, t.tone);
        if (t.pine) pine(t.base, t.height, b, l);
        else broadleaf(t.base, t.height, b, l, Color{0.3f, 0.2f, 0.12f} * (body.luma() * 1.5f + 0.4f));
    }
}

void Scenery::grass(float y0, float y1, int blades, Color dark, Color bright) {
    std::vector<Vec2> roots;
    for (int i = 0; i < blades; ++i) roots.push_back({rng_.range(-5, w() + 5), rng_.range(y0, y1)});
    std::sort(roots.begin(), roots.end(), [](const Vec2& a, const Vec2& b) { return a.y < b.y; });
    for (const Vec2& r : roots) {
        const float t = (r.y - y0) / std::max(y1 - y0, 1.0f);
        // Blades grow with nearness, from a scale of 0.5 at y0 to 2.3 at y1, and both length and
        // thickness follow it.
        const float s = 0.5f + 1.8f * t;
        const float len = 7.0f * s * rng_.range(0.6f, 1.5f);
        // The noise part bends neighbouring blades the same way, like wind, and the random part
        // keeps them from lying parallel.
        const float lean = noise_.at(r.x * 0.01f, r.y * 0.01f) * 0.8f + rng_.range(-0.3f, 0.3f);
        const Vec2 mid{r.x + lean * len * 0.3f, r.y - len * 0.55f};
        const Vec2 tip{r.x + lean * len * 0.8f, r.y - len};
        // Broad patches of lighter and darker grass, as wind and sun leave them.
        const float patch = noise_.fbm(r.x * 0.006f + 7.0f, r.y * 0.012f, 3);
        const float tone = std::clamp(rng_.uniform() * 0.6f + 0.2f * (1 - t) + 0.9f * patch + 0.1f, 0.0f, 1.0f);
        const Color c = dark.mix(bright, tone);
        canvas_.strokePath({r, mid, tip}, 1.3f * s, 0.2f, c, 0.9f);
    }
    // Shadows of passing clouds lie across the grass, and sunlit stretches between them.
    const float ox = rng_.range(0, 100);
    // Shading starts 10 pixels above y0 because blades rooted there stand up beyond it, by up to 7
    // * 0.5 * 1.5 = 5.25 pixels. Starting at y0 would leave their tips unshaded.
    const int top = std::max(0, static_cast<int>(y0 - 10.0f));
    canvas_.apply([&, ox, top](int x, int y, Color c) {
        if (y < top) return c;
        const float shade = noise_.fbm(x * 0.007f + ox, y * 0.018f - ox, 2);
        return c * (1.0f + 0.32f * shade);
    });
}

void Scenery::flowers(float y0, float y1, int count, const std::vector<Color>& colours) {
    // Flowers grow in drifts: dense in some places, sparse in others, one colour leading each.
    std::vector<Vec2> spots;
    const float ox = rng_.range(0, 100);
    // The number of tries is capped, so sparse noise yields fewer flowers than asked for instead
    // of a long search. The density floor of 0.05 still lets single flowers grow between the
    // drifts.
    for (int tries = 0; static_cast<int>(spots.size()) < count && tries < count * 8; ++tries) {
        const Vec2 p{rng_.range(0, w()), rng_.range(y0, y1)};
        const float density = std::clamp(noise_.fbm(p.x * 0.008f + ox, p.y * 0.02f, 3) * 2.2f + 0.35f, 0.05f, 1.0f);
        if (rng_.uniform() < density) spots.push_back(p);
    }
    std::sort(spots.begin(), spots.end(), [](const Vec2& a, const Vec2& b) { return a.y < b.y; });
    for (const Vec2& p : spots) {
        const float t = (p.y - y0) / std::max(y1 - y0, 1.0f);
        const float r = (0.8f + 3.2f * t) * rng_.range(0.7f, 1.3f);
        const int n = static_cast<int>(colours.size());
        const float zone = noise_.fbm(p.x * 0.005f - ox, p.y * 0.01f, 2) * 0.5f + 0.5f;
        // Slow noise picks the leading colour for a whole area. The clamp catches values outside
        // 0..1, and the list of colours must not be empty or its upper bound would be -1. With
        // four colours the leader gets 65 percent plus a quarter of the other 35, about 74
        // percent.
        const int lead = std::clamp(static_cast<int>(zone * n), 0, n - 1);
        const int pick = rng_.chance(0.65f) ? lead : rng_.below(n);
        const Color c = colours[pick].shifted(rng_.range(-0.02f, 0.02f), 0, rng_.range(-0.1f, 0.05f));
        // Petals need some room to be seen, so smaller flowers are plain dots. Even with the
        // largest random factor, 1.3, petals begin only at t of about 0.28.
        if (r > 2.2f) {
            canvas_.strokeLine({p.x, p.y}, {p.x + rng_.range(-1, 1), p.y + r * 2.5f}, 0.8f, Color{0.2f, 0.4f, 0.15f}, 0.8f);
            const float a0 = rng_.range(0, kPi);
            for (int k = 0; k < 5; ++k) {
                const float a = a0 + k * 2 * kPi / 5;
                canvas_.fillEllipse(p.x + std::cos(a) * r * 0.6f, p.y + std::sin(a) * r * 0.45f, r * 0.55f,
                                    r * 0.35f, a, c, 0.95f);
            }
            canvas_.fillCircle(p.x, p.y, r * 0.3f, Color{0.98f, 0.8f, 0.25f});
        } else {
            canvas_.fillCircle(p.x, p.y, r, c, 0.9f);
        }
    }
}

void Scenery::meadowDetails(float y0, float y1, int count) {
    const Color spikes[] = {Color::hex(0x8A5AD0), Color::hex(0xE86AA8), Color::hex(0xF4F0F8), Color::hex(0xF2C23A), Color::hex(0x4A7AD8)};
    std::vector<Vec2> spots;
    for (int i = 0; i < count; ++i) spots.push_back({rng_.range(0, w()), rng_.range(y0, y1)});
    std::sort(spots.begin(), spots.end(), [](const Vec2& a, const Vec2& b) { return a.y < b.y; });
    for (const Vec2& p : spots) {
        const float t = (p.y - y0) / std::max(y1 - y0, 1.0f);
        const float k = 0.5f + 1.5f * t;
        // Ten equal chances split three ways: six for a flower spike, two for a stalk with a pale
        // round head, and two for a pair of mirrored wings hovering above the spot.
        const int kind = rng_.below(10);
        if (kind < 6) {
            const Color c = spikes[rng_.below(5)];
            const float tall = 26.0f * k * rng_.range(0.7f, 1.3f);
            canvas_.strokeLine(p, {p.x, p.y - tall}, 1.2f * k, Color::hex(0x3A6A2A));
            for (int j = 0; j < 8; ++j) {
                // Blossoms start about a third of the way up the stem and end at 0.92 of it. They
                // get smaller and lighter towards the tip.
                const float u = 0.35f + 0.65f * j / 8.0f;
                const float r = 2.2f * k * (1.1f - u * 0.7f);
                canvas_.fillCircle(p.x + rng_.range(-1, 1), p.y - tall * u, r, c.shifted(0, 0, -0.15f * (1 - u)));
            }
        } else if (kind < 8) {
            canvas_.strokeLine(p, {p.x + rng_.range(-2, 2), p.y - 18.0f * k}, 0.9f * k, Color::hex(0x4A7A3A));
            canvas_.fillCircle(p.x, p.y - 18.0f * k, 4.5f * k, Color::hex(0xF8F8F0), 0.7f, 1.5f * k);
        } else {
            const float y = p.y - rng_.range(20, 60) * k;
            const Color c = rng_.chance(0.5f) ? Color::hex(0xF2A02A) : Color::hex(0x6AA0F0);
            for (float side : {-1.0f, 1.0f}) {
                canvas_.fillEllipse(p.x + side * 3.2f * k, y - 1.5f * k, 3.2f * k, 2.4f * k, side * 0.5f, c);
                canvas_.fillEllipse(p.x + side * 2.4f * k, y + 2.0f * k, 2.2f * k, 1.6f * k, -side * 0.5f, c * 0.85f);
            }
            canvas_.strokeLine({p.x, y - 2.5f * k}, {p.x, y + 3.0f * k}, 1.0f * k, Color::hex(0x2A2A2A));
        }
    }
}

// Base is the lower left corner of the wall, not its middle as with the trees. Paint order
// matters: wall, chimney, roof, windows and door, so that the roof hides the chimney's foot.
void Scenery::house(Vec2 base, float width, float height, Color wall, Color roof, bool lit) {
    const float ox = rng_.range(0, 100);
    canvas_.fillRect(base.x, base.y - height, width, height, Shader([=, this](float x, float y) {
                         return wall * (1.0f + 0.12f * noise_.fbm(x * 0.15f + ox, y * 0.15f, 2) -
                                        0.15f * std::clamp((x - base.x) / width, 0.0f, 1.0f));
                     }));
    const float over = width * 0.12f, roofH = height * rng_.range(0.55f, 0.8f);
    if (rng_.chance(0.3f))
        canvas_.fillRect(base.x + width * 0.65f, base.y - height - roofH * 0.9f, width * 0.12f, roofH * 0.5f, roof * 0.8f);
    canvas_.fillPolygon({{base.x - over, base.y - height}, {base.x + width * 0.5f, base.y - height - roofH},
                         {base.x + width + over, base.y - height}},
                        Shader([=](float x, float) {
                            return roof * (x < base.x + width * 0.5f ? 1.1f : 0.85f);
                        }));
    const Color glass = lit ? Color{1.0f, 0.82f, 0.42f} : Color{0.25f, 0.32f, 0.42f};
    const int windows = width > height ? 2 : 1;
    for (int i = 0; i < windows; ++i) {
        const float wx = base.x + width * (windows == 1 ? 0.35f : 0.18f + 0.45f * i);
        const float wy = base.y - height * 0.72f;
        // The glow goes on before the pane, so the light spills onto the wall and the glass itself
        // stays crisp.
        if (lit) canvas_.fillCircle(wx + width * 0.1f, wy + height * 0.12f, width * 0.3f, glass, 0.25f, width * 0.25f);
        canvas_.fillRect(wx, wy, width * 0.2f, height * 0.26f, glass);
    }
    // The door's top is at 0.45 of the height and the windows end at 0.72 - 0.26 = 0.46, so the
    // door does not cut into the right window although they share columns.
    canvas_.fillRect(base.x + width * 0.7f, base.y - height * 0.45f, width * 0.16f, height * 0.45f, roof * 0.6f);
}

// Overwrites everything from waterY down with a mirrored copy of the picture above it. Paint the
// far shore and sky before this call, and boats, waves or glitter after it, or they are lost.
void Scenery::reflect(float waterY, Color tint, float tintAmount, float ripple, float stretch) {
    const int y0 = static_cast<int>(std::ceil(waterY));
    const float depthSpan = std::max(h() - waterY, 1.0f);
    const float ox = rng_.range(0, 100);
    for (int y = y0; y < canvas_.height(); ++y) {
        const float d = y - waterY;
        const float k = d / depthSpan;
        // A stretch above 1 reaches farther up for each row down, which squeezes the mirrored
        // scene. With waterY 300, y 340 and stretch 1.5 the source row is 300 - 60 - 1 = 239. The
        // bound of 0.5 holds rows that would look above the picture at its top line.
        const float srcY = std::max(0.5f, waterY - d * stretch - 1.0f);
        for (int x = 0; x < canvas_.width(); ++x) {
            const float wob = noise_.at(x * 0.012f + ox, y * 0.22f) * 2.0f + std::sin(y * 0.8f + x * 0.03f) * 0.6f;
            // The sideways shift grows from 0.3 to 1.8 times the ripple towards the viewer, so the
            // mirror image is steadiest at the far shore.
            const Color src = canvas_.sample(x + 0.5f + wob * ripple * (0.3f + k * 1.5f), srcY);
            const float streak = noise_.at(x * 0.004f - ox, y * 0.3f);
            // Wind-roughened patches lie brighter or duller on the water than the calm between.
            const float patch = noise_.fbm(x * 0.007f + ox, y * 0.04f, 3);
            Color c = src.mix(tint, std::clamp(tintAmount + 0.25f * k, 0.0f, 1.0f)) * (0.92f + 0.1f * streak + 0.22f * patch);
            canvas_.set(x, y, c);
        }
    }
}

void Scenery::waves(float y0, float y1, Color crest, float alpha) {
    // The number follows the area, one stroke per 60 square pixels: 800 by 150 gives 2000. Strokes
    // get longer, thicker and more bowed towards y1, which gives the surface its depth.
    const int count = static_cast<int>(w() * (y1 - y0) / 60.0f);
    for (int i = 0; i < count; ++i) {
        const float y = rng_.range(y0, y1);
        const float t = (y - y0) / std::max(y1 - y0, 1.0f);
        const float len = (4.0f + 26.0f * t) * rng_.range(0.5f, 1.4f);
        const float x = rng_.range(-len, w());
        const float bow = (1.0f + 2.5f * t) * rng_.range(0.3f, 1.0f);
        canvas_.strokePath({{x, y}, {x + len * 0.5f, y - bow}, {x + len, y}}, 0.6f + 1.6f * t, 0.3f, crest,
                           alpha * rng_.range(0.4f, 1.0f));
    }
}

void Scenery::glitter(float x, float y0, float y1, Color colour, float spread) {
    const int count = static_cast<int>((y1 - y0) * 3.0f);
    for (int i = 0; i < count; ++i) {
        const float t = rng_.uniform();
        // Squaring t crowds the glints near y0: half of them fall in the first quarter of the
        // height. The sideways spread widens with the same square, so the path of light opens
        // towards the viewer.
        const float y = y0 + (y1 - y0) * t * t;
        const float half = spread * (0.15f + t * t) * rng_.normal();
        const float len = (3.0f + 22.0f * t) * rng_.range(0.4f, 1.2f);
        const float cx = x + half;
        canvas_.strokeLine({cx - len * 0.5f, y}, {cx + len * 0.5f, y}, 0.8f + 1.8f * t, colour,
                           rng_.range(0.35f, 0.9f) * (1.0f - 0.4f * t));
    }
}

// Size is half the length of the hull. The strip above c.y - 0.1 * size is lighter and reads as
// the rim, and the thin dark ellipse painted last ties the boat to the water.
void Scenery::rowBoat(Vec2 c, float size, Color hull) {
    canvas_.fillPolygon({{c.x - size, c.y - size * 0.18f}, {c.x + size, c.y - size * 0.22f},
                         {c.x + size * 0.7f, c.y + size * 0.12f}, {c.x - size * 0.75f, c.y + size * 0.12f}},
                        Shader([=](float, float y) { return hull * (y < c.y - size * 0.1f ? 1.2f : 0.85f); }));
    canvas_.strokeLine({c.x - size * 0.2f, c.y - size * 0.2f}, {c.x + size * 0.6f, c.y - size * 0.55f}, size * 0.05f,
                       hull * 0.6f);
    canvas_.fillEllipse(c.x, c.y + size * 0.14f, size * 1.05f, size * 0.06f, 0, hull * 0.4f, 0.4f, 2.0f);
}

// The parameter w hides the method w() in here, so the canvas width cannot be read by that name
// inside this body.
void Scenery::sailboat(Vec2 w, float size, Color hull, Color sail) {
    const float mast = size * 1.4f;
    canvas_.fillPolygon({{w.x - size * 0.6f, w.y - size * 0.16f}, {w.x + size * 0.62f, w.y - size * 0.18f},
                         {w.x + size * 0.42f, w.y + size * 0.02f}, {w.x - size * 0.45f, w.y + size * 0.02f}},
                        hull);
    canvas_.strokeLine({w.x, w.y - size * 0.16f}, {w.x, w.y - size * 0.16f - mast}, std::max(0.8f, size * 0.03f),
                       Color{0.35f, 0.25f, 0.18f});
    const Vec2 top{w.x, w.y - size * 0.2f - mast};
    canvas_.fillPolygon({top, {w.x + size * 0.55f, w.y - size * 0.24f}, {w.x + size * 0.02f, w.y - size * 0.24f}},
                        Shader([=](float x, float) { return sail * (0.85f + 0.25f * (x - w.x) / size); }));
    canvas_.fillPolygon({{top.x - size * 0.02f, top.y + mast * 0.15f}, {w.x - size * 0.02f, w.y - size * 0.24f},
                         {w.x - size * 0.45f, w.y - size * 0.26f}},
                        sail * 0.85f);
    canvas_.fillEllipse(w.x, w.y + size * 0.03f, size * 0.7f, size * 0.05f, 0, hull * 0.5f, 0.35f, 2.0f);
}

void Scenery::rock(Vec2 c, float size, Color colour) {
    std::vector<Vec2> pts;
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        // Angles run from pi to two pi, where the sine is negative, so the points form an upper
        // half outline from left to right. Closing the polygon then gives a flat foot at c.y. Nine
        // points make eight steps of 22.5 degrees.
        const float a = 3.14159f * (1.0f + static_cast<float>(i) / (n - 1));
        const float rr = size * rng_.range(0.7f, 1.05f);
        pts.push_back({c.x + std::cos(a) * rr * 1.3f, c.y + std::sin(a) * rr * 0.8f});
    }
    const float ox = rng_.range(0, 100);
    canvas_.fillPolygon(pts, Shader([=, this](float x, float y) {
                            const float lit = std::clamp((c.x - x) / size * 0.4f + (c.y - y) / size * 0.6f, -1.0f, 1.0f);
                            return colour * (0.85f + 0.3f * lit + 0.15f * noise_.fbm(x * 0.08f + ox, y * 0.08f, 3));
                        }));
}

// Paints the islet on a clear canvas of its own, because its outline is needed twice: once upright
// and once mirrored. Only the islet is mirrored this way, whatever lies behind it on the main
// canvas.
void Scenery::islet(Vec2 waterline, float width, Color ground, Color trees, Color light, float reflection) {
    const int cw = static_cast<int>(width * 1.3f), ch = static_cast<int>(width * 0.9f);
    Canvas piece(cw, ch, Color{}, 0.0f);
    // The trees draw from a forked stream, so how many there are does not shift what the main
    // stream gives to later painters.
    Rng local = rng_.fork();
    Scenery painter(piece, local);
    // The ground line leaves room above for the trees. With width 100 the canvas is 90 high and
    // the line lies at 73.8, while the tallest tree is 60.
    const float base = ch * 0.82f;
    piece.fillEllipse(cw * 0.5f, base, width * 0.5f, width * 0.08f, 0, ground);
    const int n = 4 + local.below(4);
    for (int i = 0; i < n; ++i) {
        const float x = cw * 0.5f + (local.uniform() - 0.5f) * width * 0.75f;
        const float tall = width * local.range(0.25f, 0.6f) * (1.0f - std::fabs(x - cw * 0.5f) / width);
        painter.pine({x, base + local.range(-2.0f, 2.0f)}, tall, trees, light);
    }
    const int ox = static_cast<int>(waterline.x - cw * 0.5f), oy = static_cast<int>(waterline.y - base);
    canvas_.draw(piece, ox, oy);
    for (int y = 0; y < static_cast<int>(base); ++y) {
        // Rows just above the ground line land just below the waterline, and higher rows farther
        // down. With the ground line cut to 73 and the waterline at 300, row 72 goes to 301 and
        // row 0 to 373.
        const int ty = static_cast<int>(waterline.y) + (static_cast<int>(base) - y);
        const float wob = noise_.at(y * 0.3f, 2.0f) * 2.0f;
        for (int x = 0; x < cw; ++x) {
            const float a = piece.alphaAt(x, y);
            if (a > 0) canvas_.blend(ox + x + static_cast<int>(wob), ty, piece.get(x, y) * 0.7f, a * reflection);
        }
    }
}

void Scenery::gulls(int count, float y0, float y1, Color colour) {
    for (int i = 0; i < count; ++i) {
        const float x = rng_.range(0.05f, 0.95f) * w(), y = rng_.range(y0, y1);
        const float s = rng_.range(4.0f, 10.0f);
        const float flap = rng_.range(0.2f, 0.7f);
        // Both wings meet at the body in (x, y). The joint stands 0.25 * s above it and the tip
        // flap * s, so a flap of 0.2 gives drooping tips and 0.7 a raised V.
        canvas_.strokePath({{x - s, y - s * flap}, {x - s * 0.45f, y - s * 0.25f}, {x, y}}, 1.3f, 1.0f, colour);
        canvas_.strokePath({{x, y}, {x + s * 0.45f, y - s * 0.25f}, {x + s, y - s * flap}}, 1.0f, 1.3f, colour);
    }
}

// Repaints the picture with short strokes in the colours already there, so it belongs after the
// scene is painted. Later strokes may pick up earlier ones, which lets colours drag into each
// other.
void Scenery::brushStrokes(int count, float length, float width, float alpha) {
    const float ox = rng_.range(0, 100);
    for (int i = 0; i < count; ++i) {
        const float x = rng_.range(0, w()), y = rng_.range(0, h());
        // Slow noise sets the direction, so neighbouring strokes flow together in swirls. The
        // middle point is then pushed at right angles to the stroke by bend, which curves it.
        const float a = noise_.fbm(x * 0.005f + ox, y * 0.005f, 2) * kPi * 1.5f;
        const float len = length * rng_.range(0.6f, 1.4f);
        const Color c = canvas_.sample(x, y).shifted(rng_.range(-0.01f, 0.01f), rng_.range(-0.04f, 0.04f),
                                                     rng_.range(-0.05f, 0.05f));
        const float ca = std::cos(a), sa = std::sin(a);
        const float bend = rng_.range(-0.25f, 0.25f) * len;
        canvas_.strokePath({{x - ca * len * 0.5f, y - sa * len * 0.5f},
                            {x - sa * bend, y + ca * bend},
                            {x + ca * len * 0.5f, y + sa * len * 0.5f}},
                           width, width * 0.4f, c, alpha);
    }
}

// Meant as the last step, since grain, wash and vignette work on whatever the pixels hold. Each
// call applies them again, so a second one would deepen the effect.
void Scenery::finish(float grain, float vignette) {
    const float ox = rng_.range(0, 100);
    const Color paper{0.96f, 0.93f, 0.86f};
    const float cx = w() * 0.5f, cy = h() * 0.5f;
    const float rr = cx * cx + cy * cy;
    // A watercolour wash: the pigment pooled unevenly in broad soft patches, so that two
    // stretches of one plain sky or sea differ in shade as they would on painted paper. The
    // patches are a hundred pixels wide, so a grid of 8 pixels, blended, draws them in full.
    constexpr int kStep = 8;
    // Blending reads one grid point to the right and one below, also in a last cell that is only
    // partly covered. With a width of 801, x = 800 falls in cell 100 and reads point 101, so 102
    // points are needed.
    const int gw = canvas_.width() / kStep + 2, gh = canvas_.height() / kStep + 2;
    std::vector<float> pools(static_cast<size_t>(gw) * gh), tints(pools.size());
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            const float x = static_cast<float>(gx * kStep), y = static_cast<float>(gy * kStep);
            pools[static_cast<size_t>(gy) * gw + gx] = noise_.fbm(x * 0.011f + ox, y * 0.011f - ox, 3);
            tints[static_cast<size_t>(gy) * gw + gx] = noise_.fbm(x * 0.017f - ox, y * 0.017f + 37.0f, 2);
        }
    const auto washAt = [&](const std::vector<float>& grid, int x, int y) {
        const int gx = x / kStep, gy = y / kStep;
        const float fx = static_cast<float>(x % kStep) / kStep, fy = static_cast<float>(y % kStep) / kStep;
        // Points at the upper left corner of the cell. The grid is stored row by row, so row[gw]
        // is the point directly below row[0].
        const float* row = &grid[static_cast<size_t>(gy) * gw + gx];
        const float top = row[0] + (row[1] - row[0]) * fx, bottom = row[gw] + (row[gw + 1] - row[gw]) * fx;
        return top + (bottom - top) * fy;
    };
    canvas_.apply([&, ox](int x, int y, Color c) {
        const float fine = noise_.at(x * 0.8f + ox, y * 0.8f);
        const float fibre = noise_.fbm(x * 0.04f, y * 0.5f + ox, 2);
        const float weave = std::sin(x * 2.2f) * std::sin(y * 2.2f);
        const float d = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / rr;
        c = c * (1.0f + grain * (0.55f * fine + 0.35f * fibre + 0.2f * weave));
        const float pool = washAt(pools, x, y), tint = washAt(tints, x, y);
        // The product changes bright areas most, while the added parts let dark areas vary too. A
        // positive tint warms the pixel by raising red and lowering blue.
        c = c * (1.0f + 0.26f * pool) + Color{0.045f, 0.015f, -0.04f} * tint + Color{0.025f, 0.025f, 0.03f} * pool;
        // d is 0 at the centre and 1 in the corners. Its square keeps the middle almost untouched:
        // in a square picture the middle of an edge has d = 0.5 and loses only a quarter of what
        // the corners lose.
        c = c * (1.0f - vignette * d * d);
        return c.mix(paper, 0.035f);
    });
}

}  // namespace Picgen
