/*
 * Resolves what layouts refer to: sprites through one loader shared by all contexts, and objects
 * by path under the context's roots, in order.
 */
#include "engine/core/LoadContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
LoadContext::SpriteLoader& spriteLoader() {
    static LoadContext::SpriteLoader loader;
    return loader;
}
}  // namespace

std::shared_ptr<Sprite> LoadContext::sprite(std::string_view path) const {
    if (!spriteLoader()) {
        Log::error("No sprite loader is installed; sprite '" + std::string(path) + "' stays absent");
        return nullptr;
    }
    return spriteLoader()(path);
}

void LoadContext::setSpriteLoader(SpriteLoader loader) { spriteLoader() = std::move(loader); }

Ref<GameObject> LoadContext::resolve(std::string_view path) const {
    for (auto& root : roots_) {
        if (!root) continue;
        // Looks below the root first, then takes the first step as the root's own name: for a root
        // "Menu", "Menu/Play" means a child Menu holding Play, or else Play directly under the
        // root.
        if (auto found = root->find(path)) return found;
        auto slash = path.find('/');
        if (path.substr(0, slash) == root->name())
            return slash == std::string_view::npos ? root : root->find(path.substr(slash + 1));
    }
    return {};
}

Ref<GameObject> LoadContext::resolveFrom(const GameObject& self, std::string_view path) const {
    if (auto below = self.find(path)) return below;
    return resolve(path);
}

}  // namespace engine
