#pragma once
#include <array>
#include <cstdint>

namespace engine {

// The engine's global pseudo-random generator: xorshift128 with a readable and writable
// 128-bit state. Integer ranges exclude the upper bound; float ranges include both bounds.
class Random {
public:
    using State = std::array<uint32_t, 4>;

    // A state spread from the seed, so nearby seeds give unrelated sequences.
    static void initState(int32_t seed);
    static State state() { return state_; }
    // Resumes a sequence exactly where state() was read.
    static void setState(const State& s) { state_ = s; }

    // from..to-1; `from` when they are equal; swapped bounds are put in order first.
    static int32_t range(int32_t from, int32_t to);
    // from..to, both included.
    static float range(float from, float to);
    // A float in 0..1, both ends included.
    static float value();

private:
    static uint32_t next();
    static inline State state_{0x2545F491u, 0x9E3779B9u, 0x6C078965u, 0xB5026F5Au};
};

}  // namespace engine
