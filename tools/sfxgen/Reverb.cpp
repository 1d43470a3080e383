/*
 * Builds two banks of delay lines, one per channel, and runs a mono send through both. Each bank
 * sums its combs and then passes the sum through its all-passes in turn. Line contents persist
 * between calls, so a later block continues the earlier tail.
 */
#include "Reverb.h"

#include "Dsp.h"

namespace Sfxgen {

namespace {

constexpr int kCombTunings[] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
constexpr int kAllpassTunings[] = { 556, 441, 341, 225 };
constexpr int kStereoSpread = 23;

}

Reverb::Reverb(double room, double damping)
    : feedback_(static_cast<float>(0.70 + 0.28 * room))
    , damp1_(static_cast<float>(0.05 + 0.45 * damping))
    , damp2_(1.0f - damp1_)
{
    // Runs twice, with spread 0 and then 23: the first comb is 1116 samples long on the left and
    // 1139 on the right.
    for (int spread = 0; spread <= kStereoSpread; spread += kStereoSpread) {
        Channel& channel = spread == 0 ? left_ : right_;
        for (int t : kCombTunings)
            channel.combs.push_back(Comb { std::vector<float>(static_cast<size_t>(t + spread), 0.0f) });
        for (int t : kAllpassTunings)
            channel.allpasses.push_back(Allpass { std::vector<float>(static_cast<size_t>(t + spread), 0.0f) });
    }
}

float Reverb::processChannel(Channel& channel, float input)
{
    float out = 0.0f;
    for (Comb& c : channel.combs) {
        float y = c.buffer[c.index];
        c.store = y * damp2_ + c.store * damp1_;
        c.buffer[c.index] = input + c.store * feedback_;
        if (++c.index == c.buffer.size())
            c.index = 0;
        out += y;
    }
    for (Allpass& a : channel.allpasses) {
        float b = a.buffer[a.index];
        a.buffer[a.index] = out + b * 0.5f;
        if (++a.index == a.buffer.size())
            a.index = 0;
        out = b - out;
    }
    return out;
}

void Reverb::process(const float* send, float* left, float* right, size_t frames, float wet)
{
    // The comb bank sums eight resonators; this keeps the tail near the level of its input.
    const float inputGain = 0.015f;
    // At wet 1 a side gets 2.7 of its own bank and 0.3 of the other.
    const float wetMain = wet * 0.9f * 3.0f;
    const float wetCross = wet * 0.1f * 3.0f;
    for (size_t i = 0; i < frames; ++i) {
        float in = send[i] * inputGain;
        float l = processChannel(left_, in);
        float r = processChannel(right_, in);
        left[i] += l * wetMain + r * wetCross;
        right[i] += r * wetMain + l * wetCross;
    }
}

}
