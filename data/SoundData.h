#pragma once
#include <cstdint>
#include <string_view>

namespace Quillory {

// One music track the player owns (in "SoundDataList", in the order of acquisition).
class SoundData {
public:
    static constexpr std::string_view TYPE_NAME = "SoundData";
    int32_t sound_id = 0;
    // SoundDataLogic::PLAYLIST_ON or PLAYLIST_OFF.
    int32_t playlist_status = 0;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("sound_id", self.sound_id);
        f("playlist_status", self.playlist_status);
    }
};

}  // namespace Quillory
