#include "engine/core/Random.h"

#include <cstddef>
#include <utility>

namespace engine {

void Random::initState(int32_t seed) {
    // Spread the seed over four words with the Mersenne Twister initialisation recurrence,
    // so nearby seeds start far apart.
    uint32_t s = uint32_t(seed);
    for (int i = 0; i < 4; ++i) {
        state_[std::size_t(i)] = s;
        s = 1812433253u * (s ^ (s >> 30)) + 1u;
    }
}

uint32_t Random::next() {
    uint32_t t = state_[0] ^ (state_[0] << 11);
    state_[0] = state_[1];
    state_[1] = state_[2];
    state_[2] = state_[3];
    state_[3] = state_[3] ^ (state_[3] >> 19) ^ t ^ (t >> 8);
    return state_[3];
}

int32_t Random::range(int32_t from, int32_t to) {
    if (to <= from) {
        if (to == from) return from;
        std::swap(from, to);
    }
    uint64_t span = uint64_t(int64_t(to) - int64_t(from));
    return int32_t(int64_t(from) + int64_t(next() % span));
}

float Random::value() { return float(next() & 0x7FFFFF) / float(0x7FFFFF); }

float Random::range(float from, float to) { return from + (to - from) * value(); }

}  // namespace engine
