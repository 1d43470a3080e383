/*
 * Reads the group's four settings from layout properties; an absent key keeps the value the field
 * already holds, so partial data leaves the rest alone.
 */
#include "engine/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::CanvasGroup, "CanvasGroup")

namespace engine {

void CanvasGroup::loadProperties(const nlohmann::json& p, const LoadContext&) {
    alpha = p.value("alpha", alpha);
    interactable = p.value("interactable", interactable);
    blocksRaycasts = p.value("blocksRaycasts", blocksRaycasts);
    ignoreParentGroups = p.value("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
