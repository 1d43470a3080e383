/*
 * Clamps a group's volume; NaN and both infinities become 0, not 1.
 */
#include "engine/audio/AudioOutputGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioOutputGroup::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

}  // namespace engine
