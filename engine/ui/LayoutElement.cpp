/*
 * Reads an element's layout overrides from its properties; the results are plain fields that
 * LayoutUtility consults.
 */
#include "engine/ui/LayoutElement.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::LayoutElement, "LayoutElement")

namespace engine {

// A missing key keeps the field's current value, so a size nobody sets stays at -1 and counts as
// not overridden.
void LayoutElement::loadProperties(const nlohmann::json& p, const LoadContext&) {
    ignoreLayout = p.value("ignoreLayout", ignoreLayout);
    minWidth = p.value("minWidth", minWidth);
    minHeight = p.value("minHeight", minHeight);
    preferredWidth = p.value("preferredWidth", preferredWidth);
    preferredHeight = p.value("preferredHeight", preferredHeight);
    flexibleWidth = p.value("flexibleWidth", flexibleWidth);
    flexibleHeight = p.value("flexibleHeight", flexibleHeight);
}

}  // namespace engine
