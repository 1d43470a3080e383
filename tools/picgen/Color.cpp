/*
 * Converts packed 0xRRGGBB and hue, saturation and value into float RGB, and shifts a colour by
 * working out its HSV and going back through hsv().
 */
#include "Color.h"

#include <algorithm>
#include <cmath>

namespace Picgen {

Color Color::hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
}

Color Color::hsv(float h, float s, float v) {
    // Hue wraps, so -0.25 becomes 0.75 and a shift past either end stays on the colour wheel.
    h = h - std::floor(h);
    s = std::clamp(s, 0.0f, 1.0f);
    const float c = v * s;
    const float hp = h * 6.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    Color out;
    switch (static_cast<int>(hp) % 6) {
        case 0: out = {c, x, 0}; break;
        case 1: out = {x, c, 0}; break;
        case 2: out = {0, c, x}; break;
        case 3: out = {0, x, c}; break;
        case 4: out = {x, 0, c}; break;
        default: out = {c, 0, x}; break;
    }
    // Lifts the three channels equally, so the largest ends up at v.
    const float m = v - c;
    return {out.r + m, out.g + m, out.b + m};
}

float Color::luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

Color Color::clamped() const {
    return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f)};
}

Color Color::mix(const Color& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t};
}

Color Color::shifted(float dHue, float dSat, float dVal) const {
    const Color c = clamped();
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    float h = 0;
    if (d > 1e-6f) {
        // Adding 6 keeps reds that lean to blue positive: r=1, g=0, b=0.5 gives 5.5 rather than
        // -0.5.
        if (mx == c.r) h = std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
        else if (mx == c.g) h = (c.b - c.r) / d + 2.0f;
        else h = (c.r - c.g) / d + 4.0f;
        h /= 6.0f;
    }
    // Black gets zero saturation instead of a division by zero.
    const float s = mx > 1e-6f ? d / mx : 0.0f;
    return hsv(h + dHue, s + dSat, std::clamp(mx + dVal, 0.0f, 1.0f));
}

}  // namespace Picgen
