#pragma once
#include <cstdint>
#include <vector>

namespace Quillory {

// Remembers the background track of this process and picks the next one from the playlist.
class BGMLogic {
public:
    // The track chosen or played last; 0 when none yet in this process. Not saved.
    static inline int32_t _last_sound_id_ = 0;

    // The playlist track after the remembered one (wrapping), the first one when the remembered
    // track has left the list, a random one when none is remembered; -1 for an empty list.
    // One draw of the engine's global random generator is made in every case.
    static int32_t getRandom(const std::vector<int32_t>& soundIds);
    static void setBGM(int32_t sound_id);
    static int32_t getCurrentSoundId();
};

}  // namespace Quillory
