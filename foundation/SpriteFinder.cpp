#include "foundation/SpriteFinder.h"

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace {
// The entries of one resources folder. The game never changes its folder; a test that brings a
// folder of its own starts an empty list, so no entry of another folder leaks into it.
std::vector<SpriteFinder::Entry>& sprites() {
    static std::vector<SpriteFinder::Entry> entries;
    static std::string folder;
    if (folder != engine::Resources::root().native()) {
        entries.clear();
        folder = engine::Resources::root().native();
    }
    return entries;
}
}  // namespace

std::shared_ptr<engine::Sprite> SpriteFinder::getSprite(const std::string& path) {
    for (auto& e : sprites())
        if (e.path == path) return e.sprite;
    auto loaded = engine::Resources::loadSprite(path);
    sprites().push_back({path, loaded});
    return loaded;
}

const std::vector<SpriteFinder::Entry>& SpriteFinder::spriteList() { return sprites(); }
