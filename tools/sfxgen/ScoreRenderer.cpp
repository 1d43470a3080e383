#include "ScoreRenderer.h"

#include "Ambience.h"
#include "Dsp.h"
#include "Mastering.h"
#include "OnePole.h"
#include "PingPongDelay.h"
#include "Reverb.h"
#include "Rng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace Sfxgen {

namespace {

// What rings on past the loop's end (releases, the room, the echo) is folded back onto its
// start. The tail is long enough for the longest room to die away, and it fades out over its
// last part so that folding it back leaves no step where it ends.
constexpr double kTailSeconds = 8.0;
constexpr double kTailFadeSeconds = 2.0;
// Every track at one level, a few dB under the effects' loudest moments so that music sits
// under them at equal volume settings.
constexpr double kMusicRmsDb = -21.0;
// Sizes the calibration table, so Contrabass must stay the last voice; a later enumerator would
// index past the end.
constexpr int kVoiceCount = static_cast<int>(Voice::Contrabass) + 1;
constexpr int kDrumCount = static_cast<int>(Drum::ChipKick) + 1;
constexpr int kDrumVariants = 4;

double rmsOf(const std::vector<float>& s, size_t frames)
{
    size_t n = std::min(frames, s.size());
    double sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

// The RMS of the loudest `window` frames (sliding in steps of a sixteenth of it).
double loudestRmsOf(const std::vector<float>& s, size_t window)
{
    if (s.size() <= window)
        return rmsOf(s, s.size());
    double best = 0.0;
    for (size_t start = 0; start + window <= s.size(); start += std::max<size_t>(1, window / 16)) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i)
            sum += double(s[i]) * s[i];
        best = std::max(best, sum);
    }
    return std::sqrt(best / static_cast<double>(window));
}

// Gains that bring every voice to one loudness for a held middle note, so the styles' part
// gains balance parts rather than make up for how loud each synthesis happens to come out.
// Each is measured where the note is loudest: the first half second of a pluck, but the
// swelled middle of a slow pad (whose first half second, still swelling, made it come out loud).
float voiceCalibration(Voice voice)
{
    static const std::array<float, kVoiceCount> table = [] {
        std::array<float, kVoiceCount> t {};
        for (int v = 0; v < kVoiceCount; ++v) {
            Note n { 261.63, 2.0, 1.0f, 7 };
            auto s = NoteSynth::render(static_cast<Voice>(v), n);
            double rms = loudestRmsOf(s, Dsp::frames(0.5));
            t[static_cast<size_t>(v)] = rms > 1e-6 ? static_cast<float>(0.2 / rms) : 1.0f;
        }
        return t;
    }();
    return table[static_cast<size_t>(voice)];
}

float drumCalibration(Drum drum)
{
    static const std::array<float, kDrumCount> table = [] {
        std::array<float, kDrumCount> t {};
        for (int d = 0; d < kDrumCount; ++d) {
            auto s = DrumKit::render(static_cast<Drum>(d), 11);
            // Only the first 50 ms count, so a drum is levelled by its stroke and not by how long
            // it rings.
            double rms = rmsOf(s, Dsp::frames(0.05));
            t[static_cast<size_t>(d)] = rms > 1e-6 ? static_cast<float>(0.25 / rms) : 1.0f;
        }
        return t;
    }();
    return table[static_cast<size_t>(drum)];
}

class Timeline {
public:
    explicit Timeline(const Score& score)
        : spb_(score.secondsPerBeat())
        , swing_(score.swing)
        , swing16_(score.swing16)
    {
    }
    double seconds(double beat) const
    {
        // The small offset makes a beat such as 2.9999999999, left by rounding, count as beat 3.
        double whole = std::floor(beat + 1e-9);
        double f = beat - whole;
        // Stretches the first half of the beat and squeezes the second: with swing 0.1 the offbeat
        // at 0.5 moves to 0.6, and 0.75 to 0.8, while whole beats stay put.
        if (swing_ > 0)
            f = f < 0.5 ? f / 0.5 * (0.5 + swing_) : (0.5 + swing_) + (f - 0.5) / 0.5 * (0.5 - swing_);
        if (swing16_ > 0) {
            double half = std::floor(f / 0.5) * 0.5;
            double g = (f - half) / 0.5; // position inside the half beat, 0..1
            double off = 0.5 + swing16_ / 0.5;
            g = g < 0.5 ? g / 0.5 * off * 0.5 : off * 0.5 + (g - 0.5) / 0.5 * (1.0 - off * 0.5);
            f = half + g * 0.5;
        }
        return (whole + f) * spb_;
    }

private:
    double spb_;
    double swing_;
    double swing16_;
};

}

