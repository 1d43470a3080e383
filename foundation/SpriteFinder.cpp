/*
 * Answers sprite requests by a front-to-back search of a function-local static list, built on
 * first use; a miss loads the path and appends it, so entries stay in order of first request.
 */
#include "foundation/SpriteFinder.h"

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace {
std::vector<SpriteFinder::Entry>& sprites() {
    static std::vector<SpriteFinder::Entry> entries;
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
