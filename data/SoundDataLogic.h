#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/SoundData.h"

namespace Quillory {

// The player's music collection and its playlist flags. Changes stay in memory; callers save.
class SoundDataLogic {
public:
    static constexpr int32_t PLAYLIST_ON = 1;
    static constexpr int32_t PLAYLIST_OFF = 0;

    static std::vector<std::shared_ptr<SoundData>> getSoundDataList();
    static std::shared_ptr<SoundData> getSoundData(int32_t sound_id);
    // Owned tracks on the playlist, in acquisition order.
    static std::vector<int32_t> getPlayListSoundIds();
    // The first active track by `sort` that is not owned; 0 when every track is owned.
    static int32_t getGettableNextSoundId();
    // Expects the track to be owned; otherwise it logs a warning and changes nothing.
    static void updatePlaylistStatus(int32_t sound_id, int32_t status);
    // Appends the track on the playlist. No duplicate check.
    static void addSoundData(int32_t sound_id);
};

}  // namespace Quillory
