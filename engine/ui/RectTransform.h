#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;

// The rectangle of an interface element inside its parent's rectangle: anchors (fractions of
// the parent), a pivot (fraction of its own size), the pivot's offset from the anchors and the
// size beyond the anchors' span. Rotation and scale stay on the object's transform. The
// transform's local position follows the rectangle; a tween that moves the transform moves
// the rectangle with it.
class RectTransform : public Component {
public:
    using Family = RectTransform;
    RectTransform() { joinFamily(this); }

    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Size along an axis, whatever the anchors.
    void setSizeWithCurrentAnchors(Axis axis, float size);
    void setSize(Vec2 size);

    // The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    Vec2 size() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void worldCorners(Vec3 out[4]) const;
    // Whether a local point lies inside the rectangle.
    bool containsLocal(Vec2 local) const { return rect().contains(local); }
    RectTransform* parentRect() const;

    // Screen point (pixels, origin bottom-left) to this rectangle's local space, through the
    // camera (absent: screen pixels are world units). False when the plane cannot be hit.
    bool screenPointToLocal(Vec2 screen, const Camera* camera, Vec2& local) const;
    bool containsScreenPoint(Vec2 screen, const Camera* camera) const;

    // Places the transform from the rectangle, or takes the rectangle from a transform that
    // was moved from outside. Parents first; the canvas calls it every frame.
    void refresh();

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void awake() override;

private:
    Vec2 anchorReference() const;
    void pullFromTransform() const;
    void pushToTransform();

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{};
    mutable Vec3 applied_{};
    mutable bool synced_ = false;
};

}  // namespace engine
