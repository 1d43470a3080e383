/*
 * Gives vectors, colours and rectangles as plain values whose operators return new objects and
 * leave their operands alone. A Vec2 turns into a Vec3 implicitly with z at 0, while the way back
 * is the explicit xy(). Interpolation does not clamp t, so a t outside 0..1 extrapolates; the
 * moveTowards functions stop at their target instead. Colours go from floats to bytes by clamping
 * and rounding, and back by dividing by 255.
 */
#pragma once
#include <cmath>
#include <cstdint>

// Small value types shared by every engine module. World space is y-up.
namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Steps along the straight line and lands exactly on `to` once it is within maxDelta: from (0,
    // 0, 0) to (3, 4, 0), length 5, a maxDelta of 1 gives (0.6, 0.8, 0).
    static Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta);
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// Colour with float channels 0..1, as the game's rules compute them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // "#RRGGBB" or "#RRGGBBAA"; returns `fallback` for anything else.
    static Color fromHex(const char* hex, Color fallback = white());
    static Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

// 8-bit colour, as stored in pixels and in the layouts' byte colours.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    // Bytes survive the round trip: n / 255 scales back to about n, and the rounding in fromColor
    // lands on n.
    Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    static Color32 fromColor(Color c);
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    // Half-open on both axes, so a point on the border of two adjoining rects belongs to one of
    // them: x 0 with width 10 holds 0 but not 10. A zero or negative size contains nothing.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// At t = 1 float rounding can leave the result slightly off b.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
float moveTowards(float from, float to, float maxDelta);

}  // namespace engine
