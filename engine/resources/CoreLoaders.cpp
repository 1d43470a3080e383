// What the core asks of the resources, installed at start-up so that neither the core nor the
// render layer includes them: scenes by name (layout files, "Scenes/NAME" holding
// { "objects": [ nodes ] }) and sprites by path for layout properties.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
bool buildScene(const std::string& name) {
    auto text = Resources::loadText("Scenes/" + name);
    if (!text) {
        Log::error("Scene not found: " + name);
        return false;
    }
    auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text, nullptr, false));
    if (doc->is_discarded() || !doc->is_object()) {
        Log::error("Scene file is not valid JSON: Scenes/" + name);
        return false;
    }
    // Without its objects list a scene is a black screen that nothing explains.
    if (!doc->contains("objects") || !(*doc)["objects"].is_array()) {
        Log::error("Scene file holds no objects list (\"objects\": [ ... ]): Scenes/" + name + "; the scene stays empty");
        return false;
    }
    // The objects keep the document: copies of them are built again from their nodes.
    std::shared_ptr<const nlohmann::json> document = doc;
    LayoutBuilder::buildAll(document, document->at("objects"), {});
    return true;
}

const bool installed = (SceneManager::setBuilder(&buildScene),
                         LoadContext::setSpriteLoader([](std::string_view path) { return Resources::loadSprite(path); }), true);
}  // namespace

}  // namespace engine
