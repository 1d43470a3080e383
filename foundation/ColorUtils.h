#pragma once
#include <cstdint>

#include "engine/core/Math.h"

class ColorUtils {
public:
    // 0xRRGGBB to a colour with alpha 1.
    static engine::Color ToRGB(uint32_t val);
    // from + (to - from) * v per channel, alpha 1; v is not clamped.
    static engine::Color ToGradients(engine::Color from, engine::Color to, float v);
};
