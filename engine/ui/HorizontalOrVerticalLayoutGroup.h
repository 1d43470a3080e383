#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row or one column with a spacing between them. With `childControl*` the
// group sizes the children from their preferred sizes (sharing spare room by flexibility);
// with `childForceExpand*` the children share all of the room.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;

    float minSize(int axis) override;
    float preferredSize(int axis) override;
    void applyLayout() override;
    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    float childSize(RectTransform& child, int axis, bool preferred);
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    int mainAxis_;
};

}  // namespace engine
