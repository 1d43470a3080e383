#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// A layout loaded from "Prefabs/..." (or any JSON node tree): never placed in a scene itself,
// only instantiated into copies.
class Template {
public:
    Template(std::string path, std::shared_ptr<const nlohmann::json> root);
    const std::string& path() const { return path_; }
    const nlohmann::json& json() const { return *root_; }
    const std::shared_ptr<const nlohmann::json>& document() const { return root_; }
    // A new copy of the whole tree, under `parent` or as a root of the current scene.
    Ref<GameObject> instantiate(Ref<GameObject> parent = {}) const;

private:
    std::string path_;
    std::shared_ptr<const nlohmann::json> root_;
};

}  // namespace engine
