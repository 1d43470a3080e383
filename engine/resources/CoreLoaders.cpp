// Scenes are layout files: "Scenes/NAME" holds { "objects": [ nodes ] }. The builder is installed
// into the scene manager at start-up, so the core never includes the layout code.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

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
    // The objects keep the document: copies of them are built again from their nodes.
    if (!doc->contains("objects")) (*doc)["objects"] = nlohmann::json::array();
    std::shared_ptr<const nlohmann::json> document = doc;
    LayoutBuilder::buildAll(document, document->at("objects"), {});
    return true;
}

const bool installed = (SceneManager::setBuilder(&buildScene), true);
}  // namespace

}  // namespace engine
