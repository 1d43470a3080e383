/*
 * Derives the smoothing step, kept between 0 and 1, from a cutoff.
 */
#include "OnePole.h"

#include "Dsp.h"

#include <cmath>

namespace Sfxgen {

void OnePole::set(double cutoffHz)
{
    a_ = static_cast<float>(1.0 - std::exp(-Dsp::kTwoPi * cutoffHz / Dsp::kSampleRate));
}

}
