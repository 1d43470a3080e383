// How alike two artworks look at a glance: small thumbnails compared for colour, and their
// shading compared for layout, so that one scene in two palettes still counts as one scene.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

struct Thumbnail {
    int w = 0, h = 0;
    std::vector<double> rgb;    // w * h * 3, 0..255
    std::vector<double> shade;  // w * h luma, zero mean, unit variance
    std::vector<double> edges;  // w * h luma gradient size, zero mean, unit variance
    std::vector<double> palette;  // share of pixels in each of 4 x 4 x 4 colour boxes
};

inline void standardise(std::vector<double>& v) {
    double mean = 0, var = 0;
    for (double x : v) mean += x;
    mean /= v.size();
    for (double x : v) var += (x - mean) * (x - mean);
    const double sd = std::sqrt(var / v.size()) + 1e-6;
    for (double& x : v) x = (x - mean) / sd;
}

// Box-averaged thumbnail of about 60 pixels on the long side, mirrored on request. A
// landscape and a portrait picture are compared squashed to one square shape instead: a scene
// painted for both keeps its elements in the same places relative to the frame.
inline Thumbnail thumbnail(const SDL_Surface& s, bool mirrored = false, bool square = false) {
    Thumbnail t;
    t.w = square ? 48 : s.w >= s.h ? 60 : 40;
    t.h = square ? 48 : s.w >= s.h ? 40 : 60;
    t.rgb.assign(static_cast<size_t>(t.w) * t.h * 3, 0.0);
    const int bw = s.w / t.w, bh = s.h / t.h;
    for (int ty = 0; ty < t.h; ++ty)
        for (int tx = 0; tx < t.w; ++tx) {
            double sum[3] = {0, 0, 0};
            for (int y = ty * bh; y < (ty + 1) * bh; ++y)
                for (int x = tx * bw; x < (tx + 1) * bw; ++x) {
                    const uint8_t* p = static_cast<const uint8_t*>(s.pixels) + static_cast<size_t>(y) * s.pitch + x * 4;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            const int ox = mirrored ? t.w - 1 - tx : tx;
            for (int c = 0; c < 3; ++c) t.rgb[(static_cast<size_t>(ty) * t.w + ox) * 3 + c] = sum[c] / (bw * bh);
        }
    t.shade.resize(static_cast<size_t>(t.w) * t.h);
    for (size_t i = 0; i < t.shade.size(); ++i) t.shade[i] = 0.299 * t.rgb[i * 3] + 0.587 * t.rgb[i * 3 + 1] + 0.114 * t.rgb[i * 3 + 2];
    t.edges.assign(t.shade.size(), 0.0);
    for (int y = 1; y + 1 < t.h; ++y)
        for (int x = 1; x + 1 < t.w; ++x) {
            const auto at = [&](int dx, int dy) { return t.shade[static_cast<size_t>(y + dy) * t.w + x + dx]; };
            t.edges[static_cast<size_t>(y) * t.w + x] = std::hypot(at(1, 0) - at(-1, 0), at(0, 1) - at(0, -1));
        }
    standardise(t.shade);
    standardise(t.edges);
    t.palette.assign(64, 0.0);
    for (size_t i = 0; i < t.shade.size(); ++i) {
        const auto box = [&](int c) { return std::min(3, static_cast<int>(t.rgb[i * 3 + c]) / 64); };
        t.palette[box(0) * 16 + box(1) * 4 + box(2)] += 1.0 / t.shade.size();
    }
    return t;
}

// RMS colour difference of two thumbnails of one shape (0..255).
inline double colourDistance(const Thumbnail& a, const Thumbnail& b) {
    double d = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) d += (a.rgb[i] - b.rgb[i]) * (a.rgb[i] - b.rgb[i]);
    return std::sqrt(d / a.rgb.size());
}

// Correlation of the two shadings (-1..1): near 1 when light and dark fall in the same places.
inline double layoutCorrelation(const Thumbnail& a, const Thumbnail& b) {
    double c = 0;
    for (size_t i = 0; i < a.shade.size(); ++i) c += a.shade[i] * b.shade[i];
    return c / a.shade.size();
}

// Correlation of the two edge maps: near 1 when the same outlines stand in the same places.
inline double outlineCorrelation(const Thumbnail& a, const Thumbnail& b) {
    double c = 0;
    for (size_t i = 0; i < a.edges.size(); ++i) c += a.edges[i] * b.edges[i];
    return c / a.edges.size();
}

// Share of the two pictures' pixels whose colours the other lacks (0 one palette, 1 disjoint).
inline double paletteDistance(const Thumbnail& a, const Thumbnail& b) {
    double shared = 0;
    for (size_t i = 0; i < a.palette.size(); ++i) shared += std::min(a.palette[i], b.palette[i]);
    return 1.0 - shared;
}

// Colour difference at a quarter of the thumbnail's size, at the best of small shifts, so that
// one arrangement moved a little to the side still counts as one arrangement.
inline double arrangementDistance(const Thumbnail& a, const Thumbnail& b) {
    const int w = a.w / 4, h = a.h / 4;
    const auto coarse = [&](const Thumbnail& t) {
        std::vector<double> v(static_cast<size_t>(w) * h * 3, 0.0);
        for (int y = 0; y < h * 4; ++y)
            for (int x = 0; x < w * 4; ++x)
                for (int c = 0; c < 3; ++c) v[(static_cast<size_t>(y / 4) * w + x / 4) * 3 + c] += t.rgb[(static_cast<size_t>(y) * t.w + x) * 3 + c] / 16.0;
        return v;
    };
    const auto ca = coarse(a), cb = coarse(b);
    double best = 1e9;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            double d = 0;
            int n = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int bx = x + dx, by = y + dy;
                    if (bx < 0 || by < 0 || bx >= w || by >= h) continue;
                    for (int c = 0; c < 3; ++c) d += std::pow(ca[(static_cast<size_t>(y) * w + x) * 3 + c] - cb[(static_cast<size_t>(by) * w + bx) * 3 + c], 2);
                    n += 3;
                }
            best = std::min(best, std::sqrt(d / n));
        }
    return best;
}

}  // namespace content
