#pragma once

#include <cstdint>
#include <string_view>

namespace Sfxgen {

// SplitMix64: the standard distributions differ between library versions, and the content
// must come out bit-identical on every build, so every random draw goes through this.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    static uint64_t hashName(std::string_view name);

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // [-1, 1): white noise
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // 0 .. n-1; 0 for n <= 0
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(double p) { return uniform() < p; }

private:
    uint64_t state_;
};

}
