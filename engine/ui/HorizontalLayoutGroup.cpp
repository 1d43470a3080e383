/*
 * Registers the horizontal group under its component name; it adds no behaviour here.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::HorizontalLayoutGroup, "HorizontalLayoutGroup")
