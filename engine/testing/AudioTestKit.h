#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"

namespace audiotest {

// A sine tone written with libsndfile; `format` is a libsndfile major|minor format.
void writeTone(const std::filesystem::path& file, double seconds, double hz, float amplitude, int channels, int format);
// The same as 16-bit WAV, mono, 44.1 kHz.
void writeTone(const std::filesystem::path& file, double seconds, double hz, float amplitude = 0.5f);

// A headless game at 30 frames per second whose resources folder is a fresh temporary one,
// so the clips a test plays are the ones it wrote itself.
class AudioWorld {
public:
    AudioWorld();
    engine::Harness h;
    std::filesystem::path resources;
    // Writes "Audio/BGM/<name>.wav" (or another folder) into the resources folder.
    void addTone(const std::string& folder, const std::string& name, double seconds, double hz, float amplitude = 0.5f);
};

// A captured mix read back, with level measures over windows of seconds.
class CapturedMix {
public:
    explicit CapturedMix(const std::filesystem::path& file);
    int frequency() const { return frequency_; }
    double seconds() const { return frequency_ ? double(left_.size()) / frequency_ : 0.0; }
    // Root mean square of the left channel between two times.
    double rms(double from, double to) const;
    // Amplitude of a sine of `hz` in the left channel between two times (a Goertzel filter).
    double toneLevel(double hz, double from, double to) const;
    double peak() const;

private:
    std::vector<float> left_;
    int frequency_ = 0;
};

}  // namespace audiotest
