/*
 * Gives layout groups their shared groundwork: which children take part, how much room is left
 * inside the padding, and how one child is put in its place along one axis. Sizes and offsets are
 * the derived group's business; here they are only turned into anchors, size and position.
 */
#include "engine/ui/LayoutGroup.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    gameObject().forEachChild([&](GameObject& child) {
        if (!child.activeSelf() || child.destroyPending()) return;
        auto* rt = child.rawComponent<RectTransform>();
        if (rt && !LayoutUtility::ignored(*rt)) out.push_back(rt);
    });
    return out;
}

// Works on one axis and writes the other back as it was read, so a call for each axis can follow
// the other.
void LayoutGroup::place(RectTransform& child, int axis, float offset, float size) {
    Vec2 min = child.anchorMin(), max = child.anchorMax();
    Vec2 sd = child.sizeDelta();
    Vec2 ap = child.anchoredPosition();
    Vec2 pivot = child.pivot();
    if (axis == 0) {
        min.x = max.x = 0;
        sd.x = size;
        ap.x = offset + size * pivot.x;
    } else {
        min.y = max.y = 1;
        sd.y = size;
        // Offsets count down from the top while positions count up, and the position is the
        // pivot's: offset 10, size 40 and pivot 0.5 give -30.
        ap.y = -offset - size * (1 - pivot.y);
    }
    child.setAnchors(min, max);
    child.setSizeDelta(sd);
    child.setAnchoredPosition(ap);
}

// The alignments form a three by three grid, row by row: MiddleRight is 5, so 5 % 3 gives 1 across
// and 5 / 3 gives 0.5 down.
float LayoutGroup::alignmentFraction(int axis) const {
    int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Not clamped: padding larger than the rectangle gives a negative size.
Vec2 LayoutGroup::innerSize() const {
    auto* rt = gameObject().rawComponent<RectTransform>();
    Vec2 s = rt ? rt->size() : Vec2{};
    return {s.x - paddingLeft - paddingRight, s.y - paddingTop - paddingBottom};
}

void LayoutGroup::loadProperties(const nlohmann::json& p, const LoadContext&) {
    if (auto pad = p.find("padding"); pad != p.end()) {
        if (pad->is_number()) paddingLeft = paddingRight = paddingTop = paddingBottom = pad->get<float>();
        else if (pad->is_array() && pad->size() == 4) {
            paddingLeft = (*pad)[0].get<float>();
            paddingRight = (*pad)[1].get<float>();
            paddingTop = (*pad)[2].get<float>();
            paddingBottom = (*pad)[3].get<float>();
        }
    }
    if (auto a = p.find("childAlignment"); a != p.end() && a->is_string()) {
        static const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
        bool found = false;
        // The index becomes the enum value, so the names must stay in the order of Alignment.
        for (int i = 0; i < 9; ++i)
            if (*a == names[i]) {
                childAlignment = Alignment(i);
                found = true;
            }
        if (!found) Log::warning("Unknown child alignment '" + a->get<std::string>() + "'");
    }
}

}  // namespace engine
