#pragma once
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and keeps time: voices advance with game time times their pitch, loops wrap
// and other voices end after their length. Used without a sound device, headless and muted.
class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    bool start(uint32_t id, std::shared_ptr<const AudioClip> clip, double position, const VoiceSettings& settings) override;
    void update(uint32_t id, const VoiceSettings& settings) override;
    void stop(uint32_t id) override;
    bool playing(uint32_t id) const override;
    double position(uint32_t id) const override;
    void setListenerGain(float) override {}
    void advance(double seconds) override;

private:
    struct Voice {
        double length = 0;
        double position = 0;
        VoiceSettings settings;
    };
    std::unordered_map<uint32_t, Voice> voices_;
};

}  // namespace engine
