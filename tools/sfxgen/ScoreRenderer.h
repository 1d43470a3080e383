#pragma once

#include "AudioBuffer.h"
#include "Score.h"

#include <cstdint>

namespace Sfxgen {

// Plays a score through the voices, the room and the echo, and folds the tails that run past
// the loop's end back onto its start, so the file loops without a seam.
class ScoreRenderer {
public:
    static AudioBuffer render(const Score& score, uint64_t seed);
};

}
