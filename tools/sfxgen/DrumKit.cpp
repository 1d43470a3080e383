/*
 * Synthesises single percussion hits as one-channel float buffers at 44.1 kHz. DrumKit::render
 * seeds a random generator, renderHit picks the recipe for the requested drum, and render then
 * ramps both edges of the result to zero. A recipe starts from an empty buffer or a pitched skin,
 * and the add helpers sum further layers into it; saturation or filtering of the whole mix comes
 * last. The layers of a hit share one generator, so adding, removing or reordering noise layers
 * changes the later ones for the same seed. Levels are not normalised here, and summed layers may
 * pass 1.
 */
#include "DrumKit.h"

#include "Dsp.h"
#include "OnePole.h"
#include "Rng.h"
#include "SvfFilter.h"

#include <algorithm>
#include <cmath>

namespace Sfxgen {

namespace {

// Pitched skin: a sine that drops from a higher start to its resting pitch.
std::vector<float> skin(double seconds, double f0, double bend, double bendTime, double decay, double attack = 0.001)
{
    std::vector<float> out(Dsp::frames(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / Dsp::kRate;
        // The pitch starts at f0 * (1 + bend) and settles on f0 with time constant bendTime: the
        // kick's 48 Hz with bend 2 starts at 144 Hz and has fallen to about 83 Hz after 35 ms.
        double f = f0 * (1.0 + bend * std::exp(-t / bendTime));
        // Summing the phase step by step keeps the wave continuous while the pitch moves; a sine
        // of f * t would sweep at the wrong rate.
        phase += f / Dsp::kRate;
        double env = std::exp(-t / decay) * std::min(1.0, t / attack);
        out[i] = static_cast<float>(Dsp::sine(phase) * env);
    }
    return out;
}

// Selects which output of the state-variable filter a noise layer uses.
enum class Band { Low, Band, High };

// Mixes a filtered noise burst into `out`, from `start` seconds to the end of the buffer. It draws
// one random value per sample written, so the buffer's length and the start time also decide what
// later layers receive from the generator. A start past the end adds nothing and draws nothing.
void addNoise(std::vector<float>& out, Rng& rng, Band band, double cutoff, double q, double decay, double level,
    double attack = 0.0005, double start = 0.0)
{
    // A fresh filter per call, so overlapping bursts do not ring into each other through shared
    // state.
    SvfFilter f;
    f.set(cutoff, q);
    size_t first = Dsp::frames(start);
    for (size_t i = first; i < out.size(); ++i) {
        double t = (i - first) / Dsp::kRate;
        auto o = f.process(rng.noise());
        float s = band == Band::Low ? o.low : (band == Band::Band ? o.band : o.high);
        double env = std::exp(-t / decay) * std::min(1.0, t / attack);
        out[i] += static_cast<float>(s * env * level);
    }
}

// Six detuned square waves through a high band: the classic drum-machine cymbal metal.
void addMetal(std::vector<float>& out, double scale, double cutoff, double decay, double level)
{
    // The ratios are not whole numbers, so the squares never merge into one clear pitch. At scale
    // 1.8 the fundamentals run from about 370 to 1440 Hz, far below the hats' 7000 Hz cutoff,
    // which leaves mostly their upper harmonics.
    static const double freqs[] = { 205.3, 304.4, 369.6, 522.7, 540.0, 800.0 };
    // Two high-passes in series give a steeper slope than one, to keep the fundamentals out.
    SvfFilter hp;
    hp.set(cutoff, 0.9);
    SvfFilter hp2;
    hp2.set(cutoff, 0.7);
    // Fixed, staggered start phases keep the six squares from stepping together on the first
    // sample, and no random values are used.
    double phases[6] = { 0.1, 0.37, 0.52, 0.71, 0.23, 0.89 };
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / Dsp::kRate;
        double s = 0.0;
        for (int k = 0; k < 6; ++k) {
            phases[k] += freqs[k] * scale / Dsp::kRate;
            s += (phases[k] - std::floor(phases[k])) < 0.5 ? 1.0 : -1.0;
        }
        float y = hp2.highpass(hp.highpass(static_cast<float>(s / 6.0)));
        out[i] += static_cast<float>(y * std::exp(-t / decay) * level);
    }
}

// Adds a decaying sine with a fixed 0.5 ms attack. The phase counts from the tone's own start, so
// it begins at a zero crossing wherever it is placed.
void addTone(std::vector<float>& out, double freq, double decay, double level, double start = 0.0)
{
    size_t first = Dsp::frames(start);
    double phase = 0.0;
    for (size_t i = first; i < out.size(); ++i) {
        double t = (i - first) / Dsp::kRate;
        out[i] += static_cast<float>(Dsp::sine(phase) * std::exp(-t / decay) * level * std::min(1.0, t / 0.0005));
        phase += freq / Dsp::kRate;
    }
}

// One-bit noise held for `hold` samples, as the old sound chips made it.
void addBitNoise(std::vector<float>& out, Rng& rng, int hold, double decay, double level)
{
    // This value is replaced at once, since index 0 is a multiple of any hold. `hold` must be
    // positive because it is a divisor; a hold of 3 gives 14700 new values a second, a darker
    // noise than a hold of 1.
    float v = 1.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i % static_cast<size_t>(hold) == 0)
            v = rng.chance(0.5) ? 1.0f : -1.0f;
        out[i] += static_cast<float>(v * std::exp(-(i / Dsp::kRate) / decay) * level);
    }
}

