#pragma once
#include <array>
#include <cstdint>

namespace Picgen {

// Seeded 2-D gradient noise and its fractal sums; values roughly in -1..1.
class Noise {
public:
    explicit Noise(uint64_t seed);

    float at(float x, float y) const;
    float fbm(float x, float y, int octaves, float gain = 0.5f) const;
    // Sharp crests, for mountain ridges and veins: 0..1.
    float ridged(float x, float y, int octaves) const;
    // Low-frequency warp of the plane, for organic shapes.
    float warped(float x, float y, int octaves, float amount) const;

private:
    std::array<uint8_t, 512> perm_{};
};

}  // namespace Picgen
