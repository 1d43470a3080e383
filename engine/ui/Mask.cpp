#include "engine/ui/Mask.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::Mask, "Mask")

// The rectangular clip of scroll views, under the name layouts know it by.
ENGINE_REGISTER_COMPONENT(engine::Mask, "RectMask2D")

namespace engine {

void Mask::worldPolygon(const Matrix4& m, std::vector<Vec2>& out) const {
    out.clear();
    auto* rt = gameObject().rawComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    auto add = [&](float x, float y) {
        Vec3 w = m.transformPoint({x, y, 0});
        out.push_back({w.x, w.y});
    };
    if (shape == Shape::Rectangle) {
        add(r.x, r.y);
        add(r.xMax(), r.y);
        add(r.xMax(), r.yMax());
        add(r.x, r.yMax());
    } else if (shape == Shape::Arch) {
        // The crown is half an ellipse over the full width, never taller than the rectangle.
        const int sides = 24;
        float rx = r.width / 2, ry = std::min(r.width / 2, r.height);
        Vec2 c{r.center().x, r.yMax() - ry};
        add(r.x, r.y);
        add(r.xMax(), r.y);
        for (int i = 0; i <= sides; ++i) {
            float a = float(i) * 3.14159265f / sides;
            add(c.x + std::cos(a) * rx, c.y + std::sin(a) * ry);
        }
    } else {
        // 48 sides keep the edge within a fraction of a pixel at interface sizes.
        const int sides = 48;
        Vec2 c = r.center();
        for (int i = 0; i < sides; ++i) {
            float a = float(i) * 6.2831853f / sides;
            add(c.x + std::cos(a) * r.width / 2, c.y + std::sin(a) * r.height / 2);
        }
    }
    // A mirrored transform turns the winding round; clipping wants it counter-clockwise.
    float area = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        Vec2 a = out[i], b = out[(i + 1) % out.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(out.begin(), out.end());
}

void Mask::loadProperties(const nlohmann::json& p, const LoadContext&) {
    std::string s = p.value("shape", std::string(shape == Shape::Ellipse ? "ellipse" : shape == Shape::Arch ? "arch" : "rectangle"));
    shape = (s == "ellipse" || s == "circle") ? Shape::Ellipse : s == "arch" ? Shape::Arch : Shape::Rectangle;
    showMaskGraphic = p.value("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
