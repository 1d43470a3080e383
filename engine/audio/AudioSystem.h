#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Application;
class AudioBackend;
class AudioCapture;
class AudioClip;
class AudioListener;
class AudioOutputGroup;
class AudioSource;

// Plays the voices of every audio source in the frame loop. Output goes to the sound device
// through OpenAL Soft; headless, muted or without a device the same voices run silently with
// the same state (playing flags, positions, loops, one-shot ends), after one warning when a
// device was wanted. A capture renders the mix into a WAV file, step by step with game time,
// so that headless runs can listen to what they played.
class AudioSystem : public System {
public:
    static AudioSystem& get();
    // The system if it exists and has not been torn down at exit.
    static AudioSystem* existing();
    ~AudioSystem() override;

    // The output group of that name, made on first use.
    std::shared_ptr<AudioOutputGroup> outputGroup(const std::string& name);

    // From now on the mix goes into `file` instead of the device; false (and a warning) when
    // no capture can be made.
    bool beginCapture(const std::filesystem::path& file, int frequency = 44100);
    // Finishes the file and returns to the usual output; the frames written.
    long long endCapture();
    bool capturing() const { return capture_ != nullptr; }
    // "silent", "OpenAL" or "OpenAL loopback".
    std::string backendName();

    // Voices, as sources use them; 0 when nothing could start.
    uint32_t startVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, double position, bool oneShot, float scale);
    void stopVoice(uint32_t id);
    bool voicePlaying(uint32_t id);
    double voicePosition(uint32_t id);
    size_t voiceCount() const { return voices_.size(); }

    // Nothing is heard while no listener is enabled.
    void addListener(AudioListener* listener);
    void removeListener(AudioListener* listener);
    bool heard() const { return !listeners_.empty(); }

    void beginFrame() override;
    void endFrame() override;

private:
    struct Voice {
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        bool oneShot = false;
        float scale = 1.f;
    };
    AudioSystem();
    AudioBackend& backend();
    std::unique_ptr<AudioBackend> usualBackend();
    void moveVoicesTo(std::unique_ptr<AudioBackend> next);
    void applySettings();

    std::unique_ptr<AudioBackend> backend_;
    std::unique_ptr<AudioCapture> capture_;
    const Application* chosenFor_ = nullptr;
    std::map<uint32_t, Voice> voices_;
    uint32_t nextVoice_ = 1;
    std::vector<AudioListener*> listeners_;
    std::map<std::string, std::shared_ptr<AudioOutputGroup>> groups_;
    double lastTime_ = 0;
    uint64_t lastFrame_ = 0;
    bool warnedNoDevice_ = false;
    bool toldUnheard_ = false;
};

}  // namespace engine
