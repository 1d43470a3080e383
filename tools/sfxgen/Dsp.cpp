/*
 * Fills the sine table once at start-up; its extra last entry lets sine() interpolate in the final
 * step.
 */
#include "Dsp.h"

#include <array>

namespace Sfxgen {

namespace {

const std::array<float, 4097> kSineTable = [] {
    std::array<float, 4097> t {};
    for (int i = 0; i <= 4096; ++i)
        t[static_cast<size_t>(i)] = static_cast<float>(std::sin(Dsp::kTwoPi * i / 4096));
    return t;
}();

}

const float* const Dsp::table_ = kSineTable.data();

}
