#pragma once
#include <cstdint>

namespace Quillory {

// How many tiles a board pins in place: none, the top and bottom rows, or the whole border.
enum class Difficulty : int32_t {
    NORMAL = 0,
    EASY = 1,
    VERY_EASY = 2,
};

}  // namespace Quillory
