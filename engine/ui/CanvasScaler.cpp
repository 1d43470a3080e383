/*
 * Turns a drawing area in pixels into one scale factor and loads the settings that steer it. A
 * constant-size scaler ignores the area; otherwise the ratios of width and height to the design
 * size are combined by the match mode.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/LayoutValues.h"

ENGINE_REGISTER_COMPONENT(engine::CanvasScaler, "CanvasScaler")

namespace engine {

float CanvasScaler::factorFor(Vec2 px) const {
    if (mode == Mode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // An empty area or design size would give a zero factor or a division by zero, so it falls
    // back to 1.
    if (px.x <= 0 || px.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float w = px.x / referenceResolution.x, h = px.y / referenceResolution.y;
    switch (screenMatchMode) {
        // For 1280 x 1136 pixels on a 640 x 1136 design the ratios are 2 and 1: Expand takes 1,
        // Shrink takes 2.
        case ScreenMatchMode::Expand: return std::min(w, h);
        case ScreenMatchMode::Shrink: return std::max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // The same ratios have logs 1 and 0; a match of 0.5 blends them to 0.5, a factor of about
    // 1.41.
    float lw = std::log2(w), lh = std::log2(h);
    return std::exp2(lw + (lh - lw) * clamp01(matchWidthOrHeight));
}

void CanvasScaler::loadProperties(const nlohmann::json& p, const LoadContext&) {
    // An absent key keeps the current mode.
    std::string m = p.value("mode", std::string(mode == Mode::ConstantPixelSize ? "ConstantPixelSize" : "ScaleWithScreenSize"));
    mode = m == "ConstantPixelSize" ? Mode::ConstantPixelSize : Mode::ScaleWithScreenSize;
    if (p.contains("referenceResolution")) referenceResolution = layout::readVec2(p["referenceResolution"], referenceResolution);
    if (p.contains("screenMatchMode")) {
        std::string match = p.value("screenMatchMode", std::string());
        if (match == "Expand") {
            screenMatchMode = ScreenMatchMode::Expand;
        } else if (match == "Shrink") {
            screenMatchMode = ScreenMatchMode::Shrink;
        } else if (match == "MatchWidthOrHeight") {
            screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
        } else {
            Log::warning("CanvasScaler: unknown screenMatchMode '" + match + "'; matching width or height");
        }
    }
    matchWidthOrHeight = p.value("matchWidthOrHeight", matchWidthOrHeight);
    scaleFactor = p.value("scaleFactor", scaleFactor);
}

}  // namespace engine
