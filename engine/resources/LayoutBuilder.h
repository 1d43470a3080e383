#pragma once
#include <memory>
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
// Each object remembers its node, so that a live object can be copied (instantiate).
class LayoutBuilder {
public:
    // `node` lies inside `document`, which the built objects keep alive.
    static Ref<GameObject> build(std::shared_ptr<const nlohmann::json> document, const nlohmann::json& node,
                                 Ref<GameObject> parent);
    static std::vector<Ref<GameObject>> buildAll(std::shared_ptr<const nlohmann::json> document,
                                                 const nlohmann::json& nodes, Ref<GameObject> parent);
    // The same from a node the caller owns (it is copied).
    static Ref<GameObject> build(const nlohmann::json& node, Ref<GameObject> parent);
    static std::vector<Ref<GameObject>> buildAll(const nlohmann::json& nodes, Ref<GameObject> parent);

    // A copy of a live object and its layout-built children, under `parent` (absent: a root):
    // built again from their layout nodes, then given the original's names, active flags,
    // tags, layers and local transforms. Children and components that code added later are
    // not copied, nor state that code set on components; an object made by code is copied
    // as an empty object of the same name, with a warning.
    static Ref<GameObject> instantiate(Ref<GameObject> original, Ref<GameObject> parent = {});
};

}  // namespace engine
