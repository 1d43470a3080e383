#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A scroll view: drags move its content inside the viewport, a fling carries on and slows
// down, and content dragged past its ends springs back (elastic) or stops (clamped). The
// viewport clips the content when it carries a mask.
class ScrollRect : public Component, public PointerHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // absent: the scroll view's own rectangle
    bool horizontal = true, vertical = true;
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of the fling's speed left after one second.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40;
    UIEvent<Vec2> onValueChanged;

    // 0 is the left (bottom) end, 1 the right (top) end.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float x);
    void setVerticalNormalizedPosition(float y);
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }
    // Moves the content the least that brings `child` (an element of it) wholly into view.
    void scrollToShow(const RectTransform& child);

    bool takesDrag() const override { return true; }
    bool takesScroll() const override { return true; }
    void onPointerDown(PointerEvent& e) override;
    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
    void onScroll(PointerEvent& e, Vec2 steps) override;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void lateUpdate() override;

private:
    RectTransform* view() const;
    // Content and view rectangles in the view's local space.
    bool bounds(Rect& viewBounds, Rect& contentBounds) const;
    Vec2 offsetFor(Vec2 delta) const;
    void setContentPosition(Vec2 position);
    bool pointerLocal(const PointerEvent& e, Vec2& local) const;

    bool dragging_ = false;
    Vec2 velocity_;
    Vec2 pointerStart_, contentStart_;
    Vec2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine
