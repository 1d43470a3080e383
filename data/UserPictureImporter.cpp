#include "data/UserPictureImporter.h"

#include <cstdio>

#include "data/DatabaseManager.h"
#include "data/UserPictureDataLogic.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/PictureImport.h"
#include "engine/render/Texture.h"

namespace Quillory {

std::shared_ptr<engine::Texture> UserPictureImporter::fit(const std::filesystem::path& file, float shift, std::string* error) {
    auto header = engine::PictureImport::readHeader(file, error);
    if (!header) return nullptr;
    bool portrait = isPortrait(header->width, header->height);
    return engine::PictureImport::load(file, portrait ? SHORT_SIDE : LONG_SIDE, portrait ? LONG_SIDE : SHORT_SIDE, shift,
                                       error);
}

std::shared_ptr<UserPictureData> UserPictureImporter::add(const std::filesystem::path& file, float shift,
                                                          const std::string& name, std::string* error) {
    if (UserPictureDataLogic::isFull()) {
        if (error)
            *error = "there are already " + std::to_string(UserPictureDataLogic::MAX_PICTURES) + " pictures of your own";
        return nullptr;
    }
    auto picture = fit(file, shift, error);
    if (!picture) return nullptr;
    auto png = picture->encodePng();
    if (png.empty()) {
        if (error) *error = "the picture could not be encoded";
        return nullptr;
    }
    return UserPictureDataLogic::add(name.empty() ? UserPictureDataLogic::nameFromFile(file) : name, png, error);
}

int UserPictureImporter::addFromCommandLine(const std::filesystem::path& file) {
    if (!engine::DataFolder::writable()) {
        std::fprintf(stderr, "quillory: another copy of the game is using the data folder; nothing was added\n");
        return 1;
    }
    auto db = DatabaseManager::i();
    db->loadAll();
    std::string why;
    auto picture = add(file, 0, "", &why);
    if (!picture) {
        std::fprintf(stderr, "quillory: %s was not added: %s\n", file.string().c_str(), why.c_str());
        return 1;
    }
    if (!db->saveUserPictures()) {
        UserPictureDataLogic::remove(picture->picture_id);
        std::fprintf(stderr, "quillory: %s was not added: the save file could not be written\n", file.string().c_str());
        return 1;
    }
    Log::log("Added the picture '" + picture->name + "' as " + picture->file_name);
    std::printf("Added '%s' (%s)\n", picture->name.c_str(), picture->file_name.c_str());
    return 0;
}

}  // namespace Quillory
