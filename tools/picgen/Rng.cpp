/*
 * Produces repeatable random numbers, all drawn through next, so adding, removing or reordering a
 * draw changes every later value of that generator.
 */
#include "Rng.h"

#include <cmath>

namespace Picgen {

Rng::Rng(uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ULL) {}

uint64_t Rng::hash(std::string_view text) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// 24 bits fit a float exactly, so the largest result stays below 1 instead of rounding up to it.
float Rng::uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24); }

float Rng::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }

bool Rng::chance(float p) { return uniform() < p; }

float Rng::normal() {
    // uniform can return 0, and the floor keeps log finite.
    const float u = std::max(uniform(), 1e-7f);
    const float v = uniform();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

Rng Rng::fork() { return Rng(next()); }

}  // namespace Picgen
