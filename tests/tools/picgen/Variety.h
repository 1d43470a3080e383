// How far apart the artworks stand from one another, and the tiles of one artwork from each
// other, measured on plain box-filtered miniatures: what a player sees when choosing a picture
// from the list, and when looking for where a loose tile goes.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content {

// The region x0..x0+w, y0..y0+h of a picture box-filtered to cols x rows RGB (0..255): each
// output cell is the mean of the pixels it covers, a pixel split by a cell edge counting in both
// sides by the share it lies in each.
inline std::vector<double> boxFiltered(const SDL_Surface& s, int x0, int y0, int w, int h, int cols, int rows) {
    // Weights of source columns (rows) per output column (row), from the overlap of intervals.
    const auto weights = [](int size, int cells) {
        std::vector<std::vector<std::pair<int, double>>> out(cells);
        const double step = static_cast<double>(size) / cells;
        for (int i = 0; i < cells; ++i) {
            const double a = i * step, b = (i + 1) * step;
            for (int p = static_cast<int>(a); p < size && p < b; ++p) {
                const double overlap = std::min<double>(p + 1, b) - std::max<double>(p, a);
                if (overlap > 0) out[i].push_back({p, overlap / step});
            }
        }
        return out;
    };
    const auto wx = weights(w, cols), wy = weights(h, rows);
    std::vector<double> out(static_cast<size_t>(cols) * rows * 3, 0.0);
    for (int r = 0; r < rows; ++r)
        for (const auto& [py, ky] : wy[r]) {
            const auto* line = static_cast<const uint8_t*>(s.pixels) + static_cast<size_t>(y0 + py) * s.pitch;
            for (int c = 0; c < cols; ++c)
                for (const auto& [px, kx] : wx[c]) {
                    const uint8_t* p = line + (x0 + px) * 4;
                    double* o = &out[(static_cast<size_t>(r) * cols + c) * 3];
                    for (int k = 0; k < 3; ++k) o[k] += ky * kx * p[k];
                }
        }
    return out;
}

inline double rmse(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(d / static_cast<double>(a.size()));
}

// The whole picture at 16 x 16, whatever its orientation, on 0..1.
inline std::vector<double> miniature(const SDL_Surface& s) {
    std::vector<double> m = boxFiltered(s, 0, 0, s.w, s.h, 16, 16);
    for (double& v : m) v /= 255.0;
    return m;
}

// Tiles closer than this (RMSE of their 8 x 8 miniatures, 0..255) are two patches a player
// cannot place by looking at them.
constexpr double kNearIdenticalTiles = 12.0;

struct TileCount {
    int nearPairs = 0;       // tile pairs closer than kNearIdenticalTiles
    double closest = 1e9;    // the closest pair's distance
    int a = -1, b = -1;      // and its tiles, row by row
};

// The puzzle's cut: 6 x 4 tiles, or 4 x 6 when the picture stands upright.
inline TileCount nearIdenticalTiles(const SDL_Surface& s) {
    const bool portrait = s.w < s.h;
    const int cols = portrait ? 4 : 6, rows = portrait ? 6 : 4;
    const int tw = s.w / cols, th = s.h / rows;
    std::vector<std::vector<double>> tiles;
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols; ++tx) tiles.push_back(boxFiltered(s, tx * tw, ty * th, tw, th, 8, 8));
    TileCount t;
    for (int a = 0; a < static_cast<int>(tiles.size()); ++a)
        for (int b = a + 1; b < static_cast<int>(tiles.size()); ++b) {
            const double d = rmse(tiles[a], tiles[b]);
            t.nearPairs += d < kNearIdenticalTiles;
            if (d < t.closest) t = {t.nearPairs, d, a, b};
        }
    return t;
}

}  // namespace content
