#pragma once

#include "AudioBuffer.h"

#include <cstdint>

namespace Sfxgen {

// Textures laid over a finished loop, at levels relative to the music under them.
class Ambience {
public:
    // A worn cassette and a record: darker tone, slow pitch wobble, hiss and crackle.
    static void tapeAndVinyl(AudioBuffer& loop, uint64_t seed);
    // Steady rain with drops on a window.
    static void rain(AudioBuffer& loop, uint64_t seed);
};

}
