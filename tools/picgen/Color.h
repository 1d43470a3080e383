#pragma once
#include <cstdint>

namespace Picgen {

// Linear-ish RGB in 0..1; painters mix freely and the canvas clamps on output.
struct Color {
    float r = 0, g = 0, b = 0;

    static Color hex(uint32_t rgb);
    // h in turns (0..1), s and v in 0..1.
    static Color hsv(float h, float s, float v);

    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Color operator*(float k) const { return {r * k, g * k, b * k}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b}; }

    float luma() const;
    Color clamped() const;
    Color mix(const Color& o, float t) const;
    // Moves saturation and value by the given amounts, keeping the hue.
    Color shifted(float dHue, float dSat, float dVal) const;
};

// The painters write their palettes as 0xRRGGBB literals.
inline Color hx(uint32_t rgb) { return Color::hex(rgb); }

}  // namespace Picgen
