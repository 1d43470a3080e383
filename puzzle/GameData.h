#pragma once
#include <cstdint>

#include "data/Difficulty.h"

namespace Quillory {

// One play of a puzzle.
class GameData {
public:
    int32_t art_id = 0;
    int32_t status = 0;    // 0 while playing, 1 once cleared
    int32_t sound_id = 0;  // music chosen for the play; 0 for none
    Difficulty difficulty = Difficulty::NORMAL;
    int32_t hand_count = 0;  // moves that changed the board
    float t = 0.f;           // seconds played, grows every frame until cleared
};

}  // namespace Quillory
