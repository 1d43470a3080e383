#pragma once
#include <cstdint>
#include <string_view>

namespace Picgen {

// Our own generator (splitmix64) so that a seed gives the same picture with any standard library.
class Rng {
public:
    explicit Rng(uint64_t seed);

    // A seed derived from a text, stable across runs and platforms.
    static uint64_t hash(std::string_view text);

    uint64_t next();
    float uniform();                 // 0 <= x < 1
    float range(float lo, float hi); // lo <= x < hi
    int below(int n);                // 0 <= k < n
    bool chance(float p);
    float normal();                  // mean 0, deviation 1
    Rng fork();                      // an independent stream, so layers do not shift each other

private:
    uint64_t state_;
};

}  // namespace Picgen
