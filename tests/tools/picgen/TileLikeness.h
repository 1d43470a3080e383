// Whether a player can tell two puzzle tiles apart: tiles are compared as grids of 8 x 8 block
// colours, so noise within a block does not count and only what a person would see does.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

struct TilePair {
    double distance = 1e9;
    int a = -1, b = -1;
};

struct TileSet {
    int cols = 0, rows = 0, tileW = 0, tileH = 0;
    std::vector<std::vector<double>> blocks;  // per tile, 8 x 8 x RGB means
};

// Cuts the picture as the puzzle does: 6 x 4, or 4 x 6 when it is at most 400 wide.
inline TileSet cutTiles(const SDL_Surface& s) {
    TileSet t;
    const bool portrait = s.w <= 400;
    t.cols = portrait ? 4 : 6;
    t.rows = portrait ? 6 : 4;
    t.tileW = s.w / t.cols;
    t.tileH = s.h / t.rows;
    for (int ty = 0; ty < t.rows; ++ty)
        for (int tx = 0; tx < t.cols; ++tx) {
            std::vector<double> sig(8 * 8 * 3, 0.0);
            for (int y = 0; y < t.tileH; ++y)
                for (int x = 0; x < t.tileW; ++x) {
                    const uint8_t* p = static_cast<const uint8_t*>(s.pixels) + static_cast<size_t>(ty * t.tileH + y) * s.pitch + (tx * t.tileW + x) * 4;
                    const int cell = (y * 8 / t.tileH) * 8 + x * 8 / t.tileW;
                    for (int c = 0; c < 3; ++c) sig[cell * 3 + c] += p[c];
                }
            for (double& v : sig) v /= static_cast<double>(t.tileW) * t.tileH / 64.0;
            t.blocks.push_back(sig);
        }
    return t;
}

// How far apart two tiles look: where their patterns differ most once each tile's own mean
// colour is taken out, plus half the difference of those means. Two patches of one sky that
// differ only a little in shade come out close; a cloud, a bird or a boat sets a tile apart.
inline double tileDistance(const TileSet& t, int a, int b) {
    const size_t n = t.blocks[a].size() / 3;
    double ma[3] = {0, 0, 0}, mb[3] = {0, 0, 0};
    for (size_t k = 0; k < n; ++k)
        for (int c = 0; c < 3; ++c) {
            ma[c] += t.blocks[a][k * 3 + c] / n;
            mb[c] += t.blocks[b][k * 3 + c] / n;
        }
    double most = 0;
    for (size_t k = 0; k < n; ++k) {
        double d = 0;
        for (int c = 0; c < 3; ++c) d += std::pow((t.blocks[a][k * 3 + c] - ma[c]) - (t.blocks[b][k * 3 + c] - mb[c]), 2);
        most = std::max(most, std::sqrt(d));
    }
    return most + 0.5 * std::sqrt(std::pow(ma[0] - mb[0], 2) + std::pow(ma[1] - mb[1], 2) + std::pow(ma[2] - mb[2], 2));
}

inline TilePair closestTiles(const TileSet& t) {
    TilePair best;
    for (int a = 0; a < static_cast<int>(t.blocks.size()); ++a)
        for (int b = a + 1; b < static_cast<int>(t.blocks.size()); ++b) {
            const double d = tileDistance(t, a, b);
            if (d < best.distance) best = {d, a, b};
        }
    return best;
}

}  // namespace content
