/*
 * Turns a picture file into a stored puzzle in three steps: prepare picks the board's shape and
 * loads a cover for it, board cuts the cover to size, and store encodes the cut and hands it to
 * UserPictureDataLogic. The steps can be called one by one, with the player choosing the shift in
 * between, or together through add. A refused file travels on as a Fitting without a cover, which
 * board turns into null. The command line entry wraps add with loading and saving the database.
 */
#include "data/UserPictureImporter.h"

#include <cstdio>

#include "data/DatabaseManager.h"
#include "data/UserPictureDataLogic.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/PictureImport.h"
#include "engine/render/Texture.h"

namespace Quillory {

namespace {
std::string tooMany() {
    return "there are already " + std::to_string(UserPictureDataLogic::MAX_PICTURES) + " pictures of your own";
}
}  // namespace

// The cut can move when the cover is larger than the board on some axis. A cover of 800 x 400 on a
// 600 x 400 board has 200 pixels to spare across, so this is true and shiftsVertically is false.
bool UserPictureImporter::Fitting::canShift() const {
    return cover && (cover->width() > boardWidth || cover->height() > boardHeight);
}

// False means sideways or not at all; canShift tells these apart.
bool UserPictureImporter::Fitting::shiftsVertically() const { return cover && cover->height() > boardHeight; }

UserPictureImporter::Fitting UserPictureImporter::prepare(const std::filesystem::path& file, std::string* error,
                                                          engine::PictureImport::Refusal* refusal) {
    Fitting f;
    // The header comes first because the picture's shape decides the board size that loadCover
    // needs.
    auto header = engine::PictureImport::readHeader(file, error, engine::PictureImport::MAX_PIXELS, refusal);
    if (!header) return f;
    // A square picture is not portrait and gets the 600 x 400 board.
    bool portrait = isPortrait(header->width, header->height);
    f.boardWidth = portrait ? SHORT_SIDE : LONG_SIDE;
    f.boardHeight = portrait ? LONG_SIDE : SHORT_SIDE;
    // The board sizes are already set if this fails, so callers must test the cover and not the
    // sizes.
    f.cover = engine::PictureImport::loadCover(file, f.boardWidth, f.boardHeight, error, engine::PictureImport::MAX_PIXELS,
                                               refusal);
    return f;
}

std::shared_ptr<engine::Texture> UserPictureImporter::board(const Fitting& fitting, float shift) {
    if (!fitting.cover) return nullptr;
    return engine::PictureImport::crop(*fitting.cover, fitting.boardWidth, fitting.boardHeight, shift);
}

std::shared_ptr<UserPictureData> UserPictureImporter::store(const engine::Texture& board, const std::string& name,
                                                            std::string* error) {
    // Checked here as well as in add, since store can be called by itself; it also spares encoding
    // a picture that would be refused.
    if (UserPictureDataLogic::isFull()) {
        if (error) *error = tooMany();
        return nullptr;
    }
    auto png = board.encodePng();
    if (png.empty()) {
        if (error) *error = "the picture could not be encoded";
        return nullptr;
    }
    return UserPictureDataLogic::add(name, png, error);
}

std::shared_ptr<UserPictureData> UserPictureImporter::add(const std::filesystem::path& file, float shift,
                                                          const std::string& name, std::string* error) {
    // A full list is told before a large picture is decoded for nothing.
    if (UserPictureDataLogic::isFull()) {
        if (error) *error = tooMany();
        return nullptr;
    }
    auto fitting = prepare(file, error);
    // After a refusal in prepare this gives null, and `error` still holds the reason from there.
    auto picture = board(fitting, shift);
    if (!picture) return nullptr;
    return store(*picture, name.empty() ? UserPictureDataLogic::nameFromFile(file) : name, error);
}

int UserPictureImporter::addFromCommandLine(const std::filesystem::path& file) {
    // Asked before anything is loaded, so a data folder in use by another copy is left alone.
    if (!engine::DataFolder::writable()) {
        std::fprintf(stderr, "quillory: another copy of the game is using the data folder; nothing was added\n");
        return 1;
    }
    auto db = DatabaseManager::i();
    // Must run before add, which works out the limit and the next id from the loaded list.
    db->loadAll();
    std::string why;
    // Shift 0 cuts about the centre, and the empty name takes the file's own.
    auto picture = add(file, 0, "", &why);
    if (!picture) {
        std::fprintf(stderr, "quillory: %s was not added: %s\n", file.string().c_str(), why.c_str());
        return 1;
    }
    // The PNG is on disk by now. If the save fails, the picture is removed again, so that no file
    // stays behind without a saved record.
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
