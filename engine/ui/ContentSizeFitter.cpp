/*
 * Resizes the element's own rectangle, axis by axis, to the minimum or preferred size that
 * LayoutUtility reports for it. An element without a RectTransform is left alone, and so is an
 * unconstrained axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::ContentSizeFitter, "ContentSizeFitter")

namespace engine {

namespace {
ContentSizeFitter::Fit fitNamed(const std::string& s, ContentSizeFitter::Fit fallback) {
    if (s == "Unconstrained") return ContentSizeFitter::Fit::Unconstrained;
    if (s == "MinSize") return ContentSizeFitter::Fit::MinSize;
    if (s == "PreferredSize") return ContentSizeFitter::Fit::PreferredSize;
    // An absent or unknown name keeps the fit already set.
    return fallback;
}
}  // namespace

void ContentSizeFitter::applyLayout() {
    auto* rt = gameObject().rawComponent<RectTransform>();
    if (!rt) return;
    // Width goes first, so the height is measured after the new width has been set; swapping the
    // axes would measure it against the old width.
    for (int axis = 0; axis < 2; ++axis) {
        Fit fit = axis == 0 ? horizontalFit : verticalFit;
        if (fit == Fit::Unconstrained) continue;
        float size = fit == Fit::MinSize ? LayoutUtility::minSize(*rt, axis) : LayoutUtility::preferredSize(*rt, axis);
        rt->setSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void ContentSizeFitter::loadProperties(const nlohmann::json& p, const LoadContext&) {
    horizontalFit = fitNamed(p.value("horizontalFit", std::string()), horizontalFit);
    verticalFit = fitNamed(p.value("verticalFit", std::string()), verticalFit);
}

}  // namespace engine
