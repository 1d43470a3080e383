#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"

namespace engine {

// A polyline of plain colour: its width runs from startWidth to endWidth and its colour from
// startColor to endColor along its length. Corners are mitred (bevelled when very sharp).
class LineRenderer : public Renderable {
public:
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();
    // World points by default; local points of the object when false.
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;

    void setPositions(std::vector<Vec3> points) { points_ = std::move(points); }
    const std::vector<Vec3>& positions() const { return points_; }
    int positionCount() const { return int(points_.size()); }
    void setPosition(int index, Vec3 point);
    Vec3 position(int index) const;
    void setWidth(float width) { startWidth = endWidth = width; }
    void setColor(Color color) { startColor = endColor = color; }

    void draw(RenderContext& context) override;
    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

private:
    std::vector<Vec3> points_;
};

}  // namespace engine
