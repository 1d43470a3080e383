#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// How one voice sounds now: its final gain (source, one-shot scale and group applied), its
// pitch and whether it loops.
struct VoiceSettings {
    float gain = 1.f;
    float pitch = 1.f;
    bool loop = false;
};

// What plays the voices of the audio system: a sound device, a render into a file, or nothing
// at all. Every backend keeps the same logical state: which voices play and where they stand.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Starts `clip` as voice `id` at `position` seconds; false when it cannot be played.
    virtual bool start(uint32_t id, std::shared_ptr<const AudioClip> clip, double position, const VoiceSettings& settings) = 0;
    virtual void update(uint32_t id, const VoiceSettings& settings) = 0;
    virtual void stop(uint32_t id) = 0;
    virtual bool playing(uint32_t id) const = 0;
    // Seconds into the clip.
    virtual double position(uint32_t id) const = 0;

    // 0 when nothing listens, 1 otherwise.
    virtual void setListenerGain(float gain) = 0;
    // `seconds` of game time have passed since the last call.
    virtual void advance(double seconds) = 0;
    // Keeps streamed voices fed; called once a frame after the game changed the voices.
    virtual void service() {}
};

}  // namespace engine
