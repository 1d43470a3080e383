#pragma once
#include <cstdint>
#include <string>

namespace Quillory {

// One music track of the sound table.
class SoundMaster {
public:
    int32_t sound_id = 0;
    std::string sound_name;        // shown to the player
    std::string file_name;         // music clip under "Audio/BGM/"
    std::string jacket_file_name;  // jacket picture under "Sprites/CDs/"
    int32_t world_clear_count = 0; // 0 or less: owned from the start; above: won in the bonus game
    int32_t sort = 0;              // display and award order
};

}  // namespace Quillory