AudioBuffer ScoreRenderer::render(const Score& score, uint64_t seed)
{
    Rng rng(seed);
    const double loopSeconds = score.loopSeconds();
    const size_t loopFrames = Dsp::frames(loopSeconds);
    const size_t totalFrames = loopFrames + Dsp::frames(kTailSeconds);
    AudioBuffer dry(totalFrames);
    std::vector<float> reverbSend(totalFrames, 0.0f);
    std::vector<float> delaySend(totalFrames, 0.0f);
    Timeline timeline(score);

    auto place = [&](const std::vector<float>& samples, double start, float gain, float pan, float reverb, float delay) {
        double s = std::fmod(start + loopSeconds, loopSeconds);
        size_t offset = Dsp::frames(s);
        dry.addMono(samples, offset, gain, pan);
        size_t n = std::min(samples.size(), totalFrames > offset ? totalFrames - offset : 0);
        if (reverb > 0)
            for (size_t i = 0; i < n; ++i)
                reverbSend[offset + i] += samples[i] * gain * reverb;
        if (delay > 0)
            for (size_t i = 0; i < n; ++i)
                delaySend[offset + i] += samples[i] * gain * delay;
    };

    uint64_t noteIndex = 0;
    for (const ScoreNote& n : score.notes) {
        const PartSound& part = score.parts[static_cast<size_t>(n.part)];
        double start = timeline.seconds(n.beat) + n.strumOffset + rng.range(-score.humanize, score.humanize);
        double end = timeline.seconds(n.beat + n.beats);
        Note note;
        note.freq = Dsp::midiToHz(n.midi + 12 * part.octave);
        note.seconds = std::max(0.03, end - timeline.seconds(n.beat));
        note.velocity = n.velocity;
        note.seed = seed ^ (0x9E3779B97F4A7C15ull * ++noteIndex);
        auto samples = NoteSynth::render(part.voice, note);
        if (part.detuneCents > 0.0f) {
            Note sharp = note;
            sharp.freq *= std::pow(2.0, part.detuneCents / 1200.0);
            sharp.seed ^= 0x5157ull;
            auto second = NoteSynth::render(part.voice, sharp);
            samples.resize(std::max(samples.size(), second.size()));
            for (size_t i = 0; i < second.size(); ++i)
                samples[i] = 0.5f * (samples[i] + second[i]);
            for (size_t i = second.size(); i < samples.size(); ++i)
                samples[i] *= 0.5f;
        }
        float pan = std::clamp(part.pan + static_cast<float>(rng.range(-0.08, 0.08)), -1.0f, 1.0f);
        place(samples, start, part.gain * voiceCalibration(part.voice), pan, part.reverb, part.delay);
    }

    std::map<std::pair<int, int>, std::vector<float>> drumCache;
    for (const ScoreHit& h : score.hits) {
        const DrumLine& line = score.drumLines[static_cast<size_t>(h.line)];
        int variant = rng.below(kDrumVariants);
        auto key = std::make_pair(static_cast<int>(line.drum), variant);
        auto it = drumCache.find(key);
        if (it == drumCache.end())
            it = drumCache.emplace(key, DrumKit::render(line.drum, seed + 1000 * static_cast<uint64_t>(key.first) + static_cast<uint64_t>(variant))).first;
        double start = timeline.seconds(h.beat) + rng.range(-score.humanize, score.humanize) * 0.5;
        place(it->second, start, line.gain * h.velocity * drumCalibration(line.drum), line.pan, line.reverb, 0.0f);
    }

    Reverb reverb(score.reverbRoom, score.reverbDamp);
    reverb.process(reverbSend.data(), dry.left.data(), dry.right.data(), totalFrames, static_cast<float>(score.reverbWet));
    if (score.delayWet > 0) {
        PingPongDelay delay(score.delayBeats * score.secondsPerBeat(), score.delayFeedback, 3500.0);
        delay.process(delaySend.data(), dry.left.data(), dry.right.data(), totalFrames, static_cast<float>(score.delayWet));
    }

    const size_t fadeFrames = Dsp::frames(kTailFadeSeconds);
    for (size_t i = loopFrames; i < totalFrames; ++i) {
        const size_t left = totalFrames - i;
        const float fade = left >= fadeFrames ? 1.0f : static_cast<float>(0.5 - 0.5 * std::cos(Dsp::kPi * static_cast<double>(left) / static_cast<double>(fadeFrames)));
        dry.left[i - loopFrames] += dry.left[i] * fade;
        dry.right[i - loopFrames] += dry.right[i] * fade;
    }
    dry.resize(loopFrames);

    if (score.lofi)
        Ambience::tapeAndVinyl(dry, seed);
    if (score.rain)
        Ambience::rain(dry, seed);
    Mastering::normalizeMusic(dry, kMusicRmsDb, -1.5);
    return dry;
}

}
