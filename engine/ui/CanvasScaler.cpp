#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/LayoutValues.h"

ENGINE_REGISTER_COMPONENT(engine::CanvasScaler, "CanvasScaler")

namespace engine {

float CanvasScaler::factorFor(Vec2 px) const {
    if (mode == Mode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (px.x <= 0 || px.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float w = std::log2(px.x / referenceResolution.x), h = std::log2(px.y / referenceResolution.y);
    return std::exp2(w + (h - w) * clamp01(matchWidthOrHeight));
}

void CanvasScaler::loadProperties(const nlohmann::json& p, const LoadContext&) {
    std::string m = p.value("mode", std::string(mode == Mode::ConstantPixelSize ? "ConstantPixelSize" : "ScaleWithScreenSize"));
    mode = m == "ConstantPixelSize" ? Mode::ConstantPixelSize : Mode::ScaleWithScreenSize;
    if (p.contains("referenceResolution")) referenceResolution = layout::readVec2(p["referenceResolution"], referenceResolution);
    matchWidthOrHeight = p.value("matchWidthOrHeight", matchWidthOrHeight);
    scaleFactor = p.value("scaleFactor", scaleFactor);
}

}  // namespace engine
