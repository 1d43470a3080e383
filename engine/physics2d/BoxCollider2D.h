#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle of `size` (local units) centred on `offset`, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    bool overlapPoint(Vec2 world) const override;
    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;
};

}  // namespace engine
