#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/ColorTarget.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;
class UIMesh;

// An interface element that draws (images, texts). Its canvas draws it in hierarchy order;
// later siblings cover earlier ones. `color` is the element's own colour; a selectable's
// transition tints on top of it, so game code that sets the colour never fights a button.
class Graphic : public Component, public ColorTarget {
public:
    using Family = Graphic;
    Graphic() { joinFamily(this); }

    Color color = Color::white();
    // Whether raycasts (taps, the gesture filter) can hit this element.
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void setTint(Color tint) { tint_ = tint; }
    void setAlpha(float alpha) { color.a = alpha; }
    Color tweenColor() const override { return color; }
    void setTweenColor(Color c) override { color = c; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // The triangles for this frame in local space, drawn `pixelScale` device pixels per unit.
    virtual void populateMesh(UIMesh& mesh, float pixelScale) = 0;
    virtual const Texture* mainTexture() const { return nullptr; }
    // Size the layout would like for this element (text extent, sprite size); negative: none.
    virtual Vec2 preferredSize() { return {-1, -1}; }

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void awake() override;

private:
    Color tint_ = Color::white();
};

}  // namespace engine
