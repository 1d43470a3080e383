/*
 * Registers the top-to-bottom group by name; its constructor only configures the base.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::VerticalLayoutGroup, "VerticalLayoutGroup")
