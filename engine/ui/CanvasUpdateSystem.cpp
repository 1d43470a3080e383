/*
 * Hooks canvas layout into the world's frame loop through one static system that outlives every
 * frame.
 */
#include "engine/ui/CanvasUpdateSystem.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasUpdateSystem::ensure() {
    static CanvasUpdateSystem system;
    World::get().addSystem(&system);
}

void CanvasUpdateSystem::layout() { Canvas::forceUpdateCanvases(); }

}  // namespace engine
