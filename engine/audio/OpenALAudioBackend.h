#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

// Voices played by OpenAL Soft, either on the default sound device or on a loopback device
// that renders the mix only when told how much game time passed (capture). Short clips play
// from one shared buffer; streamed clips are decoded into a queue of buffers refilled every
// frame. Sources are unpositioned (2-D).
class OpenALAudioBackend : public AudioBackend {
public:
    using Sink = std::function<void(const float* interleavedStereo, size_t frames)>;

    // Null, with `error` set, when no device opens.
    static std::unique_ptr<OpenALAudioBackend> openDevice(std::string& error);
    // advance() renders the mix of that much time at `frequency` and hands it to `sink`.
    static std::unique_ptr<OpenALAudioBackend> openLoopback(int frequency, Sink sink, std::string& error);
    ~OpenALAudioBackend() override;

    const char* name() const override { return loopback_ ? "OpenAL loopback" : "OpenAL"; }
    bool start(uint32_t id, std::shared_ptr<const AudioClip> clip, double position, const VoiceSettings& settings) override;
    void update(uint32_t id, const VoiceSettings& settings) override;
    void stop(uint32_t id) override;
    bool playing(uint32_t id) const override;
    double position(uint32_t id) const override;
    void setListenerGain(float gain) override;
    void advance(double seconds) override;
    void service() override;

private:
    struct Voice;
    OpenALAudioBackend() = default;
    bool openContext(const int* attributes, std::string& error);
    void makeCurrent() const;
    unsigned bufferFor(const AudioClip& clip, std::shared_ptr<const AudioClip> owner);
    bool takeSource(unsigned& source);
    void applySettings(unsigned source, const VoiceSettings& settings);
    void feed(Voice& voice);
    void render(size_t frames);

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool loopback_ = false;
    int frequency_ = 0;
    Sink sink_;
    void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT
    double renderedSeconds_ = 0;
    long long renderedFrames_ = 0;
    std::vector<float> renderBuffer_;
    std::unordered_map<uint32_t, std::unique_ptr<Voice>> voices_;
    struct ClipBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    std::unordered_map<uint64_t, ClipBuffer> buffers_;
    std::vector<unsigned> freeSources_;
    std::vector<int16_t> stereo_;
    // Voices beyond what the device offers still keep their time, unheard.
    SilentAudioBackend overflow_;
};

}  // namespace engine
