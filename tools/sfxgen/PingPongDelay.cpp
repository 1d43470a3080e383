/*
 * Feeds a mono send into the left line, passes its output to the right line, and returns that to
 * the left scaled by feedback, so repeats switch sides.
 */
#include "PingPongDelay.h"

#include "Dsp.h"
#include "OnePole.h"

#include <algorithm>

namespace Sfxgen {

PingPongDelay::PingPongDelay(double seconds, double feedback, double toneHz)
    : left_(std::max<size_t>(1, Dsp::frames(seconds)), 0.0f)
    , right_(std::max<size_t>(1, Dsp::frames(seconds)), 0.0f)
    , feedback_(static_cast<float>(feedback))
    , toneHz_(toneHz)
{
}

void PingPongDelay::process(const float* send, float* left, float* right, size_t frames, float wet)
{
    OnePole toneLeft(toneHz_);
    OnePole toneRight(toneHz_);
    size_t n = left_.size();
    size_t index = 0;
    for (size_t i = 0; i < frames; ++i) {
        // Both outputs are read before either slot is overwritten, which makes each line delay by
        // its full length n: left sounds after n frames, right after 2n.
        float outL = left_[index];
        float outR = right_[index];
        left_[index] = toneLeft.lowpass(send[i] + outR * feedback_);
        right_[index] = toneRight.lowpass(outL);
        if (++index == n)
            index = 0;
        left[i] += outL * wet;
        right[i] += outR * wet;
    }
}

}
