#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;

// Point queries over the 2-D colliders of the loaded scenes.
class Physics2D {
public:
    // The collider under a world point; when several overlap, the one nearest the camera
    // (smallest z), then the one that woke last (drawn later, so on top).
    static Ref<Collider2D> overlapPoint(Vec2 world);
    // Every collider under the point, in that same order.
    static std::vector<Ref<Collider2D>> overlapPointAll(Vec2 world);
};

}  // namespace engine
