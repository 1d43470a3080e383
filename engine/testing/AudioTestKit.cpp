/*
 * Writes sine tones with libsndfile and measures recorded sound, so that a test can tell which
 * tones a mix holds and how loud they are. AudioWorld starts its harness first, then points the
 * resource root at a folder inside the harness's data folder, where addTone puts its clips.
 * CapturedMix reads a whole file at once and keeps its first channel, on which the measures work.
 */
#include "engine/testing/AudioTestKit.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace audiotest {

void writeTone(const std::filesystem::path& file, double seconds, double hz, float amplitude, int channels, int format) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!f) return;
    const auto frames = size_t(std::llround(seconds * info.samplerate));
    std::vector<float> samples(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i) {
        float v = amplitude * float(std::sin(2 * std::numbers::pi * hz * double(i) / info.samplerate));
        for (int c = 0; c < channels; ++c) samples[i * size_t(channels) + size_t(c)] = v;
    }
    // sf_writef_float counts frames, not single samples, so the channel count is not multiplied
    // in.
    sf_writef_float(f, samples.data(), sf_count_t(frames));
    sf_close(f);
}

void writeTone(const std::filesystem::path& file, double seconds, double hz, float amplitude) {
    writeTone(file, seconds, hz, amplitude, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

// `h` is declared before `resources`, so the data folder exists by the time its path is used here.
AudioWorld::AudioWorld() : resources(h.dataDir() / "resources") {
    std::filesystem::create_directories(resources);
    engine::Resources::setRoot(resources);
    engine::Time::setTargetFrameRate(30);
}

void AudioWorld::addTone(const std::string& folder, const std::string& name, double seconds, double hz, float amplitude) {
    writeTone(resources / folder / (name + ".wav"), seconds, hz, amplitude);
}

CapturedMix::CapturedMix(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    // An unreadable file leaves no samples and a frequency of 0; the measures then return 0.
    if (!f) return;
    frequency_ = info.samplerate;
    std::vector<float> all(size_t(info.frames) * size_t(info.channels));
    sf_readf_float(f, all.data(), info.frames);
    sf_close(f);
    left_.resize(size_t(info.frames));
    // Samples are interleaved, so a stereo file has its first channel at indexes 0, 2, 4.
    for (size_t i = 0; i < left_.size(); ++i) left_[i] = all[i * size_t(info.channels)];
}

double CapturedMix::rms(double from, double to) const {
    // Times become sample indexes clamped to the recording: at 44100 Hz, 0.5 to 1.0 s covers
    // samples 22050 up to, not including, 44100.
    const auto a = size_t(std::clamp(from * frequency_, 0.0, double(left_.size())));
    const auto b = size_t(std::clamp(to * frequency_, 0.0, double(left_.size())));
    if (b <= a) return 0;
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += double(left_[i]) * left_[i];
    return std::sqrt(sum / double(b - a));
}

double CapturedMix::toneLevel(double hz, double from, double to) const {
    const auto a = size_t(std::clamp(from * frequency_, 0.0, double(left_.size())));
    const auto b = size_t(std::clamp(to * frequency_, 0.0, double(left_.size())));
    if (b <= a) return 0;
    const double w = 2 * std::numbers::pi * hz / frequency_;
    const double coeff = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = a; i < b; ++i) {
        const double s0 = left_[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // The last two states alone give the squared magnitude. A sine of amplitude A over N samples
    // has a magnitude near A * N / 2, hence the scaling by 2 / N below; it is closest when the
    // window holds many cycles. Rounding can push the power just below zero, so it is clamped
    // before the root.
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    return 2 * std::sqrt(std::max(0.0, power)) / double(b - a);
}

double CapturedMix::peak() const {
    double p = 0;
    for (float v : left_) p = std::max(p, double(std::fabs(v)));
    return p;
}

}  // namespace audiotest
