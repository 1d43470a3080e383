/*
 * Arranges children in a run along mainAxis_ and aligns each one on the other axis. The size
 * queries add up children along the run and take the largest across it. applyLayout starts from
 * preferred sizes, shares out spare room, then places each child on both axes.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float HorizontalOrVerticalLayoutGroup::childSize(RectTransform& child, int axis, bool preferred) {
    // A child whose size the group does not control reports its present size, for minimum and
    // preferred alike.
    if (!controls(axis)) return axis == 0 ? child.size().x : child.size().y;
    return preferred ? LayoutUtility::preferredSize(child, axis) : LayoutUtility::minSize(child, axis);
}

float HorizontalOrVerticalLayoutGroup::minSize(int axis) {
    auto children = layoutChildren();
    float total = 0;
    for (RectTransform* c : children) {
        float s = childSize(*c, axis, false);
        total = axis == mainAxis_ ? total + s : std::max(total, s);
    }
    // The empty check matters because the count is unsigned, and size() - 1 would wrap round at
    // zero.
    if (axis == mainAxis_ && !children.empty()) total += spacing * float(children.size() - 1);
    return total + padding(axis);
}

float HorizontalOrVerticalLayoutGroup::preferredSize(int axis) {
    auto children = layoutChildren();
    float total = 0;
    for (RectTransform* c : children) {
        float s = childSize(*c, axis, true);
        total = axis == mainAxis_ ? total + s : std::max(total, s);
    }
    if (axis == mainAxis_ && !children.empty()) total += spacing * float(children.size() - 1);
    return total + padding(axis);
}

void HorizontalOrVerticalLayoutGroup::applyLayout() {
    auto children = layoutChildren();
    if (children.empty()) return;
    // Only this local list is reversed; the children's own order stays as it is.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    Vec2 inner = innerSize();
    int cross = 1 - mainAxis_;
    float room = mainAxis_ == 0 ? inner.x : inner.y;
    float crossRoom = cross == 0 ? inner.x : inner.y;

    std::vector<float> sizes;
    float used = 0, flexTotal = 0;
    for (RectTransform* c : children) {
        float s = childSize(*c, mainAxis_, true);
        float flex = controls(mainAxis_) ? LayoutUtility::flexibleSize(*c, mainAxis_) : 0;
        // Forced expansion gives each child a weight of at least 1, so children with no flexible
        // size share the room too.
        if (expands(mainAxis_)) flex = std::max(flex, 1.f);
        sizes.push_back(s);
        used += s;
        flexTotal += flex;
    }
    used += spacing * float(children.size() - 1);
    float spare = room - used;
    // Spare room goes to flexible children when the group sizes them; otherwise expanding
    // spreads the children out and alignment places the whole run.
    float offset = startPadding(mainAxis_);
    float extraGap = 0;
    if (spare > 0 && flexTotal > 0 && controls(mainAxis_)) {
        for (size_t i = 0; i < children.size(); ++i) {
            float flex = LayoutUtility::flexibleSize(*children[i], mainAxis_);
            if (expands(mainAxis_)) flex = std::max(flex, 1.f);
            // Shares follow weight. In a room of 300, two children of 100 with spacing 20 leave 80
            // spare; weights 1 and 3 make them 120 and 160. The weights must be worked out as in
            // the first loop, or the shares would not add up to the spare room.
            sizes[i] += spare * flex / flexTotal;
        }
    } else if (spare > 0 && expands(mainAxis_)) {
        extraGap = spare / float(children.size());
        // Half a gap goes before the first child and half is left after the last: 80 spare between
        // two children gives gaps of 40 and a lead of 20.
        offset += extraGap / 2;
    } else if (spare > 0) {
        offset += spare * alignmentFraction(mainAxis_);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        place(c, mainAxis_, offset, sizes[i]);
        offset += sizes[i] + spacing + extraGap;

        float cs = childSize(c, cross, true);
        if (controls(cross) && expands(cross)) cs = crossRoom;
        else if (controls(cross)) cs = std::min(cs, std::max(crossRoom, LayoutUtility::minSize(c, cross)));
        float free = crossRoom - cs;
        place(c, cross, startPadding(cross) + free * alignmentFraction(cross), cs);
    }
}

void HorizontalOrVerticalLayoutGroup::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    LayoutGroup::loadProperties(p, context);
    spacing = p.value("spacing", spacing);
    childControlWidth = p.value("childControlWidth", childControlWidth);
    childControlHeight = p.value("childControlHeight", childControlHeight);
    childForceExpandWidth = p.value("childForceExpandWidth", childForceExpandWidth);
    childForceExpandHeight = p.value("childForceExpandHeight", childForceExpandHeight);
    reverseArrangement = p.value("reverseArrangement", reverseArrangement);
}

}  // namespace engine
