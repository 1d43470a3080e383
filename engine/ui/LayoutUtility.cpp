#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float pick(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

bool LayoutUtility::ignored(RectTransform& rect) {
    auto e = rect.gameObject().getComponent<LayoutElement>();
    return e && e->enabled() && e->ignoreLayout;
}

float LayoutUtility::minSize(RectTransform& rect, int axis) {
    if (auto e = rect.gameObject().getComponent<LayoutElement>(); e && e->enabled()) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0) return v;
    }
    if (auto g = rect.gameObject().getComponent<LayoutGroup>(); g && g->enabled()) return g->minSize(axis);
    return 0;
}

float LayoutUtility::preferredSize(RectTransform& rect, int axis) {
    float least = minSize(rect, axis);
    if (auto e = rect.gameObject().getComponent<LayoutElement>(); e && e->enabled()) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return std::max(least, v);
    }
    if (auto g = rect.gameObject().getComponent<LayoutGroup>(); g && g->enabled()) return std::max(least, g->preferredSize(axis));
    for (auto& g : rect.gameObject().getComponents<Graphic>()) {
        float v = pick(g->preferredSize(), axis);
        if (v >= 0) return std::max(least, v);
    }
    return std::max(least, pick(rect.size(), axis));
}

float LayoutUtility::flexibleSize(RectTransform& rect, int axis) {
    if (auto e = rect.gameObject().getComponent<LayoutElement>(); e && e->enabled()) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    return 0;
}

}  // namespace engine
