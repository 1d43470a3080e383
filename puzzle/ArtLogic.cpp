#include "puzzle/ArtLogic.h"

#include <map>

#include "data/UserPictureDataLogic.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "foundation/SpriteFinder.h"
#include "master/MasterLogic.h"
#include "puzzle/SpriteLogic.h"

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

// A stored picture of the player's, read once per file: a file written again (a picture
// removed and another added under the same name after a reset) is read again.
std::shared_ptr<engine::Sprite> ownPicture(int32_t art_id) {
    auto path = UserPictureDataLogic::picturePath(art_id);
    if (path.empty()) return nullptr;
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(path, ec);
    if (ec) return nullptr;
    struct Entry {
        std::filesystem::file_time_type stamp;
        std::shared_ptr<engine::Sprite> sprite;
    };
    static std::map<std::string, Entry> cache;
    auto& entry = cache[path.string()];
    if (entry.sprite && entry.stamp == stamp) return entry.sprite;
    auto texture = engine::Texture::loadFile(path);
    if (!texture) return nullptr;
    entry = {stamp, SpriteLogic::textureToSprite(texture)};
    return entry.sprite;
}

}  // namespace

std::shared_ptr<engine::Sprite> ArtLogic::getArtSprite(int32_t art_id) {
    if (UserPictureDataLogic::isUserPictureId(art_id)) return ownPicture(art_id);
    auto art = MasterLogic::getArtMaster(art_id);
    // The master refuses unsafe names at load and leaves them empty.
    if (!art || art->file_name.empty()) return nullptr;
    if (auto sprite = landscapePicture(LANDSCAPE_FOLDER + art->file_name)) return sprite;
    return SpriteFinder::getSprite(PORTRAIT_FOLDER + art->file_name);
}

std::string ArtLogic::getTitle(int32_t art_id) {
    if (UserPictureDataLogic::isUserPictureId(art_id)) {
        auto own = UserPictureDataLogic::find(art_id);
        return own ? own->name : std::string();
    }
    return MasterLogic::getArtName(art_id);
}

std::string ArtLogic::getDescription(int32_t art_id) {
    if (UserPictureDataLogic::isUserPictureId(art_id)) return {};
    return MasterLogic::getArtDescription(art_id);
}

}  // namespace Quillory
