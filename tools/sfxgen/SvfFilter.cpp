/*
 * Turns a cutoff and Q into the coefficients process() reads, leaving its running state alone.
 */
#include "SvfFilter.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace Sfxgen {

void SvfFilter::set(double cutoffHz, double q)
{
    // tan() runs to infinity at half the sample rate, so the cutoff stops at 0.45 of it.
    double fc = std::clamp(cutoffHz, 10.0, Dsp::kSampleRate * 0.45);
    double g = std::tan(Dsp::kPi * fc / Dsp::kSampleRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

}
