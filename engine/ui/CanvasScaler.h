#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Decides how many screen pixels one design unit takes. The game's canvases scale with the
// screen from a 640 x 1136 design size, matching its width (the layouts grow in height on
// taller screens).
class CanvasScaler : public Component {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
    Mode mode = Mode::ScaleWithScreenSize;
    Vec2 referenceResolution{640, 1136};
    // 0 matches the width, 1 the height, between them a blend in log space.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize

    // Pixels per design unit for a drawing area of `pixels`.
    float factorFor(Vec2 pixels) const;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;
};

}  // namespace engine
