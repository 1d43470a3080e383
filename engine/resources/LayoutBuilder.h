#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// Builds scene objects from layout nodes:
//   { "name": "Window", "tag": "...", "active": true, "layer": 0,
//     "transform": { "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z] },
//     "rect": { ... }                      (the RectTransform component's properties),
//     "template": "Prefabs/Other",         (instantiate another layout here, then apply this node)
//     "components": [ { "type": "SpriteRenderer", ...properties } ],
//     "children": [ ...nodes ] }
// Components' properties are applied once the whole tree exists, then awake runs in tree order.
class LayoutBuilder {
public:
    static Ref<GameObject> build(const nlohmann::json& node, Ref<GameObject> parent);
    static std::vector<Ref<GameObject>> buildAll(const nlohmann::json& nodes, Ref<GameObject> parent);
};

}  // namespace engine
