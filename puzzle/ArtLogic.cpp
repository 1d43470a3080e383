#include "puzzle/ArtLogic.h"

#include "engine/resources/Resources.h"
#include "foundation/SpriteFinder.h"
#include "master/MasterLogic.h"

namespace Quillory {

namespace {

// Most pictures live in only one of the two folders; asking the sprite cache for the other
// would log a missing texture for every portrait picture, so look before loading.
std::shared_ptr<engine::Sprite> landscapePicture(const std::string& path) {
    for (const auto& entry : SpriteFinder::spriteList())
        if (entry.path == path) return entry.sprite;
    if (!engine::Resources::resolve(path, {".png", ".svg", ".jpg"})) return nullptr;
    return SpriteFinder::getSprite(path);
}

}  // namespace

std::shared_ptr<engine::Sprite> ArtLogic::getArtSprite(int32_t art_id) {
    auto art = MasterLogic::getArtMaster(art_id);
    // The master refuses unsafe names at load and leaves them empty.
    if (!art || art->file_name.empty()) return nullptr;
    if (auto sprite = landscapePicture(LANDSCAPE_FOLDER + art->file_name)) return sprite;
    return SpriteFinder::getSprite(PORTRAIT_FOLDER + art->file_name);
}

}  // namespace Quillory
