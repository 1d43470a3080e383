#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/tween/ColorTarget.h"

namespace engine {

class Sprite;

// Draws a sprite at its object's transform, tinted by a colour with alpha (which colour and
// fade tweens drive).
class SpriteRenderer : public Renderable, public ColorTarget {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;

    void draw(RenderContext& context) override;
    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;
    // World-space bounds of the drawn sprite (axis-aligned), for point queries and framing.
    Rect bounds() const;

    Color tweenColor() const override { return color; }
    void setTweenColor(Color c) override { color = c; }
};

}  // namespace engine
