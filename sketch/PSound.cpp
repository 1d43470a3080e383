/*
 * Wraps one audio source so that a sketch can play, loop, stop and set the volume of a clip.
 * create() builds the object and stores the source that the other methods act on. Without a source
 * or clip, play() and loop() do nothing.
 */
#include "sketch/PSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace Brakken {

engine::Ref<PSound> PSound::create(std::shared_ptr<engine::AudioClip> clip) {
    auto object = engine::GameObject::create("SOUND_INSTANCE");
    auto sound = object->addComponent<PSound>();
    auto source = object->addComponent<engine::AudioSource>();
    source->setPlayOnAwake(false);
    source->setClip(std::move(clip));
    sound->source_ = source;
    return sound;
}

engine::AudioSource* PSound::source() const { return source_.get(); }

void PSound::play(float addPitch) {
    if (!source_ || !source_->clip()) return;
    // Both ways of playing share one source, so a loop flag left by loop() must be cleared here.
    source_->setLoop(false);
    source_->setPitch(1 + addPitch);
    source_->play();
}

void PSound::loop() {
    if (!source_ || !source_->clip()) return;
    source_->setLoop(true);
    source_->play();
}

void PSound::stop() {
    if (source_) source_->stop();
}

bool PSound::isPlaying() const { return source_ && source_->isPlaying(); }

// The loop flag can outlast the sound, so playing is checked first; that check also covers a
// missing source.
bool PSound::isLooping() const { return isPlaying() && source_->loop(); }

void PSound::amp(float v) {
    if (source_) source_->setVolume(v);
}

}  // namespace Brakken
