// Level figures of generated sounds, measured on the decoded files as a listener meets them:
// how loud an effect's loudest moment is, and how a looping track sounds across its join.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace soundmeasure {

// Decoded samples, interleaved.
struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

inline double toDb(double x) { return 20.0 * std::log10(std::max(x, 1e-12)); }

// Mean power of frames [begin, end) over all channels (a frame past the end counts as silence).
inline double meanPower(const Pcm& pcm, size_t begin, size_t end)
{
    const size_t ch = static_cast<size_t>(pcm.channels);
    end = std::min(end, pcm.frames());
    if (end <= begin || ch == 0)
        return 0.0;
    double sum = 0.0;
    for (size_t i = begin * ch; i < end * ch; ++i)
        sum += double(pcm.samples[i]) * pcm.samples[i];
    return sum / static_cast<double>((end - begin) * ch);
}

inline size_t framesOf(const Pcm& pcm, double seconds) { return static_cast<size_t>(std::lround(seconds * pcm.sampleRate)); }

// RMS in dBFS of the loudest window of `seconds`, sliding one millisecond at a time.
inline double loudestWindowDb(const Pcm& pcm, double seconds = 0.05)
{
    const size_t n = pcm.frames();
    const size_t w = std::max<size_t>(1, std::min(n, framesOf(pcm, seconds)));
    const size_t step = std::max<size_t>(1, framesOf(pcm, 0.001));
    double best = 0.0;
    for (size_t start = 0; start + w <= n; start += step)
        best = std::max(best, meanPower(pcm, start, start + w));
    if (n > w)
        best = std::max(best, meanPower(pcm, n - w, n));
    return toDb(std::sqrt(best));
}

// The track's usual level: the median RMS (dBFS) of its back-to-back windows of `seconds`.
inline double medianWindowDb(const Pcm& pcm, double seconds = 0.02)
{
    const size_t w = std::max<size_t>(1, framesOf(pcm, seconds));
    std::vector<double> levels;
    for (size_t start = 0; start + w <= pcm.frames(); start += w)
        levels.push_back(toDb(std::sqrt(meanPower(pcm, start, start + w))));
    if (levels.empty())
        return -240.0;
    std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(levels.size() / 2), levels.end());
    return levels[levels.size() / 2];
}

// How far the last (or the first) `seconds` of a loop lie under its usual level, in dB: a
// track that thins out before it starts again is heard to stop at the join.
inline double tailDipDb(const Pcm& pcm, double seconds = 0.02)
{
    const size_t w = std::min(pcm.frames(), framesOf(pcm, seconds));
    return medianWindowDb(pcm, seconds) - toDb(std::sqrt(meanPower(pcm, pcm.frames() - w, pcm.frames())));
}

// The deepest dip in the `span` before the join: notes of the downbeat that start a hair early
// (a played, not a quantised, start) sound in the very last milliseconds, but a track that has
// thinned out before them still stops to the ear.
inline double joinDipDb(const Pcm& pcm, double seconds = 0.02, double span = 0.1)
{
    const size_t w = std::min(pcm.frames(), framesOf(pcm, seconds));
    const size_t n = pcm.frames();
    const size_t from = n - std::min(n, framesOf(pcm, span));
    const size_t step = std::max<size_t>(1, framesOf(pcm, 0.005));
    double quietest = 1e9;
    for (size_t start = n - w;; start -= std::min(step, start - from)) {
        quietest = std::min(quietest, meanPower(pcm, start, start + w));
        if (start <= from)
            break;
    }
    return medianWindowDb(pcm, seconds) - toDb(std::sqrt(quietest));
}

// How far the sound falls just before frame `at`: the level of the 200 ms that end 60 ms
// before it over the quietest 10 ms of those last 60 ms. A held note that is cut short
// there leaves a hole; one that carries on, or rings out, leaves none.
inline double fallBeforeDb(const Pcm& pcm, size_t at)
{
    const size_t gap = framesOf(pcm, 0.06), body = framesOf(pcm, 0.2), w = framesOf(pcm, 0.01);
    if (at < gap + body || at > pcm.frames())
        return 0.0;
    const double before = meanPower(pcm, at - gap - body, at - gap);
    double quietest = before;
    for (size_t start = at - gap; start + w <= at; start += std::max<size_t>(1, w / 4))
        quietest = std::min(quietest, meanPower(pcm, start, start + w));
    return toDb(std::sqrt(before)) - toDb(std::sqrt(std::max(quietest, 1e-24)));
}

inline double headDipDb(const Pcm& pcm, double seconds = 0.02)
{
    return medianWindowDb(pcm, seconds) - toDb(std::sqrt(meanPower(pcm, 0, framesOf(pcm, seconds))));
}

// The floor of a track's highs: the 10th percentile of its 20 ms levels above 8 kHz (mono,
// second-order high-pass), in dB against the whole track's level. Cymbals and shakers come
// and go, so between them the highs fall away; a steady hiss keeps them up all the time.
inline double highFloorDb(const Pcm& pcm)
{
    const double pi = 3.14159265358979323846;
    const double w0 = 2.0 * pi * 8000.0 / pcm.sampleRate, alpha = std::sin(w0) / (2.0 * 0.7071), c = std::cos(w0);
    const double b0 = (1.0 + c) / 2.0 / (1.0 + alpha), b1 = -(1.0 + c) / (1.0 + alpha), b2 = b0;
    const double a1 = -2.0 * c / (1.0 + alpha), a2 = (1.0 - alpha) / (1.0 + alpha);
    Pcm high;
    high.sampleRate = pcm.sampleRate;
    high.channels = 1;
    high.samples.resize(pcm.frames());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    const size_t ch = static_cast<size_t>(pcm.channels);
    for (size_t i = 0; i < pcm.frames(); ++i) {
        double x = 0;
        for (size_t k = 0; k < ch; ++k)
            x += pcm.samples[i * ch + k];
        x /= static_cast<double>(ch);
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        high.samples[i] = static_cast<float>(y);
    }
    const size_t w = std::max<size_t>(1, framesOf(high, 0.02));
    std::vector<double> levels;
    for (size_t start = 0; start + w <= high.frames(); start += w)
        levels.push_back(toDb(std::sqrt(meanPower(high, start, start + w))));
    if (levels.empty())
        return -240.0;
    std::nth_element(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(levels.size() / 10), levels.end());
    return levels[levels.size() / 10] - toDb(std::sqrt(meanPower(pcm, 0, pcm.frames())));
}

}  // namespace soundmeasure
