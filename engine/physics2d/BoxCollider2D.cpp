#include "engine/physics2d/BoxCollider2D.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/LayoutValues.h"

ENGINE_REGISTER_COMPONENT(engine::BoxCollider2D, "BoxCollider2D")

namespace engine {

namespace {
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

bool BoxCollider2D::overlapPoint(Vec2 p) const {
    // The box's corners in the world: a convex quadrilateral (a line or a point when the
    // object is scaled to nothing, which nothing can touch).
    Matrix4 m = transform().localToWorldMatrix();
    float hx = size.x / 2, hy = size.y / 2;
    Vec2 c[4] = {m.transformPoint({offset.x - hx, offset.y - hy, 0}).xy(), m.transformPoint({offset.x + hx, offset.y - hy, 0}).xy(),
                 m.transformPoint({offset.x + hx, offset.y + hy, 0}).xy(), m.transformPoint({offset.x - hx, offset.y + hy, 0}).xy()};
    float area = cross(c[1] - c[0], c[2] - c[0]) + cross(c[2] - c[0], c[3] - c[0]);
    if (std::fabs(area) < 1e-12f) return false;
    float sign = area > 0 ? 1.f : -1.f;
    // Inside (or on an edge) when on the inner side of all four edges.
    for (int i = 0; i < 4; ++i)
        if (sign * cross(c[(i + 1) % 4] - c[i], p - c[i]) < 0) return false;
    return true;
}

void BoxCollider2D::loadProperties(const nlohmann::json& p, const LoadContext&) {
    if (p.contains("size")) size = layout::readVec2(p["size"], size);
    if (p.contains("offset")) offset = layout::readVec2(p["offset"], offset);
}

}  // namespace engine
