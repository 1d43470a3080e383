#pragma once

#include "AudioBuffer.h"

#include <string>
#include <string_view>
#include <vector>

namespace Sfxgen {

// The game's sound effects and jingles, and the sketch games' short sounds, by name.
class SoundEffects {
public:
    // Every name render() knows.
    static const std::vector<std::string>& names();
    static bool isJingle(std::string_view name);
    // Throws std::invalid_argument for an unknown name.
    static AudioBuffer render(std::string_view name);
};

}
