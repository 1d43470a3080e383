/*
 * Owns the voices that sources start and drives one backend from the frame loop. beginFrame()
 * advances the backend by the game time passed and drops voices that ended or lost their source;
 * endFrame() pushes the sources' current settings and the listener state, then lets the backend
 * service itself. The backend is made on first need and is replaced when a capture starts or ends
 * or when another application becomes current, with playing voices carried over under their old
 * ids.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioCapture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutputGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {
// Set by the constructor and cleared first in the destructor, so existing() can be asked at exit
// without building the system or reaching a dead one.
AudioSystem* living = nullptr;

// Source volume 0.5, one-shot scale 0.8 and group volume 0.5 give gain 0.2. The scale is ignored
// for the source's main clip, and a one-shot never loops even when its source does.
VoiceSettings settingsOf(const AudioSource& source, bool oneShot, float scale) {
    VoiceSettings s;
    s.gain = source.volume() * (oneShot ? scale : 1.f);
    if (source.outputGroup()) s.gain *= source.outputGroup()->volume();
    s.pitch = source.pitch();
    s.loop = !oneShot && source.loop();
    return s;
}
}  // namespace

AudioSystem& AudioSystem::get() {
    static AudioSystem system;
    return system;
}

AudioSystem* AudioSystem::existing() { return living; }

AudioSystem::AudioSystem() : lastTime_(Time::time()), lastFrame_(Time::frameCount()) {
    World::get().addSystem(this);
    living = this;
}

AudioSystem::~AudioSystem() {
    living = nullptr;
    World::get().removeSystem(this);
    voices_.clear();
    // The backend goes before the capture is closed, because a loopback's sink writes to the
    // capture through a raw pointer.
    backend_.reset();
    if (capture_) capture_->close();
}

std::shared_ptr<AudioOutputGroup> AudioSystem::outputGroup(const std::string& name) {
    auto& group = groups_[name];
    if (!group) group = std::make_shared<AudioOutputGroup>(name);
    return group;
}

std::unique_ptr<AudioBackend> AudioSystem::usualBackend() {
    const Application* app = Application::current();
    // Remembered so that beginFrame() can tell when a different application is current and choose
    // the output again.
    chosenFor_ = app;
    // Only a windowed, unmuted run reaches for a sound card; tests and tools never do.
    if (!app || app->options().headless || app->options().mute) {
        Log::log(app && app->options().mute ? "Audio is muted: sound runs silently" : "Audio runs silently without a window");
        return std::make_unique<SilentAudioBackend>();
    }
    std::string error;
    if (auto device = OpenALAudioBackend::openDevice(error)) return device;
    if (!warnedNoDevice_) {
        warnedNoDevice_ = true;
        Log::warning("No audio device: " + error + "; sound runs silently");
    }
    return std::make_unique<SilentAudioBackend>();
}

AudioBackend& AudioSystem::backend() {
    if (!backend_) backend_ = usualBackend();
    return *backend_;
}

void AudioSystem::moveVoicesTo(std::unique_ptr<AudioBackend> next) {
    // Voices carry on where they stand on the new output.
    if (backend_) {
        // Voices keep their ids, so sources notice nothing. One that has ended or lost its source
        // is not restarted; the next beginFrame() removes it from the map.
        for (auto& [id, v] : voices_) {
            if (!v.source || !backend_->playing(id)) continue;
            next->start(id, v.clip, backend_->position(id), settingsOf(*v.source, v.oneShot, v.scale));
        }
    }
    // The old backend is destroyed here, after the loop has read the positions from it.
    backend_ = std::move(next);
    applySettings();
}

bool AudioSystem::beginCapture(const std::filesystem::path& file, int frequency) {
    if (capture_) endCapture();
    auto capture = AudioCapture::create(file, frequency);
    if (!capture) {
        Log::warning("Audio capture could not create " + file.string());
        return false;
    }
    // The sink lambda keeps this raw pointer, so the capture must outlive the loopback backend
    // that calls it.
    AudioCapture* sink = capture.get();
    std::string error;
    auto loopback = OpenALAudioBackend::openLoopback(
        frequency, [sink](const float* samples, size_t frames) { sink->write(samples, frames); }, error);
    if (!loopback) {
        Log::warning("Audio capture is not available: " + error);
        return false;
    }
    capture_ = std::move(capture);
    moveVoicesTo(std::move(loopback));
    Log::log("Audio capture into " + file.string());
    return true;
}

long long AudioSystem::endCapture() {
    if (!capture_) return 0;
    // The local keeps the capture alive while the loopback is replaced; only then is the file
    // closed, so no render can reach a closed capture.
    auto capture = std::move(capture_);
    moveVoicesTo(usualBackend());
    capture->close();
    return capture->framesWritten();
}

std::string AudioSystem::backendName() { return backend().name(); }

uint32_t AudioSystem::startVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, double position, bool oneShot, float scale) {
    if (!clip) return 0;
    // Ids count up from 1, leaving 0 to mean no voice, and a failed start uses one up too.
    const uint32_t id = nextVoice_++;
    Voice v{Ref<AudioSource>(source), clip, oneShot, scale};
    if (!backend().start(id, clip, position, settingsOf(source, oneShot, scale))) return 0;
    voices_.emplace(id, std::move(v));
    if (!heard() && !toldUnheard_) {
        toldUnheard_ = true;
        Log::log("No audio listener is enabled: sound plays unheard");
    }
    return id;
}

void AudioSystem::stopVoice(uint32_t id) {
    if (!id) return;
    // An id that beginFrame() already dropped erases nothing and is ignored, so sources may hold
    // stale ids until they prune.
    if (voices_.erase(id) && backend_) backend_->stop(id);
}

bool AudioSystem::voicePlaying(uint32_t id) { return id && voices_.count(id) && backend().playing(id); }

double AudioSystem::voicePosition(uint32_t id) { return voices_.count(id) ? backend().position(id) : 0.0; }

void AudioSystem::addListener(AudioListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void AudioSystem::removeListener(AudioListener* listener) { std::erase(listeners_, listener); }

void AudioSystem::applySettings() {
    if (!backend_) return;
    backend_->setListenerGain(heard() ? 1.f : 0.f);
    for (auto& [id, v] : voices_) {
        if (v.source) backend_->update(id, settingsOf(*v.source, v.oneShot, v.scale));
    }
}

void AudioSystem::beginFrame() {
    const double now = Time::time();
    // The clock started again from zero (a new test harness): all of it is new time.
    const bool restarted = Time::frameCount() < lastFrame_ || now < lastTime_;
    // With the last time at 12.0 and now at 0.5, the step is 0.5 s and not -11.5 s.
    const double passed = restarted ? now : now - lastTime_;
    lastTime_ = now;
    lastFrame_ = Time::frameCount();
    if (!backend_) return;
    // While a capture runs the loopback stays, whichever application is current.
    if (!capture_ && Application::current() != chosenFor_) moveVoicesTo(usualBackend());
    // Advancing before the sweep lets a voice that ends within this step be removed in the same
    // frame.
    backend_->advance(passed);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (!it->second.source || !backend_->playing(it->first)) {
            backend_->stop(it->first);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSystem::endFrame() {
    if (!backend_) return;
    // The source's setters do not touch the backend; a volume or pitch changed during the frame
    // reaches a playing voice here.
    applySettings();
    backend_->service();
}

}  // namespace engine
