/*
 * Keeps two things in step: the list of picture records that DatabaseManager holds, and the PNG
 * files they name in the picture folder. Adding writes the file before the record joins the list,
 * while removing drops the record before its file. Lookups walk the list by id and hand out shared
 * records, so a change made through one is seen by all holders. Names pass through one shared cut
 * before they are stored.
 */
#include "data/UserPictureDataLogic.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "data/ArtDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/DatetimeLogic.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"

namespace Quillory {

namespace {
// Returned by reference, so that add and remove change the live list itself.
std::vector<std::shared_ptr<UserPictureData>>& pictures() { return DatabaseManager::i()->userPictureDataList; }

// A name at most `max` code points long, never cut inside a UTF-8 sequence, and without the
// angle brackets that texts on screen read as markup.
std::string cutToCodePoints(std::string text, size_t max) {
    // Brackets go before the count, so they use up none of the `max` places.
    std::erase_if(text, [](char c) { return c == '<' || c == '>'; });
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Reached at the first byte of the character after the last one allowed. With `max` 2,
        // "aéb" (four bytes) counts "a" at 0 and "é" at 1, then stops at 3 and returns "aé".
        if (count++ == max) return text.substr(0, i);
    }
    return text;
}
}  // namespace

// The vector is a copy but its records are shared: removing a picture while walking the result is
// fine, and edits reach the stored records.
std::vector<std::shared_ptr<UserPictureData>> UserPictureDataLogic::getList() { return pictures(); }

std::shared_ptr<UserPictureData> UserPictureDataLogic::find(int32_t picture_id) {
    for (const auto& p : pictures())
        if (p->picture_id == picture_id) return p;
    return nullptr;
}

// At least, not exactly, the maximum: a loaded list that is already longer counts as full too.
bool UserPictureDataLogic::isFull() { return pictures().size() >= MAX_PICTURES; }

std::filesystem::path UserPictureDataLogic::folder() { return engine::DataFolder::path() / FOLDER; }

std::filesystem::path UserPictureDataLogic::picturePath(int32_t picture_id) {
    auto p = find(picture_id);
    // Stored names are the game's own ("<id>.png"); anything else in a damaged save is refused
    // rather than followed out of the folder.
    if (!p || p->file_name.empty() || p->file_name.find('/') != std::string::npos ||
        p->file_name.find('\\') != std::string::npos || p->file_name.front() == '.')
        return {};
    // The path is built from the record alone; whether the file exists is not checked.
    return folder() / p->file_name;
}

std::shared_ptr<UserPictureData> UserPictureDataLogic::add(const std::string& name, const std::vector<uint8_t>& png,
                                                           std::string* error) {
    if (isFull()) {
        if (error) *error = "there are already " + std::to_string(MAX_PICTURES) + " pictures";
        return nullptr;
    }
    // The new id is one above the highest in use, or FIRST_ID for an empty list. Gaps stay unused:
    // with FIRST_ID and FIRST_ID + 2 taken, the next is FIRST_ID + 3.
    int32_t id = FIRST_ID;
    for (const auto& p : pictures()) id = std::max(id, p->picture_id + 1);
    std::error_code ec;
    // The error code keeps this from throwing and is not read; the write below decides whether the
    // picture is stored.
    std::filesystem::create_directories(folder(), ec);
    auto record = std::make_shared<UserPictureData>();
    record->picture_id = id;
    record->name = cutToCodePoints(name, 40);
    // Made from the id, never from the player's text, so picturePath accepts it.
    record->file_name = std::to_string(id) + ".png";
    record->status = ArtDataLogic::STATUS_OPENED;
    record->createdAt = record->updatedAt = DatetimeLogic::getNow();
    std::string why;
    // Written before the record is appended, so a failed write leaves the list as it was.
    if (!engine::AtomicFile::write(folder() / record->file_name, png, &why)) {
        if (error) *error = "the picture could not be stored: " + why;
        return nullptr;
    }
    pictures().push_back(record);
    return record;
}

bool UserPictureDataLogic::remove(int32_t picture_id) {
    // Must come before the erase: picturePath finds the file through the record.
    auto path = picturePath(picture_id);
    auto& list = pictures();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p->picture_id == picture_id; });
    if (it == list.end()) return false;
    list.erase(it);
    std::string why;
    // An empty path means the record named no acceptable file, and dropping the record is enough.
    // When the file cannot be removed the result is false although the record is already gone.
    if (!path.empty() && !engine::AtomicFile::remove(path, &why)) {
        Log::warning("The picture file " + path.string() + " could not be removed: " + why);
        return false;
    }
    return true;
}

void UserPictureDataLogic::rename(int32_t picture_id, const std::string& name) {
    if (auto p = find(picture_id)) {
        p->name = cutToCodePoints(name, 40);
        p->updatedAt = DatetimeLogic::getNow();
    }
}

void UserPictureDataLogic::recordClear(int32_t picture_id, int32_t score, float seconds) {
    auto p = find(picture_id);
    if (!p) return;
    p->status = ArtDataLogic::STATUS_CLEARED;
    // Rank and time are kept separately, so the two bests may come from different plays.
    p->high_score = std::max(p->high_score, score);
    // Zero stands for no time yet. Clears of 80, 95 and 60 seconds leave 80, 80 and then 60.
    if (p->best_time <= 0 || seconds < p->best_time) p->best_time = seconds;
    p->updatedAt = DatetimeLogic::getNow();
}

bool UserPictureDataLogic::deleteAllFiles() {
    std::error_code ec;
    // A folder that does not exist is no error and gives true. The records in the list are not
    // touched.
    std::filesystem::remove_all(folder(), ec);
    if (ec) Log::error("The picture folder " + folder().string() + " could not be removed: " + ec.message());
    return !ec;
}

std::string UserPictureDataLogic::nameFromFile(const std::filesystem::path& file) {
    // Drops the last extension only: "cat.old.png" gives "cat.old".
    std::string name = file.stem().string();
    // Takes an unsigned char because isspace is undefined for the negative values that UTF-8 bytes
    // can have as plain char.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    name.erase(name.begin(), std::find_if(name.begin(), name.end(), notSpace));
    // base() turns the reverse position into the one just after the last non-space. A name of
    // spaces alone is already empty here and gets the fallback below.
    name.erase(std::find_if(name.rbegin(), name.rend(), notSpace).base(), name.end());
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return cutToCodePoints(name.empty() ? std::string("Picture") : name, 40);
}

}  // namespace Quillory
