#pragma once

#include <cstddef>
#include <vector>

namespace Sfxgen {

// A stereo block of float samples at the generator's one sample rate.
class AudioBuffer {
public:
    AudioBuffer() = default;
    explicit AudioBuffer(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}

    size_t frames() const { return left.size(); }
    void resize(size_t frames);
    // Adds a mono signal at `offset` with an equal-power pan (-1 left .. 1 right); samples past
    // the end are dropped.
    void addMono(const std::vector<float>& src, size_t offset, float gain, float pan);
    void addMonoGains(const std::vector<float>& src, size_t offset, float gainLeft, float gainRight);
    void mix(const AudioBuffer& other, float gain);
    void scale(float gain);
    double peak() const;
    double rms() const;

    std::vector<float> left;
    std::vector<float> right;
};

}
