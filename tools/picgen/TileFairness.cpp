#include "TileFairness.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Picgen {

TileFairness::TileFairness(const Canvas& picture) {
    const bool portrait = picture.width() <= 400;
    const int cols = portrait ? 4 : 6, rows = portrait ? 6 : 4;
    const int tw = picture.width() / cols, th = picture.height() / rows;
    // Tiles are compared as 8 x 8 block colours, as the content test does: two patches of one sky
    // or sea stay close whatever their noise, while a tile with a feature of its own stands apart.
    constexpr int kGrid = 8;
    std::vector<std::vector<float>> signatures;
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols; ++tx) {
            double sum = 0, sum2 = 0;
            std::vector<float> sig(kGrid * kGrid * 3, 0.0f);
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) {
                    const Color c = picture.get(tx * tw + x, ty * th + y).clamped() * 255.0f;
                    const double l = c.luma();
                    sum += l;
                    sum2 += l * l;
                    const int cell = (y * kGrid / th) * kGrid + x * kGrid / tw;
                    sig[cell * 3] += c.r;
                    sig[cell * 3 + 1] += c.g;
                    sig[cell * 3 + 2] += c.b;
                }
            const double n = static_cast<double>(tw) * th;
            const float dev = static_cast<float>(std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n))));
            if (dev < minDeviation_) {
                minDeviation_ = dev;
                flatIndex_ = ty * cols + tx;
            }
            for (float& v : sig) v /= static_cast<float>(n / (kGrid * kGrid));
            signatures.push_back(std::move(sig));
        }
    for (size_t a = 0; a < signatures.size(); ++a)
        for (size_t b = a + 1; b < signatures.size(); ++b) {
            // Plainly near-identical: the mean colour difference of the block grids is small.
            double plain = 0;
            for (size_t k = 0; k < signatures[a].size(); ++k) plain += std::pow(signatures[a][k] - signatures[b][k], 2);
            if (std::sqrt(plain / signatures[a].size()) < kNearIdentical) nearPairs_.push_back({static_cast<int>(a), static_cast<int>(b)});
            // Patterns compared with each tile's mean colour taken out, plus half the means' gap.
            double ma[3] = {0, 0, 0}, mb[3] = {0, 0, 0};
            const size_t cells = signatures[a].size() / 3;
            for (size_t k = 0; k < cells; ++k)
                for (size_t c = 0; c < 3; ++c) {
                    ma[c] += signatures[a][k * 3 + c] / cells;
                    mb[c] += signatures[b][k * 3 + c] / cells;
                }
            double most = 0;
            for (size_t k = 0; k < cells; ++k) {
                double d = 0;
                for (size_t c = 0; c < 3; ++c) {
                    const double e = (signatures[a][k * 3 + c] - ma[c]) - (signatures[b][k * 3 + c] - mb[c]);
                    d += e * e;
                }
                most = std::max(most, std::sqrt(d));
            }
            most += 0.5 * std::sqrt((ma[0] - mb[0]) * (ma[0] - mb[0]) + (ma[1] - mb[1]) * (ma[1] - mb[1]) + (ma[2] - mb[2]) * (ma[2] - mb[2]));
            if (most < minDistance_) {
                minDistance_ = static_cast<float>(most);
                pairA_ = static_cast<int>(a);
                pairB_ = static_cast<int>(b);
            }
        }
}

}  // namespace Picgen
