/*
 * Registers the empty starter sketch under the component name "CopymeScript".
 */
#include "sketch/CopymeScript.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Brakken::CopymeScript, "CopymeScript")
