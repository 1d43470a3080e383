/*
 * Answers what size an element wants along an axis by asking its sources in turn and stopping at
 * the first that has an answer. Disabled layout elements and groups are passed over. A group's
 * answer may come from its own children, so a question can run down through nested groups.
 */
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
    auto* e = rect.gameObject().rawComponent<LayoutElement>();
    return e && e->enabled() && e->ignoreLayout;
}

float LayoutUtility::minSize(RectTransform& rect, int axis) {
    if (auto* e = rect.gameObject().rawComponent<LayoutElement>(); e && e->enabled()) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        // Zero counts as set; only a negative value passes the question on.
        if (v >= 0) return v;
    }
    if (auto* g = rect.gameObject().rawComponent<LayoutGroup>(); g && g->enabled()) return g->minSize(axis);
    return 0;
}

float LayoutUtility::preferredSize(RectTransform& rect, int axis) {
    // The minimum is a floor under every answer below: a preferred 50 with a minimum of 80 gives
    // 80.
    float least = minSize(rect, axis);
    if (auto* e = rect.gameObject().rawComponent<LayoutElement>(); e && e->enabled()) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return std::max(least, v);
    }
    if (auto* g = rect.gameObject().rawComponent<LayoutGroup>(); g && g->enabled()) return std::max(least, g->preferredSize(axis));
    // The first graphic that would like a size has it.
    float wanted = -1;
    rect.gameObject().forEachComponent([&](Component& c) {
        // The walk goes on after a hit, so this check keeps the first answer. A graphic that
        // returns -1 leaves the question to the next one.
        if (wanted >= 0) return;
        if (auto* g = c.as<Graphic>()) wanted = pick(g->preferredSize(), axis);
    });
    if (wanted >= 0) return std::max(least, wanted);
    return std::max(least, pick(rect.size(), axis));
}

float LayoutUtility::flexibleSize(RectTransform& rect, int axis) {
    if (auto* e = rect.gameObject().rawComponent<LayoutElement>(); e && e->enabled()) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    return 0;
}

}  // namespace engine
