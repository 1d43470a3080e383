/*
 * Resamples one picture's pixels into another on the CPU. Equal sizes are copied as they stand;
 * otherwise each target pixel's centre is mapped back into the source, which gives a blend of four
 * texels or a single one. Both ways end in apply() on the target's texture, after its last pixel
 * is written.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

void Graphics::blit(const Texture& source, RenderTexture& target) {
    Texture& out = *target.texture();
    int sw = source.width(), sh = source.height(), tw = out.width(), th = out.height();
    // An empty side leaves the target untouched; the clamp in `at` also needs sides of at least 1.
    if (sw == 0 || sh == 0 || tw == 0 || th == 0) return;
    if (sw == tw && sh == th) {
        std::memcpy(out.data(), source.data(), size_t(sw) * size_t(sh) * sizeof(Color32));
        out.apply();
        return;
    }
    const Color32* in = source.data();
    auto at = [&](int x, int y) { return in[size_t(std::clamp(y, 0, sh - 1)) * size_t(sw) + size_t(std::clamp(x, 0, sw - 1))]; };
    Color32* dst = out.data();
    for (int y = 0; y < th; ++y) {
        // Rows top-down on both sides; pixel centres map onto pixel centres.
        float fy = (float(y) + 0.5f) * float(sh) / float(th) - 0.5f;
        for (int x = 0; x < tw; ++x) {
            // Enlarging 2 texels to 4, x = 0 gives -0.25, so x0 is -1 and the clamp repeats the
            // edge texel.
            float fx = (float(x) + 0.5f) * float(sw) / float(tw) - 0.5f;
            Color32 c;
            if (source.smooth()) {
                int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
                float ax = fx - float(x0), ay = fy - float(y0);
                Color32 p00 = at(x0, y0), p10 = at(x0 + 1, y0), p01 = at(x0, y0 + 1), p11 = at(x0 + 1, y0 + 1);
                auto mix = [&](uint8_t a, uint8_t b, uint8_t c2, uint8_t d) {
                    float top = float(a) + (float(b) - float(a)) * ax, bottom = float(c2) + (float(d) - float(c2)) * ax;
                    return uint8_t(std::lround(top + (bottom - top) * ay));
                };
                c = {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
                     mix(p00.a, p10.a, p01.a, p11.a)};
            } else {
                // No half is taken off here: cutting 3.5 * 2 / 4 = 1.75 gives texel 1, the one
                // holding the centre.
                c = at(int((float(x) + 0.5f) * float(sw) / float(tw)), int((float(y) + 0.5f) * float(sh) / float(th)));
            }
            dst[size_t(y) * size_t(tw) + size_t(x)] = c;
        }
    }
    out.apply();
}

}  // namespace engine
