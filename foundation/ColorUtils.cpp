/*
 * Unpacks a packed RGB number into channels and blends two colours linearly.
 */
#include "foundation/ColorUtils.h"

engine::Color ColorUtils::ToRGB(uint32_t val) {
    // About 1/255: 0xFF8000 gives red 1, green 0.502, blue 0.
    constexpr float k = 0.003921569f;
    return {float((val >> 16) & 0xFF) * k, float((val >> 8) & 0xFF) * k, float(val & 0xFF) * k, 1.f};
}

engine::Color ColorUtils::ToGradients(engine::Color from, engine::Color to, float v) {
    return {from.r + (to.r - from.r) * v, from.g + (to.g - from.g) * v, from.b + (to.b - from.b) * v, 1.f};
}
