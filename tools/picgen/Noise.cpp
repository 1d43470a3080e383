/*
 * Computes repeatable 2-D gradient noise from a seed-shuffled permutation table and layers it into
 * fractal, ridged and warped fields. The table is filled once in the constructor and only read
 * afterwards, so the samplers can be called in any order. fbm and ridged sum ever finer, rotated
 * copies of at, and warped uses fbm to displace the point it then hands to fbm.
 */
#include "Noise.h"

#include <cmath>

#include "Rng.h"

namespace Picgen {

namespace {

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float grad(uint8_t h, float x, float y) {
    switch (h & 7) {
        case 0: return x + y;
        case 1: return x - y;
        case 2: return -x + y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

Noise::Noise(uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 256; ++i) perm_[i] = static_cast<uint8_t>(i);
    for (int i = 255; i > 0; --i) {
        const int j = rng.below(i + 1);
        std::swap(perm_[i], perm_[j]);
    }
    // The second copy lets at() index up to 255 + 255 + 1 = 511 without masking again.
    for (int i = 0; i < 256; ++i) perm_[256 + i] = perm_[i];
}

float Noise::at(float x, float y) const {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // The mask wraps negative cells too: x = -0.5 floors to -1, which becomes 255, so the field
    // continues across zero.
    const int xi = static_cast<int>(fx) & 255;
    const int yi = static_cast<int>(fy) & 255;
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = fade(dx);
    const float v = fade(dy);
    const uint8_t aa = perm_[perm_[xi] + yi];
    const uint8_t ab = perm_[perm_[xi] + yi + 1];
    const uint8_t ba = perm_[perm_[xi + 1] + yi];
    const uint8_t bb = perm_[perm_[xi + 1] + yi + 1];
    const float x1 = grad(aa, dx, dy) + u * (grad(ba, dx - 1, dy) - grad(aa, dx, dy));
    const float x2 = grad(ab, dx, dy - 1) + u * (grad(bb, dx - 1, dy - 1) - grad(ab, dx, dy - 1));
    return (x1 + v * (x2 - x1)) * 0.7f;
}

float Noise::fbm(float x, float y, int octaves, float gain) const {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += at(x, y) * amp;
        norm += amp;
        amp *= gain;
        // Rotating each octave hides the lattice.
        const float nx = x * 1.6f - y * 1.2f + 17.3f;
        const float ny = x * 1.2f + y * 1.6f + 5.1f;
        x = nx;
        y = ny;
    }
    // Dividing by the summed amplitudes keeps the range the same for any octave count, which must
    // be at least 1.
    return sum / norm;
}

float Noise::ridged(float x, float y, int octaves) const {
    float sum = 0, amp = 1, norm = 0, weight = 1;
    for (int i = 0; i < octaves; ++i) {
        float n = 1.0f - std::fabs(at(x, y) * 1.4f);
        n *= n * weight;
        // A weak crest damps the next octave, so fine detail gathers on the ridges: n = 0 leaves a
        // weight of 0.3.
        weight = std::fmin(1.0f, n * 1.5f + 0.3f);
        sum += n * amp;
        norm += amp;
        amp *= 0.5f;
        const float nx = x * 1.7f - y * 1.1f + 3.7f;
        const float ny = x * 1.1f + y * 1.7f + 9.2f;
        x = nx;
        y = ny;
    }
    return sum / norm;
}

float Noise::warped(float x, float y, int octaves, float amount) const {
    const float wx = fbm(x + 5.2f, y + 1.3f, 3);
    const float wy = fbm(x - 3.1f, y + 7.7f, 3);
    return fbm(x + amount * wx, y + amount * wy, octaves);
}

}  // namespace Picgen
