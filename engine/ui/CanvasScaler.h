#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Decides how many screen pixels one design unit takes. The game's canvases scale with the
// screen from a 640 x 1136 design size. Expand (the default) keeps the whole design inside any
// window: the canvas grows beyond the design on the long side, where stretched backgrounds
// extend; on a window taller than the design it matches the width.
class CanvasScaler : public Component {
public:
    using Family = CanvasScaler;
    CanvasScaler() { joinFamily(this); }

    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
    Mode mode = Mode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    Vec2 referenceResolution{640, 1136};
    // With MatchWidthOrHeight: 0 matches the width, 1 the height, between them a blend in
    // log space.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // for ConstantPixelSize

    // Pixels per design unit for a drawing area of `pixels`.
    float factorFor(Vec2 pixels) const;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;
};

}  // namespace engine
