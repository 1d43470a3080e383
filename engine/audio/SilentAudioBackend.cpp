/*
 * Keeps a clock per voice id in place of sound: start records the clip's length, advance moves the
 * positions, and the queries read the same map, so a voice counts as playing until it is stopped
 * or runs out.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

bool SilentAudioBackend::start(uint32_t id, std::shared_ptr<const AudioClip> clip, double position, const VoiceSettings& settings) {
    if (!clip) return false;
    Voice v;
    v.length = clip->length();
    v.position = std::clamp(position, 0.0, v.length);
    v.settings = settings;
    voices_[id] = v;
    return true;
}

void SilentAudioBackend::update(uint32_t id, const VoiceSettings& settings) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.settings = settings;
}

void SilentAudioBackend::stop(uint32_t id) { voices_.erase(id); }

bool SilentAudioBackend::playing(uint32_t id) const { return voices_.count(id) != 0; }

double SilentAudioBackend::position(uint32_t id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void SilentAudioBackend::advance(double seconds) {
    if (seconds <= 0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.position += seconds * v.settings.pitch;
        if (v.position >= v.length) {
            if (v.settings.loop && v.length > 0) {
                // Carries the overshoot into the next round: at pitch 1, length 2 and position
                // 1.9, a step of 0.3 gives 2.2, which wraps to 0.2. A looping voice of length 0 is
                // erased instead.
                v.position = std::fmod(v.position, v.length);
            } else {
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace engine
