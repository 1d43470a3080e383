#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/UserPictureData.h"
#include "master/MasterManager.h"

namespace Quillory {

// The rules over the player's own pictures: their records (held by DatabaseManager, saved with
// everything else) and their files in the data folder. Changes to records stay in memory until
// a caller saves; files are written and removed at once.
class UserPictureDataLogic {
public:
    // The art master drops rows from here up, so an id tells by itself which kind of art it is.
    static constexpr int32_t FIRST_ID = MasterManager::FIRST_PLAYER_ART_ID;
    static constexpr size_t MAX_PICTURES = 100;
    // The world the pictures form, after every world the master tables can hold.
    static constexpr int32_t WORLD_ID = 1000;
    // The folder inside the data folder that holds the stored pictures.
    static constexpr const char* FOLDER = "MyPictures";

    static bool isUserPictureId(int32_t art_id) { return art_id >= FIRST_ID; }
    static std::vector<std::shared_ptr<UserPictureData>> getList();
    static std::shared_ptr<UserPictureData> find(int32_t picture_id);
    static bool isFull();
    // The stored picture's file; empty for an unknown id.
    static std::filesystem::path picturePath(int32_t picture_id);
    static std::filesystem::path folder();

    // Stores the encoded PNG durably and appends an opened record for it; null (with the reason
    // in `error`) when the list is full or the file could not be written. Does not save.
    static std::shared_ptr<UserPictureData> add(const std::string& name, const std::vector<uint8_t>& png,
                                                std::string* error = nullptr);
    // Removes the record and its file. Does not save.
    static bool remove(int32_t picture_id);
    static void rename(int32_t picture_id, const std::string& name);
    // A finished play: marks the picture cleared and keeps the better rank and the shorter time.
    static void recordClear(int32_t picture_id, int32_t score, float seconds);
    // Removes the picture folder with everything in it (the data reset).
    static bool deleteAllFiles();
    // A name fit to show: the file name without its extension, trimmed, at most 40 characters.
    static std::string nameFromFile(const std::filesystem::path& file);
};

}  // namespace Quillory
