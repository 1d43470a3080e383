#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Matrix4.h"

namespace engine {

// Clips everything below it, for drawing and for hits, to its rectangle, to the ellipse
// inscribed in it (a round jacket), or to an arch: the rectangle with a half-round top as wide
// as the rectangle (a doorway). Nested masks intersect.
class Mask : public Component {
public:
    using Family = Mask;
    Mask() { joinFamily(this); }

    enum class Shape { Rectangle, Ellipse, Arch };
    Shape shape = Shape::Rectangle;
    // Whether the mask's own image is drawn (the clipping holds either way).
    bool showMaskGraphic = true;

    // The clip region in world space as a convex polygon (counter-clockwise).
    void worldPolygon(const Matrix4& localToWorld, std::vector<Vec2>& out) const;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;
};

}  // namespace engine
