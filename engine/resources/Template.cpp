/*
 * Keeps a parsed layout with its path and builds copies of it, passing the shared document along
 * so that built objects can hold on to it.
 */
#include "engine/resources/Template.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBuilder.h"

namespace engine {

Template::Template(std::string path, std::shared_ptr<const nlohmann::json> root)
    : path_(std::move(path)), root_(std::move(root)) {}

Ref<GameObject> Template::instantiate(Ref<GameObject> parent) const { return LayoutBuilder::build(root_, *root_, parent); }

}  // namespace engine
