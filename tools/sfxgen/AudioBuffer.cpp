/*
 * Sizes, mixes and measures stereo sound held as two float vectors. Both sides must stay equally
 * long, since loops bounded by one side's length index the other too. Nothing here limits sample
 * values.
 */
#include "AudioBuffer.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace Sfxgen {

void AudioBuffer::resize(size_t frames)
{
    left.resize(frames, 0.0f);
    right.resize(frames, 0.0f);
}

void AudioBuffer::addMono(const std::vector<float>& src, size_t offset, float gain, float pan)
{
    // Constant-power panning, scaled so the centre has a gain of 1 on both sides; hard left gives
    // about 1.41 and 0.
    double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * Dsp::kPi / 4.0;
    addMonoGains(src, offset, gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0)),
        gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0)));
}

void AudioBuffer::addMonoGains(const std::vector<float>& src, size_t offset, float gainLeft, float gainRight)
{
    // Without this test the unsigned subtraction below would wrap around. Samples past the end are
    // dropped.
    if (offset >= frames())
        return;
    size_t n = std::min(src.size(), frames() - offset);
    float* l = left.data() + offset;
    float* r = right.data() + offset;
    for (size_t i = 0; i < n; ++i) {
        l[i] += src[i] * gainLeft;
        r[i] += src[i] * gainRight;
    }
}

void AudioBuffer::mix(const AudioBuffer& other, float gain)
{
    // Mixing never lengthens this buffer; the longer one's tail is ignored.
    size_t n = std::min(frames(), other.frames());
    for (size_t i = 0; i < n; ++i) {
        left[i] += other.left[i] * gain;
        right[i] += other.right[i] * gain;
    }
}

void AudioBuffer::scale(float gain)
{
    for (auto& s : left)
        s *= gain;
    for (auto& s : right)
        s *= gain;
}

double AudioBuffer::peak() const
{
    float p = 0.0f;
    for (float s : left)
        p = std::max(p, std::fabs(s));
    for (float s : right)
        p = std::max(p, std::fabs(s));
    return p;
}

double AudioBuffer::rms() const
{
    if (left.empty())
        return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < left.size(); ++i)
        sum += double(left[i]) * left[i] + double(right[i]) * right[i];
    // Averages over the samples of both channels, hence twice the frame count.
    return std::sqrt(sum / (2.0 * left.size()));
}

}
