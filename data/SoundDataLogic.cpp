/*
 * Works on the list of owned tracks in the current DatabaseManager and compares it with the sound
 * table of MasterLogic. A record's presence in the list means the track is owned; its status only
 * decides whether it is on the playlist.
 */
#include "data/SoundDataLogic.h"

#include <string>

#include "data/DatabaseManager.h"
#include "engine/core/Log.h"
#include "master/MasterLogic.h"

namespace Quillory {

namespace {
std::vector<std::shared_ptr<SoundData>>& sounds() { return DatabaseManager::i()->soundDataList; }
}  // namespace

// The returned vector is a copy, but its pointers share the records: changing a record's status
// changes the collection, while adding to or erasing from the copy does not.
std::vector<std::shared_ptr<SoundData>> SoundDataLogic::getSoundDataList() { return sounds(); }

std::shared_ptr<SoundData> SoundDataLogic::getSoundData(int32_t sound_id) {
    for (const auto& s : sounds())
        if (s->sound_id == sound_id) return s;
    return nullptr;
}

std::vector<int32_t> SoundDataLogic::getPlayListSoundIds() {
    std::vector<int32_t> ids;
    for (const auto& s : sounds())
        if (s->playlist_status == PLAYLIST_ON) ids.push_back(s->sound_id);
    return ids;
}

int32_t SoundDataLogic::getGettableNextSoundId() {
    // The order comes from the sound table, not from the owned list. If the table gives 1, 2, 3
    // and the player owns 1 and 3, the result is 2.
    for (const auto& master : MasterLogic::getSoundMasterList())
        if (!getSoundData(master->sound_id)) return master->sound_id;
    return 0;
}

void SoundDataLogic::updatePlaylistStatus(int32_t sound_id, int32_t status) {
    auto s = getSoundData(sound_id);
    if (!s) {
        Log::warning(Log::format("updatePlaylistStatus: track {0} is not owned", {std::to_string(sound_id)}));
        return;
    }
    s->playlist_status = status;
}

void SoundDataLogic::addSoundData(int32_t sound_id) {
    auto s = std::make_shared<SoundData>();
    s->sound_id = sound_id;
    s->playlist_status = PLAYLIST_ON;
    sounds().push_back(s);
}

}  // namespace Quillory
