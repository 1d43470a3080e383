#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/LayoutController.h"

namespace engine {

class RectTransform;

// Places the active children of its element. Children it places are anchored to its top-left
// corner; their own anchors are overwritten.
class LayoutGroup : public LayoutController {
public:
    using Family = LayoutGroup;
    LayoutGroup() { joinFamily(this); }

    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    // Left, right, top, bottom.
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Alignment childAlignment = Alignment::UpperLeft;

    int layoutPhase() const override { return 1; }
    virtual float minSize(int axis) = 0;
    virtual float preferredSize(int axis) = 0;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    std::vector<RectTransform*> layoutChildren() const;
    // Puts a child at `offset` from the top-left inner corner along `axis` with `size`.
    static void place(RectTransform& child, int axis, float offset, float size);
    // 0 start, 0.5 centre, 1 end of the free space along an axis (y counts downwards).
    float alignmentFraction(int axis) const;
    Vec2 innerSize() const;
    float padding(int axis) const { return axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom; }
    float startPadding(int axis) const { return axis == 0 ? paddingLeft : paddingTop; }
};

}  // namespace engine
