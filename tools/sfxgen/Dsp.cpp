#include "Dsp.h"

#include <array>

namespace Sfxgen {

const float* Dsp::sineTable()
{
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t {};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table.data();
}

}
