#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}

namespace Brakken {

// A sketch sound: sits on its own "SOUND_INSTANCE" object with an audio source holding the
// clip, which plays only when asked.
class PSound : public engine::Component {
public:
    // A new "SOUND_INSTANCE" object holding `clip` (which may be absent: it then plays nothing).
    static engine::Ref<PSound> create(std::shared_ptr<engine::AudioClip> clip);

    void play() { play(0); }
    // Plays once at pitch 1 + addPitch.
    void play(float addPitch);
    void loop();
    void stop();
    bool isPlaying() const;
    bool isLooping() const;
    void amp(float v);

    engine::AudioSource* source() const;

private:
    engine::Ref<engine::AudioSource> source_;
};

}  // namespace Brakken
