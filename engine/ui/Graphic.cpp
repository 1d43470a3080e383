/*
 * Ties a drawable element to its rectangle and canvas, and loads its shared colour and raycast
 * settings.
 */
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/LayoutValues.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::awake() {
    // An element made in code gets its rectangle with it.
    if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return gameObject().rawComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>().get(); }

void Graphic::loadProperties(const nlohmann::json& p, const LoadContext&) {
    if (p.contains("color")) color = layout::readColor(p["color"], color);
    // Read after the colour, so a separate alpha overrides the one in "color". Absent keys keep
    // their present values.
    if (p.contains("alpha") && p["alpha"].is_number()) color.a = p["alpha"].get<float>();
    raycastTarget = p.value("raycastTarget", raycastTarget);
}

}  // namespace engine
