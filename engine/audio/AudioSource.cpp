/*
 * Turns a component's clip, volume and pitch into voices run by AudioSystem, of which it keeps
 * just the ids: one for the clip, where 0 means none, and a list for one-shots. Ids of voices that
 * have ended are dropped lazily by prune(), which the const queries call before they answer, hence
 * the mutable fields. A time set while the clip is not playing waits in startAt_ for the next
 * play().
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() {
    // existing() is null once the system has been torn down, so a source destroyed after it at
    // exit has nothing to stop.
    if (auto* system = AudioSystem::existing()) {
        system->stopVoice(voice_);
        for (uint32_t id : oneShots_) system->stopVoice(id);
    }
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again neither interrupts the playing voice nor clears a pending start
    // time.
    if (clip == clip_) return;
    if (voice_) {
        AudioSystem::get().stopVoice(voice_);
        voice_ = 0;
    }
    clip_ = std::move(clip);
    startAt_ = 0;
}

void AudioSource::setVolume(float volume) { volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f; }

// A pitch that is not finite falls back to normal speed, unlike a bad volume, which falls back to
// silence.
void AudioSource::setPitch(float pitch) { pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 3.f) : 1.f; }

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("Can not play a disabled audio source: " + gameObject().name());
        return;
    }
    AudioSystem& system = AudioSystem::get();
    system.stopVoice(voice_);
    voice_ = 0;
    if (!clip_) return;
    voice_ = system.startVoice(*this, clip_, startAt_, false, 1.f);
    // The start time is used once: after setTime(2) and play(), the next play() begins at 0.
    startAt_ = 0;
}

void AudioSource::stop() {
    AudioSystem& system = AudioSystem::get();
    system.stopVoice(voice_);
    voice_ = 0;
    for (uint32_t id : oneShots_) system.stopVoice(id);
    oneShots_.clear();
    startAt_ = 0;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::warning("Can not play a disabled audio source: " + gameObject().name());
        return;
    }
    prune();
    // Only the lower bound is cut here: a scale of 2 on a source at volume 0.4 asks for gain 0.8.
    float scale = std::isfinite(volumeScale) ? std::max(0.f, volumeScale) : 0.f;
    // The name is copied out before the clip is moved into the call below.
    std::string name = clip->name();
    if (uint32_t id = AudioSystem::get().startVoice(*this, std::move(clip), 0, true, scale)) {
        oneShots_.push_back(id);
        if (recentOneShots_.size() >= 64) recentOneShots_.erase(recentOneShots_.begin());
        recentOneShots_.push_back(std::move(name));
    }
}

void AudioSource::prune() const {
    AudioSystem& system = AudioSystem::get();
    if (voice_ && !system.voicePlaying(voice_)) voice_ = 0;
    std::erase_if(oneShots_, [&](uint32_t id) { return !system.voicePlaying(id); });
}

bool AudioSource::isPlaying() const {
    prune();
    return voice_ != 0 || !oneShots_.empty();
}

int AudioSource::playingOneShots() const {
    prune();
    return int(oneShots_.size());
}

double AudioSource::time() const {
    prune();
    // Once the clip has run out, prune() has cleared the voice, so this returns startAt_, which
    // play() reset to 0, and not the clip's length.
    return voice_ ? AudioSystem::get().voicePosition(voice_) : startAt_;
}

void AudioSource::setTime(double seconds) {
    // Without a clip the length is 0, which turns whatever time is asked for into 0.
    const double length = clip_ ? clip_->length() : 0.0;
    const double at = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    prune();
    if (voice_) {
        AudioSystem& system = AudioSystem::get();
        // A jump is a stop followed by a new voice at the new place, so the id in voice_ changes.
        system.stopVoice(voice_);
        voice_ = system.startVoice(*this, clip_, at, false, 1.f);
    } else {
        startAt_ = at;
    }
}

void AudioSource::onEnable() {
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

// A key that is absent or of the wrong type leaves its property as it was.
void AudioSource::loadProperties(const nlohmann::json& props, const LoadContext&) {
    if (auto it = props.find("clip"); it != props.end() && it->is_string()) setClip(AudioClip::load(it->get<std::string>()));
    if (auto it = props.find("volume"); it != props.end() && it->is_number()) setVolume(it->get<float>());
    if (auto it = props.find("pitch"); it != props.end() && it->is_number()) setPitch(it->get<float>());
    if (auto it = props.find("loop"); it != props.end() && it->is_boolean()) setLoop(it->get<bool>());
    if (auto it = props.find("playOnAwake"); it != props.end() && it->is_boolean()) setPlayOnAwake(it->get<bool>());
    if (auto it = props.find("output"); it != props.end() && it->is_string())
        setOutputGroup(AudioSystem::get().outputGroup(it->get<std::string>()));
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::AudioSource, "AudioSource")
