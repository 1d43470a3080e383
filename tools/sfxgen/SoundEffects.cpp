/*
 * Synthesizes each named sound effect and jingle from code, with no recorded samples. A name is
 * hashed into a seed and matched against a chain of branches, and an unknown name throws. Most
 * branches lay notes and drum hits on a Canvas of fixed length, whose finish step adds the room,
 * fades the ends and sets the loudness. The scratch, the paper flick and the camera shutter
 * instead compute their frames directly and do their own fading and levelling. The seed is the one
 * source of randomness, so a name keeps its sound from call to call.
 */
#include "SoundEffects.h"

#include "DrumKit.h"
#include "Dsp.h"
#include "Mastering.h"
#include "NoteSynth.h"
#include "OnePole.h"
#include "Reverb.h"
#include "Rng.h"
#include "SvfFilter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

namespace Sfxgen {

namespace {

// The one loudness of every effect and jingle (see Mastering::normalizeEffect).
constexpr double kEffectDb = -12.0;
// Tones that ring out fade over their last part instead of stopping.
constexpr double kRingFadeSeconds = 0.45;

// Lays notes and hits on a short stereo canvas, then rooms and levels it.
class Canvas {
public:
    // The length is fixed here. The dry sound and the reverb send cover the same frames, and a
    // tail that would outlast them is not kept in the send.
    explicit Canvas(double seconds, uint64_t seed)
        : buffer_(Dsp::frames(seconds))
        , send_(buffer_.frames(), 0.0f)
        , seed_(seed)
    {
    }

