#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A 2-D shape on a scene object that point queries find (Physics2D::overlapPoint). Only
// enabled colliders on active objects take part.
class Collider2D : public Component {
public:
    ~Collider2D() override;
    Vec2 offset;  // from the object's origin, in its local units

    // Whether the world point lies on the shape (x and y; z is ignored).
    virtual bool overlapPoint(Vec2 world) const = 0;

    // The colliders that take part in queries, in the order they woke.
    static std::vector<Collider2D*> all();

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace engine
