#include "engine/core/SceneManager.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
std::string active;
std::optional<std::string> pending;
std::vector<std::function<void(const std::string&)>> listeners;
}  // namespace

void SceneManager::loadScene(const std::string& name) { pending = name; }

bool SceneManager::hasPendingLoad() { return pending.has_value(); }

const std::string& SceneManager::activeSceneName() { return active; }

bool SceneManager::loadSceneNow(const std::string& name) {
    pending.reset();
    World::get().unloadScene();
    active = name;
    bool ok = false;
    if (auto text = Resources::loadText("Scenes/" + name)) {
        auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text, nullptr, false));
        if (doc->is_discarded() || !doc->is_object()) {
            Log::error("Scene file is not valid JSON: Scenes/" + name);
        } else {
            // The objects keep the document: copies of them are built again from their nodes.
            if (!doc->contains("objects")) (*doc)["objects"] = nlohmann::json::array();
            std::shared_ptr<const nlohmann::json> document = doc;
            LayoutBuilder::buildAll(document, document->at("objects"), {});
            ok = true;
        }
    } else {
        Log::error("Scene not found: " + name);
    }
    for (auto& l : std::vector(listeners)) l(name);
    return ok;
}

void SceneManager::performPendingLoad() {
    if (!pending) return;
    std::string name = *pending;
    loadSceneNow(name);
}

void SceneManager::addLoadedListener(std::function<void(const std::string&)> listener) {
    listeners.push_back(std::move(listener));
}

}  // namespace engine