    // The seconds value is how long the key is held; the rendered samples also carry a release
    // tail, so the canvas must be longer than the last note's end. Velocity goes into the
    // synthesis, while gain only scales the result.
    void note(Voice voice, int midi, double at, double seconds, float velocity, float gain = 1.0f, float pan = 0.0f, float reverb = 0.2f)
    {
        // The counter gives each sound its own seed, so repeated notes differ slightly: the first
        // call adds 7919, the second 15838. Hits share the counter, so inserting or reordering
        // calls in an effect also changes the seeds of the sounds after it.
        Note n { Dsp::midiToHz(midi), seconds, velocity, seed_ + static_cast<uint64_t>(++count_) * 7919 };
        add(NoteSynth::render(voice, n), at, gain, pan, reverb);
    }
    void hit(Drum drum, double at, float gain = 1.0f, float pan = 0.0f, float reverb = 0.1f)
    {
        add(DrumKit::render(drum, seed_ + static_cast<uint64_t>(++count_) * 104729), at, gain, pan, reverb);
    }
    // Mixes mono samples in at a time in seconds. The dry copy is panned, but the send is a single
    // channel that ignores pan.
    void add(const std::vector<float>& samples, double at, float gain, float pan, float reverb)
    {
        size_t offset = Dsp::frames(at);
        buffer_.addMono(samples, offset, gain, pan);
        for (size_t i = 0; i < samples.size() && offset + i < send_.size(); ++i)
            send_[offset + i] += samples[i] * gain * reverb;
    }
    // Finishes the sound: room, a fade at the end (by default a short one), common loudness.
    AudioBuffer finish(double room, double wet, double fadeOutSeconds = -1.0)
    {
        // A wet of zero skips the room altogether, and the send is then unused.
        if (wet > 0) {
            Reverb reverb(room, 0.45);
            reverb.process(send_.data(), buffer_.left.data(), buffer_.right.data(), buffer_.frames(), static_cast<float>(wet));
        }
        // A negative value stands for the default fade: 80 ms, or 30 percent of the canvas if that
        // is shorter. A 0.4 s canvas gets 80 ms, a 0.1 s one only 30 ms, so a short click is not
        // mostly fade.
        if (fadeOutSeconds < 0.0)
            fadeOutSeconds = std::min(0.08, buffer_.frames() / Dsp::kRate * 0.3);
        // Fading comes before levelling so that the loudness is set on the sound as it will be
        // heard, without the part of the tail that is faded away.
        Mastering::fadeEdges(buffer_, 0.0, fadeOutSeconds);
        Mastering::normalizeEffect(buffer_, kEffectDb, -1.0);
        // A hit that starts at full swing on its first sample clicks; a millisecond's rise does not.
        Mastering::fadeEdges(buffer_, 0.001, 0.004);
        // A member is not moved implicitly on return, so the explicit move avoids copying the
        // audio. It also empties the canvas, which makes this the last call on it.
        return std::move(buffer_);
    }

private:
    // Must stay declared before send_, because members are initialized in declaration order and
    // the constructor sizes send_ from this buffer.
    AudioBuffer buffer_;
    std::vector<float> send_;
    uint64_t seed_;
    // Number of notes and hits so far, used only to vary their seeds.
    int count_ = 0;
};

// A brass tone whose pitch follows a curve: the sliding, sagging notes of a sad trombone.
std::vector<float> slideBrass(double seconds, const std::function<double(double)>& freqAt, float velocity)
{
    size_t n = Dsp::frames(seconds);
    std::vector<float> out(n);
    SvfFilter filter;
    // Phase is accumulated step by step rather than computed from time, so the waveform stays
    // continuous while the pitch slides.
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double t = i / Dsp::kRate;
        double f = freqAt(t);
        // The cutoff follows the pitch and is refreshed every 32 samples to save work. It opens
        // from 1.5 times the pitch to about 4.8 times at 50 ms, then settles towards 3.6 times,
        // which gives the brassy bite at the onset.
        if ((i & 31) == 0)
            filter.set(f * (1.5 + 3.5 * std::min(1.0, t / 0.05) * (0.6 + 0.4 * std::exp(-t / 0.3))), 0.9);
        double dt = f / Dsp::kRate;
        double s = 0.7 * Dsp::saw(phase, dt) + 0.3 * Dsp::pulse(phase, dt, 0.5);
        phase += dt;
        if (phase >= 1.0)
            phase -= 1.0;
        // Rises over 40 ms and falls to zero over the last 80 ms. For a 0.36 s note the fall
        // begins at 0.28 s.
        double env = std::min(1.0, t / 0.04) * std::min(1.0, (seconds - t) / 0.08);
        out[i] = static_cast<float>(filter.lowpass(static_cast<float>(s)) * env * velocity);
    }
    return out;
}

// A short recorded chord, played by a hand moving the record back and forth.
AudioBuffer scratch(uint64_t seed)
{
    Rng rng(seed);
    const double sourceSeconds = 0.6;
    std::vector<float> source(Dsp::frames(sourceSeconds));
    {
        // The record itself: three saws plus noise through one band-pass, rendered in full first
        // because the playback below reads it both forwards and backwards.
        SvfFilter formant;
        formant.set(900, 1.5);
        const double freqs[] = { 220.0, 277.2, 329.6 };
        // Staggered starting phases keep the three saws from jumping together at the start.
        double phases[3] = { 0, 0.3, 0.6 };
        for (size_t i = 0; i < source.size(); ++i) {
            double s = 0;
            for (int k = 0; k < 3; ++k) {
                double dt = freqs[k] / Dsp::kRate;
                s += Dsp::saw(phases[k], dt);
                phases[k] += dt;
                if (phases[k] >= 1.0)
                    phases[k] -= 1.0;
            }
            source[i] = formant.bandpass(static_cast<float>(s * 0.4 + rng.noise() * 0.3));
        }
    }
    const double seconds = 0.5;
    AudioBuffer out(Dsp::frames(seconds));
    SvfFilter tone;
    // Playback position in source samples, starting 50 ms into the record.
    double pos = 0.05 * Dsp::kRate;
    // The speed of the hand is a sine whose frequency climbs from 5 to 11 Hz, four full
    // back-and-forth strokes in the half second. It peaks at 2.2 source samples per output frame,
    // and a negative speed plays backwards.
    for (size_t i = 0; i < out.frames(); ++i) {
        double t = i / Dsp::kRate;
        // Forward, back, forward: the "wicka" of a scratch, quickening towards the end.
        double rate = 2.2 * std::sin(Dsp::kTwoPi * (t * 5.0 + t * t * 6.0));
        // The upper limit leaves room for the neighbour read at i0 + 1: at size - 2 that is the
        // last sample. The lower limit keeps the conversion to an unsigned index valid.
        pos = std::clamp(pos + rate, 0.0, static_cast<double>(source.size() - 2));
        size_t i0 = static_cast<size_t>(pos);
        // Linear interpolation between neighbours: position 10.25 takes three quarters of sample
        // 10 and one quarter of sample 11.
        double f = pos - static_cast<double>(i0);
        double s = source[i0] + (source[i0 + 1] - source[i0]) * f;
        // A faster hand sounds brighter: the cutoff goes from 300 Hz at standstill to 5800 Hz at
        // full speed.
        if ((i & 15) == 0)
            tone.set(300.0 + 2500.0 * std::fabs(rate), 0.8);
        // Loudness follows speed too, reaching full level at a rate of two thirds, so the sound
        // drops to silence each time the hand turns round.
        float y = tone.lowpass(static_cast<float>(s * std::min(1.0, std::fabs(rate) * 1.5)));
        out.left[i] = y;
        out.right[i] = y * 0.9f;
    }
    // The hand lets the record go: the last strokes die away rather than stop.
    Mastering::fadeEdges(out, 0.003, 0.0);
    const size_t fadeFrames = Dsp::frames(0.2);
    // Runs backwards from the end: step 0 silences the last frame, and the gain passes one half
    // 100 ms earlier. The fade must not be longer than the output, or the index would wrap.
    for (size_t i = 0; i < fadeFrames; ++i) {
        const float g = static_cast<float>(0.5 - 0.5 * std::cos(Dsp::kPi * static_cast<double>(i) / static_cast<double>(fadeFrames)));
        out.left[out.frames() - 1 - i] *= g;
        out.right[out.frames() - 1 - i] *= g;
    }
    Mastering::normalizeEffect(out, kEffectDb, -1.0);
    return out;
}

// Three noise layers share one clock: the slide, the tick and a flutter after it. Each takes its
// own random draw per frame, so the order of the draws is part of the sound.
AudioBuffer paperFlick(uint64_t seed)
{
    Rng rng(seed);
    AudioBuffer out(Dsp::frames(0.28));
    SvfFilter swish;
    SvfFilter snap;
    snap.set(4500, 1.2);
    for (size_t i = 0; i < out.frames(); ++i) {
        double t = i / Dsp::kRate;
        // The card slides (a rising hiss), then its edge flips free with a crisp tick.
        if ((i & 15) == 0)
            swish.set(1500.0 + 5000.0 * std::min(1.0, t / 0.09), 0.9);
        // A squared half sine that starts and ends at zero, peaking at 55 ms, so the hiss has no
        // edge of its own.
        double slide = t < 0.11 ? std::sin(Dsp::kPi * t / 0.11) : 0.0;
        float s = swish.bandpass(rng.noise()) * static_cast<float>(slide * slide * 0.5);
        // Starts 15 ms before the slide has ended, so the two overlap without a gap, and dies away
        // with a 6 ms time constant.
        double tick = t >= 0.095 ? std::exp(-(t - 0.095) / 0.006) : 0.0;
        float k = snap.bandpass(rng.noise()) * static_cast<float>(tick * 1.4);
        // The loose card's vibration: noise pulsed 38 times a second, decaying over about 40 ms.
        double flutter = t >= 0.1 ? std::exp(-(t - 0.1) / 0.04) * (0.5 + 0.5 * std::sin(Dsp::kTwoPi * 38.0 * t)) : 0.0;
        float f = swish.bandpass(rng.noise()) * static_cast<float>(flutter * 0.25);
        out.left[i] = s + k + f;
        // The tick is equal in both channels and stays centred, while slide and flutter are
        // weighted differently for a little width.
        out.right[i] = s * 0.85f + k + f * 1.1f;
    }
    Mastering::fadeEdges(out, 0.002, 0.03);
    Mastering::normalizeEffect(out, kEffectDb, -1.0);
    return out;
}

// A click, a spring whirr and a closing clack, placed in time by envelopes. One noise draw per
// frame feeds three band-passes, and their different tunings set the parts apart.
AudioBuffer cameraShutter(uint64_t seed)
{
    Rng rng(seed);
    AudioBuffer out(Dsp::frames(0.22));
    SvfFilter clickBand;
    clickBand.set(3200, 1.5);
    SvfFilter whirr;
    whirr.set(1400, 2.5);
    SvfFilter clackBand;
    clackBand.set(2200, 1.8);
    for (size_t i = 0; i < out.frames(); ++i) {
        double t = i / Dsp::kRate;
        // The first click swells in over a few milliseconds instead of jumping from silence.
        const double rise = 0.008;
        // Both halves equal 1 at 8 ms, so the swell passes into the decay without a step.
        double click = t < rise ? std::pow(std::sin(0.5 * Dsp::kPi * t / rise), 2.0) : std::exp(-(t - rise) / 0.004);
        // Zero at both 10 and 80 ms, so the whirr enters and leaves smoothly and is over before
        // the clack at 85 ms.
        double spring = t > 0.01 && t < 0.08 ? std::sin(Dsp::kPi * (t - 0.01) / 0.07) : 0.0;
        double clack = t >= 0.085 ? std::exp(-(t - 0.085) / 0.007) : 0.0;
        double ring = t >= 0.085 ? std::exp(-(t - 0.085) / 0.015) * std::sin(Dsp::kTwoPi * 2650.0 * t) * 0.1 : 0.0;
        float n = rng.noise();
        float s = clickBand.bandpass(n) * static_cast<float>(click * 1.5) + whirr.bandpass(n) * static_cast<float>(spring * 0.35)
            + clackBand.bandpass(n) * static_cast<float>(clack * 1.6) + static_cast<float>(ring);
        out.left[i] = s;
        out.right[i] = s;
    }
    Mastering::fadeEdges(out, 0.002, 0.03);
    Mastering::normalizeEffect(out, kEffectDb, -1.0);
    return out;
}

// Takes the first branch whose name matches exactly, case included. A new effect needs a branch
// here and an entry in the list of names.
AudioBuffer renderEffect(std::string_view name, uint64_t seed)
{
    if (name == "yes") {
        // A rise of seven semitones, 76 to 83, reads as approval; the celesta only brightens the
        // second note.
        Canvas c(0.4, seed);
        c.note(Voice::Marimba, 76, 0.0, 0.12, 0.85f, 1.0f, -0.1f);
        c.note(Voice::Marimba, 83, 0.075, 0.25, 0.9f, 1.0f, 0.1f);
        c.note(Voice::Celesta, 88, 0.075, 0.2, 0.6f, 0.35f, 0.1f);
        return c.finish(0.4, 0.15);
    }
    if (name == "no") {
        // The counterpart falls five semitones, 62 to 57, with a pizzicato an octave lower for
        // weight.
        Canvas c(0.4, seed);
        c.note(Voice::Marimba, 62, 0.0, 0.12, 0.8f, 1.0f, 0.1f);
        c.note(Voice::Marimba, 57, 0.09, 0.25, 0.75f, 1.0f, -0.1f);
        c.note(Voice::Pizzicato, 45, 0.09, 0.2, 0.6f, 0.4f);
        return c.finish(0.4, 0.1);
    }
    if (name == "tambourine") {
        Canvas c(0.45, seed);
        c.hit(Drum::Tambourine, 0.0, 1.0f, -0.1f);
        c.hit(Drum::Tambourine, 0.07, 0.45f, 0.15f);
        return c.finish(0.4, 0.1);
    }
    if (name == "percussion_positive_1") {
        Canvas c(0.5, seed);
        c.hit(Drum::CongaLow, 0.0, 0.8f, -0.2f);
        c.hit(Drum::CongaHigh, 0.075, 0.85f, 0.0f);
        c.hit(Drum::BongoHigh, 0.15, 1.0f, 0.2f);
        return c.finish(0.4, 0.12);
    }
    if (name == "percussion_negative_1") {
        Canvas c(0.5, seed);
        // The same three drums and times as the positive version, in reverse order of pitch and
        // moving right to left. The last hit is the loudest in both.
        c.hit(Drum::BongoHigh, 0.0, 0.8f, 0.2f);
        c.hit(Drum::CongaHigh, 0.075, 0.85f, 0.0f);
        c.hit(Drum::CongaLow, 0.15, 1.0f, -0.2f);
        return c.finish(0.4, 0.12);
    }
    if (name == "snap") {
        Canvas c(0.16, seed);
        c.hit(Drum::Snap, 0.0, 1.0f);
        // Nearly dry: a room tail would smear the crack back into a hiss.
        return c.finish(0.15, 0.03);
    }
    if (name == "scratch_1")
        return scratch(seed);
    if (name == "paper")
        return paperFlick(seed);
    if (name == "camera_1")
        return cameraShutter(seed);
    if (name == "coin") {
        Canvas c(0.5, seed);
        // A brief 83 jumps to a longer 88 at 70 ms. Celesta and bell enter with the second note,
        // so their start times must move with it.
        c.note(Voice::SquareLead, 83, 0.0, 0.07, 0.8f, 0.7f);
        c.note(Voice::SquareLead, 88, 0.07, 0.28, 0.8f, 0.7f);
        c.note(Voice::Celesta, 95, 0.07, 0.3, 0.9f, 0.8f, 0.1f);
        c.note(Voice::Bell, 100, 0.07, 0.2, 0.5f, 0.25f, -0.1f);
        return c.finish(0.4, 0.15);
    }
    // The bell and the tutorial's two tones ring out for about a second and fade.
    if (name == "bell") {
        // The 0.45 s fade begins at 0.75 s, while the bell note is still held.
        Canvas c(1.2, seed);
        c.note(Voice::Bell, 81, 0.0, 0.9, 1.0f, 1.0f, 0.0f, 0.3f);
        c.note(Voice::Celesta, 93, 0.0, 0.6, 0.7f, 0.3f, 0.1f, 0.3f);
        return c.finish(0.55, 0.2, kRingFadeSeconds);
    }
    if (name == "c2" || name == "f2") {
        Canvas c(1.2, seed);
        // The pitch is set here, not read from the name: MIDI 72 is a C and 77 the F five
        // semitones above.
        int midi = name == "c2" ? 72 : 77;
        c.note(Voice::Piano, midi, 0.0, 1.0, 0.8f, 1.0f, 0.0f, 0.25f);
        c.note(Voice::Celesta, midi + 12, 0.0, 0.6, 0.5f, 0.15f, 0.0f, 0.25f);
        return c.finish(0.5, 0.15, kRingFadeSeconds);
    }
    if (name == "complete_brass") {
        Canvas c(1.7, seed);
        // Ta-ta-ta-taaa: three pick-up notes into a held major chord, with timpani and cymbal.
        const int lead[] = { 67, 67, 67, 72 };
        const int second[] = { 64, 64, 64, 67 };
        const int third[] = { 60, 60, 60, 64 };
        const double at[] = { 0.0, 0.11, 0.22, 0.33 };
        // Each k takes one column of the tables, which must stay the same length. The pick-ups
        // last 0.08 s at 0.11 s spacing, leaving 30 ms between them; the last column, 72, 67 and
        // 64, is held.
        for (int k = 0; k < 4; ++k) {
            double len = k < 3 ? 0.08 : 0.95;
            c.note(Voice::Brass, lead[k], at[k], len, 0.95f, 1.0f, 0.1f, 0.25f);
            c.note(Voice::Brass, second[k], at[k], len, 0.85f, 0.7f, -0.2f, 0.25f);
            c.note(Voice::Brass, third[k], at[k], len, 0.8f, 0.6f, 0.25f, 0.25f);
        }
        c.note(Voice::Contrabass, 48, 0.33, 0.95, 0.9f, 0.3f, 0.0f, 0.2f);
        c.note(Voice::Timpani, 48, 0.33, 0.5, 1.0f, 0.4f, 0.0f, 0.3f);
        c.note(Voice::Brass, 79, 0.33, 0.95, 0.8f, 0.45f, 0.0f, 0.25f);
        c.hit(Drum::Crash, 0.33, 0.2f, 0.2f, 0.3f);
        // The snare doubles the three pick-ups, so these times have to match the first three
        // entries of at.
        c.hit(Drum::Snare, 0.0, 0.25f, 0.0f);
        c.hit(Drum::Snare, 0.11, 0.25f, 0.0f);
        c.hit(Drum::Snare, 0.22, 0.3f, 0.0f);
        return c.finish(0.65, 0.28);
    }
    if (name == "jinglecinema") {
        Canvas c(2.9, seed);
        // A timpani roll swells into a full orchestral chord, with a sparkle on top.
        for (int k = 0; k < 14; ++k) {
            // Fourteen strokes, the last at 0.715 s, just before the chord at 0.8 s. Velocity
            // climbs from 0.3 to 0.95.
            double t = k * 0.055;
            c.note(Voice::Timpani, 43, t, 0.05, 0.3f + 0.05f * k, 0.5f, 0.0f, 0.3f);
        }
        const int strings[] = { 55, 60, 64, 67, 72 };
        for (int m : strings)
            c.note(Voice::Strings, m, 0.0, 2.0, 0.7f, 0.45f, (m % 2 ? 0.3f : -0.3f), 0.5f);
        const int brass[] = { 60, 64, 67, 72 };
        // Odd and even notes go to opposite sides, mirrored against the strings: note 67 is on the
        // right in the strings and on the left in the brass.
        for (int m : brass)
            c.note(Voice::Brass, m, 0.8, 1.3, 0.95f, 0.6f, (m % 2 ? -0.2f : 0.2f), 0.45f);
        c.note(Voice::Contrabass, 36, 0.8, 1.4, 0.9f, 0.7f, 0.0f, 0.3f);
        c.note(Voice::Timpani, 36, 0.8, 0.6, 1.0f, 0.9f, 0.0f, 0.4f);
        c.hit(Drum::Crash, 0.8, 0.5f, 0.2f, 0.4f);
        const int sparkle[] = { 84, 88, 91, 96 };
        for (int k = 0; k < 4; ++k)
            c.note(Voice::Celesta, sparkle[k], 0.9 + k * 0.08, 0.5, 0.7f, 0.35f, -0.3f + 0.2f * k, 0.5f);
        return c.finish(0.85, 0.4);
    }
    if (name == "string_positive_1") {
        Canvas c(1.3, seed);
        const int arp[] = { 60, 64, 67, 72, 76 };
        for (int k = 0; k < 5; ++k)
            c.note(Voice::Pizzicato, arp[k], k * 0.07, 0.25, 0.85f, 0.8f, -0.3f + 0.15f * k, 0.3f);
        // The chord enters at 0.28 s, together with the fifth plucked note (4 x 0.07). A new
        // arpeggio spacing needs a new chord time.
        const int chord[] = { 60, 67, 72, 76 };
        for (int m : chord)
            c.note(Voice::Strings, m, 0.28, 0.65, 0.8f, 0.45f, (m % 2 ? 0.25f : -0.25f), 0.4f);
        return c.finish(0.6, 0.3);
    }
    if (name == "guitar_positive_1") {
        Canvas c(1.3, seed);
        // A strum with 35 ms between strings. Each hold is shortened by its own delay, so all six
        // end together at 0.9 s.
        const int arp[] = { 55, 59, 62, 67, 71, 74 };
        for (int k = 0; k < 6; ++k)
            c.note(Voice::AcousticGuitar, arp[k], k * 0.035, 0.9 - k * 0.035, 0.85f, 0.8f, -0.3f + 0.12f * k, 0.25f);
        c.note(Voice::Harp, 79, 0.3, 0.7, 0.8f, 0.6f, 0.2f, 0.35f);
        return c.finish(0.55, 0.25);
    }
    if (name == "bad_jingle") {
        Canvas c(2.3, seed);
        // The sad trombone: three falling steps and a long sagging, wobbling last note.
        const double steps[] = { 392.0, 370.0, 349.2 };
        for (int k = 0; k < 3; ++k) {
            double f0 = steps[k];
            // Each step starts 2 percent flat and scoops up to pitch within a few hundredths of a
            // second: 392 Hz begins near 384 Hz. A 0.36 s note every 0.38 s leaves a 20 ms breath.
            c.add(slideBrass(0.36, [f0](double t) { return f0 * (1.0 - 0.02 * std::exp(-t / 0.03)); }, 0.85f), k * 0.38, 1.0f, 0.0f, 0.25f);
        }
        // The last note sags 3 percent a second, while a 6 Hz wobble grows to full depth over 0.2
        // s. It runs from 1.14 to 2.24 s, just inside the canvas.
        c.add(slideBrass(1.1, [](double t) { return 329.6 * (1.0 - 0.03 * t) * (1.0 + 0.025 * std::sin(Dsp::kTwoPi * 6.0 * t) * std::min(1.0, t / 0.2)); }, 0.85f), 3 * 0.38, 1.0f, 0.0f, 0.25f);
        // Enters with the last trombone note, at 3 x 0.38 s, two octaves below it.
        c.note(Voice::UprightBass, 40, 1.14, 0.8, 0.8f, 0.5f, 0.0f, 0.2f);
        return c.finish(0.5, 0.2);
    }
    // The sketch games' sounds.
    if (name == "HiHatSe" || name == "HihatSe") {
        // Both spellings share this recipe, but the seed comes from the name as it is spelled.
        Canvas c(0.12, seed);
        c.hit(Drum::ClosedHat, 0.0, 1.0f);
        return c.finish(0.3, 0.05);
    }
    if (name == "SnareSe") {
        Canvas c(0.35, seed);
        c.hit(Drum::Snare, 0.0, 1.0f);
        return c.finish(0.4, 0.12);
    }
    if (name == "KickSe") {
        Canvas c(0.45, seed);
        c.hit(Drum::Kick, 0.0, 1.0f);
        return c.finish(0.3, 0.0);
    }
    if (name == "se_click") {
        // Two wooden hits at the same instant fuse into one click.
        Canvas c(0.1, seed);
        c.hit(Drum::Woodblock, 0.0, 0.7f);
        c.hit(Drum::Clave, 0.0, 0.4f);
        return c.finish(0.3, 0.05);
    }
    if (name == "se_correct") {
        Canvas c(0.56, seed);
        c.note(Voice::Celesta, 79, 0.0, 0.12, 0.9f, 1.0f, -0.15f, 0.3f);
        c.note(Voice::Celesta, 84, 0.1, 0.4, 0.95f, 1.0f, 0.15f, 0.3f);
        c.note(Voice::Bell, 96, 0.1, 0.2, 0.5f, 0.2f, 0.0f, 0.3f);
        return c.finish(0.5, 0.2);
    }
    if (name == "OptionJingle01") {
        Canvas c(1.3, seed);
        const int arp[] = { 72, 76, 79, 84 };
        // The fourth note falls at 0.3 s, where the celesta, bass and tambourine join, so those
        // times depend on the 0.1 s spacing.
        for (int k = 0; k < 4; ++k) {
            double len = k < 3 ? 0.1 : 0.6;
            c.note(Voice::Marimba, arp[k], k * 0.1, len, 0.9f, 0.9f, -0.2f + 0.13f * k, 0.3f);
            c.note(Voice::SquareLead, arp[k], k * 0.1, len, 0.7f, 0.35f, 0.0f, 0.3f);
        }
        c.note(Voice::Celesta, 91, 0.3, 0.5, 0.7f, 0.4f, 0.2f, 0.4f);
        c.note(Voice::ElectricBass, 48, 0.3, 0.6, 0.8f, 0.5f, 0.0f, 0.1f);
        c.hit(Drum::Tambourine, 0.3, 0.4f, 0.3f);
        return c.finish(0.5, 0.25);
    }
    if (name == "OptionJingle02") {
        Canvas c(1.4, seed);
        // A falling line, with the clav doubling it an octave below. The bass enters on the last
        // note at 0.48 s (3 x 0.16), two octaves under it.
        const int fall[] = { 76, 74, 72, 69 };
        for (int k = 0; k < 4; ++k) {
            double len = k < 3 ? 0.14 : 0.6;
            c.note(Voice::Marimba, fall[k], k * 0.16, len, 0.8f, 0.9f, 0.2f - 0.13f * k, 0.3f);
            c.note(Voice::Clav, fall[k] - 12, k * 0.16, len, 0.6f, 0.35f, 0.0f, 0.2f);
        }
        c.note(Voice::UprightBass, 45, 0.48, 0.6, 0.8f, 0.5f, 0.0f, 0.1f);
        return c.finish(0.5, 0.2);
    }
    if (name == "simplejingle") {
        Canvas c(1.1, seed);
        // The harp joins the fourth note at 0.27 s (3 x 0.09), three octaves below it.
        const int arp[] = { 84, 88, 91, 96 };
        for (int k = 0; k < 4; ++k)
            c.note(Voice::MusicBox, arp[k], k * 0.09, k < 3 ? 0.15 : 0.6, 0.85f, 0.9f, -0.2f + 0.13f * k, 0.35f);
        c.note(Voice::Harp, 60, 0.27, 0.6, 0.7f, 0.5f, 0.0f, 0.3f);
        return c.finish(0.55, 0.3);
    }
    throw std::invalid_argument("unknown sound effect: " + std::string(name));
}

}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Every entry has a branch in renderEffect.
const std::vector<std::string>& SoundEffects::names()
{
    static const std::vector<std::string> all = {
        "yes", "no", "tambourine", "percussion_positive_1", "percussion_negative_1", "snap", "scratch_1", "jinglecinema",
        "complete_brass", "string_positive_1", "guitar_positive_1", "paper", "coin", "camera_1", "bell", "bad_jingle", "c2", "f2",
        "HiHatSe", "HihatSe", "SnareSe", "KickSe", "se_click", "se_correct", "OptionJingle01", "OptionJingle02", "simplejingle",
    };
    return all;
}

// Exact, case-sensitive lookup; an unknown name gives false rather than an exception.
bool SoundEffects::isJingle(std::string_view name)
{
    static const std::string_view jingles[] = { "jinglecinema", "complete_brass", "string_positive_1", "guitar_positive_1", "bad_jingle",
        "OptionJingle01", "OptionJingle02", "simplejingle" };
    return std::find(std::begin(jingles), std::end(jingles), name) != std::end(jingles);
}

// Seeding from the name makes repeated renders alike and gives effects independent noise. Renaming
// an effect therefore changes its seed as well. Throws std::invalid_argument for a name without a
// branch.
AudioBuffer SoundEffects::render(std::string_view name)
{
    return renderEffect(name, Rng::hashName(name));
}

}
