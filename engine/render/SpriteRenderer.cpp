/*
 * Draws a sprite with its object's world matrix, measures the rectangle it covers and reads its
 * settings from layout JSON.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/render/LayoutValues.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

ENGINE_REGISTER_COMPONENT(engine::SpriteRenderer, "SpriteRenderer")

namespace engine {

void SpriteRenderer::draw(RenderContext& context) {
    if (!sprite || color.a <= 0.f) return;
    Matrix4 model = transform().localToWorldMatrix();
    // The flip is multiplied on the right, so it mirrors the sprite in its own space before the
    // object's rotation and position apply.
    if (flipX || flipY) model = model * Matrix4::trs({}, {}, {flipX ? -1.f : 1.f, flipY ? -1.f : 1.f, 1.f});
    context.drawSprite(*sprite, model, color);
}

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    Vec2 size = sprite->size();
    Vec2 pivot = sprite->pivot();
    Matrix4 m = transform().localToWorldMatrix();
    // Corners are laid out around the pivot: size 2 x 1 with pivot (0.5, 0.5) spans -1..1 by
    // -0.5..0.5. Turned by 90 degrees, the box becomes 1 wide and 2 high.
    Vec3 corners[4] = {
        m.transformPoint({-pivot.x * size.x, -pivot.y * size.y, 0}),
        m.transformPoint({(1 - pivot.x) * size.x, -pivot.y * size.y, 0}),
        m.transformPoint({(1 - pivot.x) * size.x, (1 - pivot.y) * size.y, 0}),
        m.transformPoint({-pivot.x * size.x, (1 - pivot.y) * size.y, 0}),
    };
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (auto& c : corners) {
        x0 = std::min(x0, c.x); x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y); y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Missing keys keep the present values. A sorting order or flip of the wrong type throws, and what
// was read before it stays set.
void SpriteRenderer::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    if (p.contains("sprite") && p["sprite"].is_string()) sprite = context.sprite(p["sprite"].get<std::string>());
    if (p.contains("color")) color = layout::readColor(p["color"], color);
    sortingOrder = p.value("sortingOrder", sortingOrder);
    flipX = p.value("flipX", flipX);
    flipY = p.value("flipY", flipY);
}

}  // namespace engine