// Dividing by tanh(drive) keeps an input of 1 at 1 while lifting what lies below: with drive 1.6,
// 0.5 becomes about 0.72. `drive` must not be zero.
void saturate(std::vector<float>& out, float drive)
{
    for (auto& s : out)
        s = std::tanh(s * drive) / std::tanh(drive);
}

// Times are in seconds and frequencies in Hz throughout. A new recipe has to allocate its buffer
// long enough for its slowest decay, since the helpers never extend it.
std::vector<float> renderHit(Drum drum, Rng& rng)
{
    switch (drum) {
    case Drum::Kick: {
        auto out = skin(0.45, 48.0, 2.0, 0.035, 0.28);
        addNoise(out, rng, Band::High, 3000, 0.7, 0.003, 0.35);
        // Applied after the click is mixed in, so body and click are squashed together.
        saturate(out, 1.6f);
        return out;
    }
    case Drum::LofiKick: {
        auto out = skin(0.4, 50.0, 1.4, 0.04, 0.22, 0.002);
        addNoise(out, rng, Band::Band, 1200, 0.8, 0.004, 0.25);
        saturate(out, 1.3f);
        return out;
    }
    case Drum::Snare: {
        std::vector<float> out(Dsp::frames(0.32));
        addTone(out, 185.0, 0.05, 0.55);
        addTone(out, 330.0, 0.03, 0.3);
        addNoise(out, rng, Band::High, 1500, 0.7, 0.12, 0.8);
        addNoise(out, rng, Band::Band, 5000, 1.0, 0.06, 0.4);
        return out;
    }
    case Drum::LofiSnare: {
        std::vector<float> out(Dsp::frames(0.35));
        addTone(out, 200.0, 0.04, 0.35);
        addNoise(out, rng, Band::Band, 2500, 0.5, 0.16, 0.9);
        // Darkens tone and noise alike, so it has to follow both.
        OnePole dark(4500);
        for (auto& s : out)
            s = dark.lowpass(s);
        return out;
    }
    case Drum::Rim: {
        std::vector<float> out(Dsp::frames(0.09));
        addTone(out, 1750.0, 0.010, 0.6);
        addTone(out, 520.0, 0.02, 0.4);
        addNoise(out, rng, Band::Band, 3000, 1.2, 0.005, 0.5);
        return out;
    }
    case Drum::Clap: {
        std::vector<float> out(Dsp::frames(0.3));
        // Three bursts start at 0, 9 and 18 ms. With a 4 ms decay each has dropped to about a
        // tenth when the next begins, so they are heard as separate claps; the longer tail below
        // follows at 27 ms.
        for (int burst = 0; burst < 3; ++burst)
            addNoise(out, rng, Band::Band, 1100, 1.2, 0.004, 0.9, 0.0003, burst * 0.009);
        addNoise(out, rng, Band::Band, 1100, 1.0, 0.11, 0.7, 0.001, 0.027);
        return out;
    }
    case Drum::ClosedHat: {
        std::vector<float> out(Dsp::frames(0.1));
        addMetal(out, 1.8, 7000, 0.035, 0.9);
        addNoise(out, rng, Band::High, 8000, 0.7, 0.03, 0.35);
        return out;
    }
    case Drum::OpenHat: {
        std::vector<float> out(Dsp::frames(0.5));
        // Same scale and cutoff as the closed hat with a decay about six times longer, so the two
        // sound like one instrument.
        addMetal(out, 1.8, 7000, 0.22, 0.8);
        addNoise(out, rng, Band::High, 8000, 0.7, 0.2, 0.3);
        return out;
    }
    case Drum::Ride: {
        std::vector<float> out(Dsp::frames(1.2));
        // The ride sings: a ping of a few inharmonic partials carries it, and the metal banks'
        // wash, which on every beat added up to a hiss, stays faint and short.
        addMetal(out, 2.6, 5000, 0.45, 0.1);
        addMetal(out, 3.07, 5500, 0.35, 0.07);
        // Each row holds frequency, decay and level.
        const double ping[][3] = { { 3150.0, 0.55, 0.09 }, { 4930.0, 0.4, 0.06 }, { 2380.0, 0.6, 0.05 }, { 5870.0, 0.25, 0.04 }, { 3720.0, 0.45, 0.05 } };
        for (const auto& p : ping)
            addTone(out, p[0], p[1], p[2]);
        // The stick's tick is a short burst; a long noise tail under a ride played on every beat
        // would add up to a steady hiss.
        addNoise(out, rng, Band::High, 6000, 0.7, 0.06, 0.22);
        addNoise(out, rng, Band::Band, 4000, 1.5, 0.004, 0.3);
        return out;
    }
    case Drum::Crash: {
        std::vector<float> out(Dsp::frames(2.6));
        addMetal(out, 2.2, 4000, 0.7, 0.5);
        addNoise(out, rng, Band::High, 4000, 0.6, 0.65, 0.6, 0.002);
        return out;
    }
    case Drum::Brush: {
        std::vector<float> out(Dsp::frames(0.25));
        // The 12 ms attack makes a sweep rather than a strike.
        addNoise(out, rng, Band::Band, 4000, 0.6, 0.07, 0.9, 0.012);
        return out;
    }
    case Drum::Shaker: {
        std::vector<float> out(Dsp::frames(0.1));
        addNoise(out, rng, Band::High, 5500, 0.8, 0.03, 0.9, 0.01);
        return out;
    }
    case Drum::Tambourine: {
        std::vector<float> out(Dsp::frames(0.35));
        const double zils[] = { 5300.0, 7080.0, 8650.0, 10300.0, 6120.0 };
        // Jingles strike a few times in quick succession; each strike rings the zils again.
        for (int strike = 0; strike < 3; ++strike) {
            // The random delay of up to 3 ms is shorter than the 7 ms spacing, so the strikes keep
            // their order.
            double at = strike * 0.007 + rng.range(0.0, 0.003);
            double level = strike == 0 ? 0.5 : 0.3;
            for (double z : zils)
                addTone(out, z * rng.range(0.99, 1.01), 0.09, level * 0.25, at);
            addNoise(out, rng, Band::High, 6000, 0.8, 0.05, level, 0.0005, at);
        }
        addNoise(out, rng, Band::Band, 450, 1.0, 0.02, 0.3);
        return out;
    }
    case Drum::CongaHigh: {
        auto out = skin(0.35, 330.0, 0.25, 0.008, 0.16);
        addNoise(out, rng, Band::Band, 2000, 1.0, 0.006, 0.25);
        return out;
    }
    case Drum::CongaLow: {
        auto out = skin(0.4, 220.0, 0.25, 0.01, 0.2);
        addNoise(out, rng, Band::Band, 1500, 1.0, 0.006, 0.2);
        return out;
    }
    case Drum::BongoHigh: {
        auto out = skin(0.2, 480.0, 0.2, 0.006, 0.08);
        addNoise(out, rng, Band::Band, 3000, 1.0, 0.004, 0.2);
        return out;
    }
    case Drum::BongoLow: {
        auto out = skin(0.22, 360.0, 0.2, 0.006, 0.1);
        addNoise(out, rng, Band::Band, 2500, 1.0, 0.004, 0.2);
        return out;
    }
    case Drum::Clave: {
        std::vector<float> out(Dsp::frames(0.12));
        addTone(out, 2500.0, 0.025, 0.9);
        addTone(out, 5100.0, 0.008, 0.15);
        return out;
    }
    case Drum::Woodblock: {
        std::vector<float> out(Dsp::frames(0.12));
        addTone(out, 1050.0, 0.03, 0.7);
        addTone(out, 1900.0, 0.02, 0.35);
        addNoise(out, rng, Band::Band, 1500, 2.0, 0.004, 0.3);
        return out;
    }
    case Drum::Cowbell: {
        std::vector<float> out(Dsp::frames(0.4));
        double p1 = 0, p2 = 0;
        SvfFilter band;
        band.set(900, 1.5);
        for (size_t i = 0; i < out.size(); ++i) {
            double t = i / Dsp::kRate;
            p1 += 545.0 / Dsp::kRate;
            p2 += 815.0 / Dsp::kRate;
            // The two squares sum to -2, 0 or 2, and the halving on the next line brings that back
            // to within 1.
            double s = ((p1 - std::floor(p1)) < 0.5 ? 1.0 : -1.0) + ((p2 - std::floor(p2)) < 0.5 ? 1.0 : -1.0);
            // Two decays make a knock followed by a ring: after 60 ms the fast part is down to
            // about 0.035 while the slow one still holds about 0.24.
            out[i] = static_cast<float>(band.bandpass(static_cast<float>(s * 0.5)) * (0.7 * std::exp(-t / 0.02) + 0.3 * std::exp(-t / 0.25)));
        }
        return out;
    }
    case Drum::Taiko: {
        auto out = skin(1.0, 62.0, 0.6, 0.02, 0.45, 0.002);
        addNoise(out, rng, Band::Low, 700, 0.8, 0.03, 0.5);
        saturate(out, 1.4f);
        return out;
    }
    case Drum::TomLow:
        // The toms use no random values, so the seed does not affect them.
        return skin(0.5, 90.0, 0.5, 0.03, 0.3);
    case Drum::TomMid:
        return skin(0.45, 130.0, 0.5, 0.03, 0.25);
    case Drum::TomHigh:
        return skin(0.4, 180.0, 0.5, 0.03, 0.2);
    case Drum::Bodhran: {
        auto out = skin(0.3, 85.0, 0.4, 0.01, 0.12);
        addNoise(out, rng, Band::Low, 1200, 0.7, 0.015, 0.3);
        return out;
    }
    case Drum::Triangle: {
        std::vector<float> out(Dsp::frames(1.2));
        // The higher partials fade sooner, so the ring grows purer as it dies.
        addTone(out, 3800.0, 0.7, 0.5);
        addTone(out, 5450.0, 0.5, 0.25);
        addTone(out, 7900.0, 0.3, 0.15);
        return out;
    }
    case Drum::Snap: {
        // The finger strikes the palm: an instant crack a few milliseconds long, the hollow of
        // the hand ringing briefly under it and a soft thump of flesh; no hiss after it.
        // The hollow rings long enough (some 30 ms) to be heard as loud as the other effects
        // without the crack itself being pushed into the limiter.
        std::vector<float> out(Dsp::frames(0.16));
        addNoise(out, rng, Band::Band, 3200, 1.6, 0.0035, 1.8, 0.0001);
        addNoise(out, rng, Band::Band, 1700, 3.0, 0.012, 0.6, 0.0002);
        addTone(out, 1900.0, 0.03, 0.55);
        addTone(out, 2850.0, 0.016, 0.3);
        // This tone and the next enter 0.5 and 1 ms late, just behind the crack.
        addTone(out, 1240.0, 0.022, 0.3, 0.0005);
        addTone(out, 190.0, 0.024, 0.4, 0.001);
        return out;
    }
    case Drum::ChipHat: {
        std::vector<float> out(Dsp::frames(0.06));
        addBitNoise(out, rng, 1, 0.018, 0.6);
        return out;
    }
    case Drum::ChipSnare: {
        std::vector<float> out(Dsp::frames(0.18));
        addBitNoise(out, rng, 3, 0.07, 0.7);
        addTone(out, 220.0, 0.03, 0.4);
        return out;
    }
    case Drum::ChipKick: {
        std::vector<float> out(Dsp::frames(0.15));
        double phase = 0.0;
        for (size_t i = 0; i < out.size(); ++i) {
            double t = i / Dsp::kRate;
            // The pitch falls from 160 Hz towards 40 Hz.
            phase += (40.0 + 120.0 * std::exp(-t / 0.02)) / Dsp::kRate;
            double p = phase - std::floor(phase);
            // A triangle from -1 up to 1 at half a cycle and back.
            double tri = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
            // Rounding to steps of 1/7.5 gives the coarse staircase of a low-resolution chip: 0.5
            // becomes 4/7.5, about 0.53. The decay is applied afterwards, so the steps shrink with
            // the sound instead of swallowing its tail.
            out[i] = static_cast<float>(std::round(tri * 7.5) / 7.5 * std::exp(-t / 0.06));
        }
        return out;
    }
    }
    // A value matching no case yields an empty buffer, which render passes through unchanged.
    return {};
}

}

// The generator is created anew for each call, so the same drum and seed give the same samples
// whatever was rendered before.
std::vector<float> DrumKit::render(Drum drum, uint64_t seed)
{
    Rng rng(seed);
    auto out = renderHit(drum, rng);
    // Every hit starts and ends on silence, however its synthesis begins and decays.
    for (size_t i = 0; i < std::min<size_t>(16, out.size()); ++i)
        out[i] *= static_cast<float>(i) / 16.0f;
    // The fade-out takes the last eighth, at least 32 samples but never more than the buffer
    // holds, which keeps the index below from running under zero. A 0.45 s kick has 19845 samples
    // and fades over 2480, about 56 ms.
    size_t fade = std::min(out.size(), std::max<size_t>(32, out.size() / 8));
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return out;
}

}
