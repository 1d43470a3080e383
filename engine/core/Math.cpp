/*
 * Does the longer work of the value types: stepping towards a target without overshoot, and
 * converting colours between hex text, floats and bytes.
 */
#include "engine/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace engine {

float moveTowards(float from, float to, float maxDelta) {
    if (std::fabs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

Vec3 Vec3::moveTowards(Vec3 from, Vec3 to, float maxDelta) {
    Vec3 d = to - from;
    float len = d.length();
    // The zero test matters for a negative maxDelta: it keeps coinciding points from dividing by
    // zero.
    if (len <= maxDelta || len == 0.f) return to;
    return from + d / len * maxDelta;
}

Color Color::fromHex(const char* hex, Color fallback) {
    if (!hex || hex[0] != '#') return fallback;
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return fallback;
    for (size_t i = 1; i <= n; ++i) {
        char c = hex[i];
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!ok) return fallback;
    }
    unsigned long v = std::strtoul(hex + 1, nullptr, 16);
    // Six digits get an opaque alpha: "#102030" becomes 0x102030FF.
    if (n == 6) v = (v << 8) | 0xFF;
    return {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f};
}

Color32 Color32::fromColor(Color c) {
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5, then 128.
    auto to8 = [](float v) { return uint8_t(clamp01(v) * 255.f + 0.5f); };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

}  // namespace engine
