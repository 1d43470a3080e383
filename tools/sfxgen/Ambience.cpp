/*
 * Adds worn-tape or rain textures to a loop in place without breaking its seam. Each effect takes
 * the loop's loudness before changing it and scales what it adds by that, so a silent loop stays
 * silent. Modulations run whole cycles, and delayed reads and drop tails wrap around the end. All
 * randomness comes from the seed, so the order of the draws is part of the result.
 */
#include "Ambience.h"

#include "Dsp.h"
#include "OnePole.h"
#include "Rng.h"
#include "SvfFilter.h"

#include <cmath>

namespace Sfxgen {

namespace {

// A whole number of cycles over the loop keeps a modulation seamless at the loop point.
double loopRate(size_t frames, double wantedHz)
{
    // Eight seconds at a wanted 0.55 Hz make 4.4 cycles, rounded to 4, so the rate becomes 0.5 Hz.
    // `frames` must not be zero; both callers return early on an empty loop.
    double seconds = static_cast<double>(frames) / Dsp::kSampleRate;
    double cycles = std::max(1.0, std::round(seconds * wantedHz));
    return cycles / seconds;
}

}

void Ambience::tapeAndVinyl(AudioBuffer& loop, uint64_t seed)
{
    const size_t n = loop.frames();
    if (n == 0)
        return;
    Rng rng(seed ^ 0x7a9e);
    float level = static_cast<float>(loop.rms());

    const double wowHz = loopRate(n, 0.55);
    const double depth = 0.0011 * Dsp::kSampleRate;
    // The delay swings by `depth` either way, so this offset keeps it at two frames or more and
    // reads stay behind the current frame.
    const double base = depth + 2.0;
    for (auto* channel : { &loop.left, &loop.right }) {
        // Reads need the untouched signal, while the output overwrites the channel.
        std::vector<float> src = *channel;
        OnePole tone1(5200), tone2(6500);
        auto wowed = [&](size_t i) {
            double d = base + depth * Dsp::sine(static_cast<double>(i) * wowHz / Dsp::kSampleRate);
            // Adding n lets a read from before the start land at the loop's end instead of going
            // negative.
            double pos = static_cast<double>(i) - d + static_cast<double>(n);
            size_t i0 = static_cast<size_t>(pos);
            double f = pos - static_cast<double>(i0);
            float a = src[i0 % n], b = src[(i0 + 1) % n];
            return static_cast<float>(a + (b - a) * f);
        };
        // The filters first run over the loop's end, so its start continues from there.
        for (size_t i = n - std::min<size_t>(n, 4096); i < n; ++i)
            tone2.lowpass(tone1.lowpass(wowed(i)));
        for (size_t i = 0; i < n; ++i)
            (*channel)[i] = tone2.lowpass(tone1.lowpass(wowed(i)));
    }

    OnePole hissTone(4000);
    SvfFilter crackleBand;
    crackleBand.set(2500, 0.8);
    float click = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        float hiss = hissTone.lowpass(rng.noise()) * level * 0.08f;
        // This chance per frame averages seven clicks a second, each with random strength and
        // sign.
        if (rng.chance(7.0 / Dsp::kSampleRate))
            click = static_cast<float>(rng.range(0.3, 1.0)) * (rng.chance(0.5) ? 1.0f : -1.0f);
        float c = crackleBand.bandpass(click) * level * 1.2f;
        // The click fades over a few frames: after five, about 8 percent is left.
        click *= 0.6f;
        loop.left[i] += hiss + c;
        loop.right[i] += hiss * 0.8f + c * 0.7f;
    }
}

void Ambience::rain(AudioBuffer& loop, uint64_t seed)
{
    const size_t n = loop.frames();
    if (n == 0)
        return;
    Rng rng(seed ^ 0x4a1e);
    float level = static_cast<float>(loop.rms());
    const double swellHz = loopRate(n, 0.07);
    SvfFilter bandL, bandR;
    bandL.set(1800, 0.5);
    bandR.set(2100, 0.5);
    OnePole lowL(6000), lowR(6000);
    struct Drop {
        size_t at;
        double freq;
        float amp;
        float pan;
    };
    // Drops are drawn before the noise, so swapping the two loops would change the sound of a
    // given seed.
    std::vector<Drop> drops;
    for (size_t i = 0; i < n; ++i)
        if (rng.chance(14.0 / Dsp::kSampleRate))
            drops.push_back(Drop { i, rng.range(1800, 4500), static_cast<float>(rng.range(0.2, 1.0)), static_cast<float>(rng.range(-0.8, 0.8)) });
    for (size_t i = 0; i < n; ++i) {
        float swell = static_cast<float>(0.85 + 0.15 * Dsp::sine(static_cast<double>(i) * swellHz / Dsp::kSampleRate));
        // Each side has its own noise draw and filters, so the rain differs between left and
        // right.
        loop.left[i] += lowL.lowpass(bandL.bandpass(rng.noise())) * level * 0.9f * swell;
        loop.right[i] += lowR.lowpass(bandR.bandpass(rng.noise())) * level * 0.9f * swell;
    }
    // Each drop: a tiny falling blip, the tick of water on glass.
    const size_t dropFrames = Dsp::frames(0.03);
    for (const Drop& d : drops) {
        double phase = 0.0;
        for (size_t k = 0; k < dropFrames; ++k) {
            // A drop near the end rings on into the loop's start.
            size_t i = (d.at + k) % n;
            double t = static_cast<double>(k) / Dsp::kSampleRate;
            // The pitch falls to 60 percent over the drop, from 3000 to 1800 Hz for example.
            // Summing the phase keeps the wave continuous as it falls.
            phase += d.freq * (1.0 - 0.4 * t / 0.03) / Dsp::kSampleRate;
            float s = static_cast<float>(Dsp::sine(phase) * std::exp(-t / 0.006)) * d.amp * level * 0.9f;
            loop.left[i] += s * (1.0f - d.pan) * 0.5f;
            loop.right[i] += s * (1.0f + d.pan) * 0.5f;
        }
    }
}

}
