/*
 * Turns one note into a mono run of samples. NoteSynth::render hands the voice and note to
 * renderVoice, which picks a generator and its settings: a plucked string, a sum of decaying
 * sines, filtered saws and pulses, or a loop written for that voice. The buffer holds the gate,
 * the time the note is held, plus a release tail, so it is longer than note.seconds. Oscillator,
 * filter and envelope state lives within one call and advances sample by sample, so samples must
 * be computed in order from the first.
 */
#include "NoteSynth.h"

#include "Dsp.h"
#include "OnePole.h"
#include "Rng.h"
#include "SvfFilter.h"

#include <algorithm>
#include <cmath>

namespace Sfxgen {

namespace {

// Attack-decay-sustain-release envelope stepped sample by sample, for the sustained voices.
class Envelope {
public:
    // Times are in seconds and s is a level. The floor of one sample keeps a zero attack, decay or
    // release from dividing by zero; it then completes in a single step. An attack of 0.01 s gives
    // 441 steps of 1/441.
    Envelope(double gate, double a, double d, double s, double r)
        : gateFrames_(Dsp::frames(gate))
        , attackStep_(1.0 / std::max(1.0, a * Dsp::kRate))
        , decayStep_((1.0 - s) / std::max(1.0, d * Dsp::kRate))
        , sustain_(s)
        , releaseFrames_(std::max(1.0, r * Dsp::kRate))
    {
    }
    // Must be called exactly once per output sample, since the envelope keeps time by counting
    // calls.
    double next()
    {
        if (i_ < gateFrames_) {
            if (attacking_) {
                level_ += attackStep_;
                if (level_ >= 1.0) {
                    level_ = 1.0;
                    attacking_ = false;
                }
            } else if (level_ > sustain_) {
                level_ = std::max(sustain_, level_ - decayStep_);
            }
            // Remembers the level at the gate's end, so the release takes its full time from
            // wherever the note had got to. With a 0.02 s attack and a 0.01 s gate it falls from
            // about 0.5, not from the sustain level.
            held_ = level_;
        } else {
            level_ = std::max(0.0, level_ - held_ / releaseFrames_);
        }
        ++i_;
        return level_;
    }

private:
    size_t gateFrames_;
    double attackStep_, decayStep_, sustain_, releaseFrames_;
    double level_ = 0.0, held_ = 0.0;
    bool attacking_ = true;
    size_t i_ = 0;
};

// Karplus-Strong string with an all-pass for exact tuning and a pick-position comb.
struct StringParams {
    double brightness = 0.5; // tone of the pluck, 0 dark .. 1 bright
    // Applies to the lowest harmonics; the loop filter makes the higher ones fade sooner.
    double t60 = 2.0; // seconds to fade by 60 dB while held
    double release = 0.08;
    // Fraction of the string's length, measured from one end.
    double pickPosition = 0.2;
    double damping = 0.5; // loop filter: 0.5 strongest averaging
};

std::vector<float> pluckString(const Note& note, const StringParams& p)
{
    Rng rng(note.seed);
    // One trip round the loop must last one period. The averaging filter takes half a sample at
    // damping 0.5, the line takes whole samples and the all-pass the rest. At 440 Hz the period is
    // 100.227 samples, so delay is 99, frac 0.727 and c 0.158.
    double period = Dsp::kRate / note.freq;
    int delay = std::max(2, static_cast<int>(std::floor(period - 0.5)));
    double frac = std::clamp(period - 0.5 - delay, 0.0, 0.999);
    double c = (1.0 - frac) / (1.0 + frac);
    std::vector<float> line(static_cast<size_t>(delay));
    // Harder plucks are brighter: with brightness 0.6 and velocity 1 the cutoff is 200 + 0.6 *
    // 10500 = 6500 Hz.
    OnePole tone(200.0 + p.brightness * (1500.0 + 9000.0 * note.velocity));
    for (auto& s : line)
        s = tone.lowpass(rng.noise());
    // A second pass removes the low-pass's start-up ramp from the first samples.
    for (auto& s : line)
        s = tone.lowpass(rng.noise()) * 0.5f + s * 0.5f;
    // Subtracting a copy shifted by the pick position weakens the harmonics that have a node
    // there. At position 0.5 the even harmonics drop to about 0.1 while the odd ones grow to about
    // 1.9.
    int pick = std::max(1, static_cast<int>(delay * p.pickPosition));
    // The comb reads from this copy because its index wraps round to entries the loop has already
    // overwritten.
    std::vector<float> excitation(line);
    for (int i = 0; i < delay; ++i)
        line[i] = excitation[i] - 0.9f * excitation[(i + delay - pick) % delay];
    // The loop filter and all-pass let a constant offset through unchanged, so one left in the
    // line would ring along with the note.
    double mean = 0.0;
    for (float s : line)
        mean += s;
    mean /= delay;
    for (auto& s : line)
        s -= static_cast<float>(mean);

    // The gain for one trip round the loop. At 440 Hz and a t60 of 2 s there are 880 trips, so
    // 10^(-3/880) = 0.9922 a trip adds up to 60 dB. After the gate the string is damped to fade
    // that far in 0.06 s.
    double held = std::pow(10.0, -3.0 / (note.freq * p.t60));
    double muted = std::pow(10.0, -3.0 / (note.freq * 0.06));
    size_t gateFrames = Dsp::frames(note.seconds);
    size_t total = gateFrames + Dsp::frames(p.release);
    std::vector<float> out(total);
    double prev = 0.0, apIn = 0.0, apOut = 0.0;
    size_t index = 0;
    float amp = 0.5f + 0.5f * note.velocity;
    double s = p.damping;
    // The noise burst starts mid-swing; a brief ramp keeps that from clicking.
    const size_t attackFrames = Dsp::frames(0.0015 - 0.001 * p.brightness);
    for (size_t i = 0; i < total; ++i) {
        // The oldest sample is both the output and the loop's input; its filtered value goes back
        // into the same slot and is heard again one trip later.
        double y = line[index];
        double avg = s * y + (1.0 - s) * prev;
        prev = y;
        double ap = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = ap;
        double g = i < gateFrames ? held : muted;
        line[index] = static_cast<float>(ap * g);
        if (++index == line.size())
            index = 0;
        // Brings the tail down to nearly zero by the last sample, however much the string still
        // rings.
        double fade = i < gateFrames ? 1.0 : 1.0 - double(i - gateFrames) / double(total - gateFrames);
        if (i < attackFrames)
            fade *= static_cast<double>(i) / attackFrames;
        out[i] = static_cast<float>(y * amp * fade);
    }
    return out;
}

struct Partial {
    // Multiple of the note's frequency; it need not be a whole number.
    double ratio;
    // Level at the strike, before velocity is applied.
    double amp;
    double decay; // seconds to 1/e
};

// Struck or rung bodies: a sum of decaying partials, stopped by a short release after the gate.
std::vector<float> additive(const Note& note, const Partial* partials, int count, double release,
    double attack, double tremoloHz = 0.0, double tremoloDepth = 0.0)
{
    // The release is added to the note's length, so the body keeps ringing while it fades.
    size_t gateFrames = Dsp::frames(note.seconds);
    size_t total = gateFrames + Dsp::frames(release);
    std::vector<float> out(total, 0.0f);
    // Set at 19845 Hz, a little under half the sample rate. Partials at or above it are skipped,
    // as they would fold back to false lower pitches.
    const double nyquist = Dsp::kRate * 0.45;
    // The pointer carries no length, so count must not exceed the size of the table passed in.
    for (int k = 0; k < count; ++k) {
        double f = note.freq * partials[k].ratio;
        if (f >= nyquist)
            continue;
        SineOscillator osc(f, 0.0);
        double amp = partials[k].amp;
        double fall = std::exp(-1.0 / (partials[k].decay * Dsp::kRate));
        for (size_t i = 0; i < total; ++i) {
            out[i] += static_cast<float>(amp * osc.next());
            amp *= fall;
            // 80 dB below full scale. The buffer starts at zero, so stopping early just leaves the
            // other partials' sum as it is.
            if (amp < 1e-4)
                break;
        }
    }
    size_t attackFrames = std::max<size_t>(1, Dsp::frames(attack));
    double tremInc = tremoloHz / Dsp::kRate;
    for (size_t i = 0; i < total; ++i) {
        double g = note.velocity;
        if (i < attackFrames)
            g *= double(i) / attackFrames;
        if (i >= gateFrames)
            g *= 1.0 - double(i - gateFrames) / double(total - gateFrames);
        // Tremolo only ever lowers the level: a depth of 0.28 swings the gain between 1 and 0.72.
        if (tremoloDepth > 0)
            g *= 1.0 - tremoloDepth * 0.5 * (1.0 + Dsp::sine(i * tremInc));
        out[i] *= static_cast<float>(g);
    }
    return out;
}

// Adds a short band-passed noise burst to the start of a finished buffer, for the knock of the
// strike. It is mixed in place and cut to the buffer's length, so it never makes the note longer.
void addMalletNoise(std::vector<float>& out, const Note& note, double cutoff, double seconds, double level)
{
    // A changed seed gives the burst a noise stream separate from the one the voice seeds with
    // note.seed.
    Rng rng(note.seed ^ 0x5a5a);
    SvfFilter band;
    band.set(cutoff, 1.2);
    size_t n = std::min(out.size(), Dsp::frames(seconds));
    for (size_t i = 0; i < n; ++i) {
        // Squared below, so the burst drops quickly and ends softly.
        double env = 1.0 - double(i) / n;
        out[i] += static_cast<float>(band.bandpass(rng.noise()) * env * env * level * note.velocity);
    }
}

// Sums slightly stretched partials with a fast and a slow decay each, then adds hammer noise, then
// shapes the whole note with velocity, ramp and release.
std::vector<float> piano(const Note& note)
{
    Rng rng(note.seed);
    // Base of a power below, so soft notes lose their upper partials: the second has amplitude
    // 0.54 at velocity 1 but 0.38 at 0.5.
    double brightness = 0.4 + 0.6 * note.velocity;
    // Low notes ring longer: 3 s at 261.6 Hz, 1.5 s two octaves up, and the 6 s limit is reached
    // two octaves down.
    double baseDecay = std::clamp(3.0 * std::sqrt(261.6 / note.freq), 0.6, 6.0);
    // Stiffness of the string, which sharpens upper partials: the tenth lies sqrt(1.04), or about
    // 2 percent, above ten times the note.
    const double b = 0.0004;
    size_t gateFrames = Dsp::frames(note.seconds);
    size_t total = gateFrames + Dsp::frames(0.25);
    std::vector<float> out(total, 0.0f);
    int partials = note.freq > 1000 ? 4 : (note.freq > 500 ? 6 : (note.freq > 200 ? 8 : 10));
    for (int k = 1; k <= partials; ++k) {
        double f = note.freq * k * std::sqrt(1.0 + b * k * k);
        // Frequencies rise with k, so once one is too high the rest are as well.
        if (f > Dsp::kRate * 0.45)
            break;
        double amp = std::pow(brightness, k - 1) / std::pow(k, 0.9);
        // Higher partials die sooner; the third lasts half as long as the first.
        double tau = baseDecay / (1.0 + 0.5 * (k - 1));
        double fallSlow = std::exp(-1.0 / (tau * Dsp::kRate));
        // Just over half the level falls in 0.18 of the time, giving a sharp strike followed by a
        // long, quieter tail.
        double fallFast = std::exp(-1.0 / (tau * 0.18 * Dsp::kRate));
        // Two strings a little apart per note beat slowly, as in a real unison.
        bool unison = k <= 3;
        // At 440 Hz the fixed 0.00035 alone is 0.15 Hz, one beat in about 6.5 s. The random
        // numbers are drawn even for partials that use one string, so changing the unison limit
        // leaves the other partials' phases alone.
        double detune = 1.0 + 0.00035 * (1 + rng.uniform());
        SineOscillator first(f, rng.uniform());
        SineOscillator second(f * detune, rng.uniform());
        double slow = amp * 0.45, fast = amp * 0.55;
        for (size_t i = 0; i < total; ++i) {
            double a = slow + fast;
            if (a < 1e-4)
                break;
            double s = unison ? 0.5 * (first.next() + second.next()) : first.next();
            out[i] += static_cast<float>(a * s);
            slow *= fallSlow;
            fast *= fallFast;
        }
    }
    // Comes before the velocity loop, so the noise scales with velocity twice and shares the
    // opening ramp and the release.
    addMalletNoise(out, note, std::min(4000.0, note.freq * 6), 0.012, 0.25);
    for (size_t i = 0; i < total; ++i) {
        double g = note.velocity;
        // The partials start at random phases, so the first samples are rarely near zero; 40
        // samples, about 0.9 ms, hide the jump.
        if (i < 40)
            g *= i / 40.0;
        if (i >= gateFrames)
            g *= 1.0 - double(i - gateFrames) / double(total - gateFrames);
        out[i] *= static_cast<float>(g);
    }
    return out;
}

// Phase modulation: one sine shifts the phase of another at the same pitch, and the size of the
// shift sets the brightness. A short, high sine on top gives the metallic strike.
std::vector<float> ePiano(const Note& note)
{
    size_t gateFrames = Dsp::frames(note.seconds);
    size_t total = gateFrames + Dsp::frames(0.3);
    std::vector<float> out(total);
    // Low notes last longer, within 0.5 to 4 s; 261.6 Hz gives 2.2 s.
    double decay = std::clamp(2.2 * std::pow(261.6 / note.freq, 0.4), 0.5, 4.0);
    double inc = note.freq / Dsp::kRate;
    double tineInc = note.freq * 14.0 / Dsp::kRate;
    double pc = 0, pm = 0, pt = 0;
    double indexEnv = 1.0, tineEnv = 1.0, env = 1.0;
    const double indexFall = std::exp(-1.0 / (0.35 * Dsp::kRate));
    const double tineFall = std::exp(-1.0 / (0.04 * Dsp::kRate));
    const double fall = std::exp(-1.0 / (decay * Dsp::kRate));
    for (size_t i = 0; i < total; ++i) {
        // At velocity 1 the index falls from 2.05 towards 0.15, so the note opens bright and
        // settles to nearly a plain sine.
        double index = (0.3 + 1.6 * note.velocity) * indexEnv + 0.15;
        double mod = Dsp::sine(pm) * index;
        // The phase is in cycles, so an index of 2.05 shifts it by up to 0.33 of a cycle.
        double body = Dsp::sine(pc + mod * 0.16);
        double tine = Dsp::sine(pt) * 0.18 * note.velocity * tineEnv;
        indexEnv *= indexFall;
        tineEnv *= tineFall;
        env *= fall;
        double level = env;
        if (i < 60)
            level *= i / 60.0;
        if (i >= gateFrames)
            level *= 1.0 - double(i - gateFrames) / double(total - gateFrames);
        out[i] = static_cast<float>((body + tine) * level * note.velocity);
        // These phases grow without wrapping, which works because sine() drops the whole cycles
        // itself.
        pc += inc;
        pm += inc;
        pt += tineInc;
    }
    return out;
}

// Saw-based sustained voices: pads, strings, brass, leads.
struct SawParams {
    // Clamped to 1 to 6 when rendered.
    int oscillators = 3;
    // Offset of the outermost oscillators to either side of the note; it has no effect with a
    // single one.
    double detuneCents = 8.0;
    double subLevel = 0.0; // sine an octave below
    double pulseMix = 0.0; // share of pulse wave instead of saw
    double pulseWidth = 0.5;
    // Sustain is a level from 0 to 1, the other three are seconds.
    double attack = 0.02, decay = 0.2, sustain = 0.8, release = 0.2;
    double cutoffBase = 800.0; // Hz
    double cutoffKeyTrack = 2.0; // multiples of the note frequency added to the base
    double cutoffEnvelope = 0.0; // extra multiples of the note frequency at the envelope peak
    double envelopeDecay = 0.2;
    double resonance = 0.7;
    // Depth is a fraction of the frequency, so 0.004 is about 7 cents either way; delay is in
    // seconds.
    double vibratoHz = 0.0, vibratoDepth = 0.0, vibratoDelay = 0.3;
    double scoop = 0.0; // starts this fraction flat and glides up
    double breath = 0.0; // band-passed noise at the attack
    // Cutoff in Hz; 0 leaves the filter out.
    double highpass = 0.0;
};

// Detuned oscillators and an optional sub sine go through a moving low-pass; breath noise, an
// optional high-pass and the level envelope follow.
std::vector<float> sawVoice(const Note& note, const SawParams& p)
{
    Rng rng(note.seed);
    size_t gateFrames = Dsp::frames(note.seconds);
    size_t total = gateFrames + Dsp::frames(p.release);
    std::vector<float> out(total);
    // Sized for the upper limit of the clamp below; raise both together.
    double phases[6];
    double detune[6];
    int n = std::clamp(p.oscillators, 1, 6);
    for (int k = 0; k < n; ++k) {
        // Random starting phases keep the oscillators from lining up at the first sample and
        // adding to one large spike.
        phases[k] = rng.uniform();
        // Spreads the oscillators evenly from -1 to 1, so three sit at -1, 0 and 1. A single one
        // is handled apart, as n - 1 would divide by zero.
        double spread = n == 1 ? 0.0 : (2.0 * k / (n - 1) - 1.0);
        detune[k] = std::exp2(spread * p.detuneCents / 1200.0);
    }
    double subPhase = 0.0;
    SvfFilter filter;
    SvfFilter breathBand;
    breathBand.set(std::min(8000.0, note.freq * 3.0), 1.5);
    OnePole high(std::max(1.0, p.highpass));
    double vibPhase = rng.uniform();
    Envelope envelope(note.seconds, p.attack, p.decay, p.sustain, p.release);
    const bool pulses = p.pulseMix > 0;
    // Detuned waves add like unrelated signals, so dividing by the square root of their number
    // keeps the loudness about level.
    const double mixGain = 1.0 / std::sqrt(static_cast<double>(n));
    double chiff = 1.0;
    const double chiffFall = std::exp(-1.0 / (0.08 * Dsp::kRate));
    for (size_t i = 0; i < total; ++i) {
        double t = i / Dsp::kRate;
        // Filter settings are costly and change slowly, so they are renewed every 32 samples,
        // about 0.7 ms. Sample 0 qualifies, so the filter is set before its first use.
        if ((i & 31) == 0) {
            double envF = std::exp(-t / p.envelopeDecay);
            double attackRise = std::min(1.0, t / std::max(0.005, p.attack));
            // The brightness peak rises with the attack and then decays. For Brass at 440 Hz and
            // velocity 1 the cutoff starts at 1500 Hz, is near 3920 Hz when the 0.03 s attack
            // ends, and sinks back towards 1500 Hz.
            double cutoff = p.cutoffBase + note.freq * (p.cutoffKeyTrack + p.cutoffEnvelope * envF * attackRise * note.velocity);
            filter.set(cutoff, p.resonance);
        }
        double pitch = 1.0;
        // Vibrato fades in over 0.3 s once its delay has passed, so the pitch does not jump.
        if (p.vibratoDepth > 0 && t > p.vibratoDelay)
            pitch *= 1.0 + p.vibratoDepth * std::min(1.0, (t - p.vibratoDelay) / 0.3) * Dsp::sine(vibPhase + t * p.vibratoHz);
        // A scoop of 0.03 starts about half a semitone flat and closes most of the gap within 0.1
        // s.
        if (p.scoop > 0)
            pitch *= 1.0 - p.scoop * std::exp(-t / 0.04);
        double f = note.freq * pitch;
        double fOverSr = f * (1.0 / Dsp::kRate);
        double sum = 0.0;
        for (int k = 0; k < n; ++k) {
            // The phase step also tells saw() and pulse() how wide a stretch round each edge to
            // smooth, so it must include the detune and vibrato.
            double dt = fOverSr * detune[k];
            double osc = pulses ? (1.0 - p.pulseMix) * Dsp::saw(phases[k], dt) + p.pulseMix * Dsp::pulse(phases[k], dt, p.pulseWidth)
                                : Dsp::saw(phases[k], dt);
            sum += osc;
            phases[k] += dt;
            // Both waveforms need phases in [0, 1); one subtraction is enough because a step is
            // below one cycle.
            if (phases[k] >= 1.0)
                phases[k] -= 1.0;
        }
        sum *= mixGain;
        if (p.subLevel > 0) {
            sum += p.subLevel * Dsp::sine(subPhase);
            subPhase += fOverSr * 0.5;
        }
        double y = filter.lowpass(static_cast<float>(sum));
        // Added after the low-pass, so the tone's cutoff does not dull the breath.
        if (p.breath > 0) {
            // The noise falls from full level to a lasting 40 percent, so some breath stays under
            // the held note.
            y += p.breath * breathBand.bandpass(rng.noise()) * (0.4 + 0.6 * chiff);
            chiff *= chiffFall;
        }
        if (p.highpass > 0)
            y = high.highpass(static_cast<float>(y));
        out[i] = static_cast<float>(y * envelope.next() * note.velocity);
    }
    return out;
}

// Three harmonics of one sine plus band-passed breath noise that follows the pitch.
std::vector<float> flute(const Note& note)
{
    Rng rng(note.seed);
    size_t gateFrames = Dsp::frames(note.seconds);
    size_t total = gateFrames + Dsp::frames(0.12);
    std::vector<float> out(total);
    SvfFilter breath;
    breath.set(std::min(9000.0, note.freq * 2.0), 2.0);
    double phase = 0.0;
    double vibPhase = rng.uniform();
    Envelope envelope(note.seconds, 0.05, 0.1, 0.85, 0.12);
    for (size_t i = 0; i < total; ++i) {
        double t = i / Dsp::kRate;
        // No vibrato for the first quarter second, then it grows over 0.4 s to 0.6 percent at 5
        // Hz.
        double vib = t < 0.25 ? 0.0 : 0.006 * std::min(1.0, (t - 0.25) / 0.4) * Dsp::sine(vibPhase + t * 5.0);
        double f = note.freq * (1.0 + vib);
        double tone = Dsp::sine(phase) + 0.22 * Dsp::sine(2 * phase) + 0.06 * Dsp::sine(3 * phase);
        phase += f / Dsp::kRate;
        double chiff = std::exp(-t / 0.05);
        // The breath opens at 0.62 and settles near 0.12, which makes the puff at the start of the
        // note.
        double noise = breath.bandpass(rng.noise()) * (0.12 + 0.5 * chiff);
        double env = envelope.next();
        // Breath swells a little with the tone, as in a real blown note.
        double swell = 1.0 + 0.08 * Dsp::sine(t * 1.3);
        out[i] = static_cast<float>((tone * 0.7 + noise) * env * swell * note.velocity);
    }
    return out;
}

std::vector<float> organ(const Note& note)
{
    size_t gateFrames = Dsp::frames(note.seconds);
    size_t total = gateFrames + Dsp::frames(0.05);
    std::vector<float> out(total);
    // Pairs of frequency ratio and level; ratio 0.5 sounds an octave below the note.
    const double drawbars[5][2] = { { 0.5, 0.35 }, { 1.0, 0.8 }, { 2.0, 0.55 }, { 3.0, 0.3 }, { 4.0, 0.2 } };
    // One phase drives the whole set, so the drawbars stay locked together through the wobble. It
    // must not be wrapped at 1: the half-rate drawbar would jump by half a cycle.
    double phase = 0.0;
    Envelope envelope(note.seconds, 0.006, 0.05, 0.9, 0.05);
    for (size_t i = 0; i < total; ++i) {
        double t = i / Dsp::kRate;
        double s = 0.0;
        for (const auto& d : drawbars)
            if (note.freq * d[0] < Dsp::kRate * 0.45)
                s += d[1] * Dsp::sine(phase * d[0]);
        // Rotary-speaker shimmer: slow pitch and level wobble.
        double wob = 1.0 + 0.0025 * Dsp::sine(t * 6.3);
        phase += note.freq * wob / Dsp::kRate;
        double env = envelope.next();
        // A 3000 Hz tick that dies away over the first 4 ms, like a key contact closing.
        double click = t < 0.004 ? 0.3 * (1.0 - t / 0.004) * Dsp::sine(t * 3000.0) : 0.0;
        out[i] = static_cast<float>((s * 0.45 * (1.0 + 0.06 * Dsp::sine(t * 6.3 + 0.25)) + click) * env * note.velocity);
    }
    return out;
}

std::vector<float> triangleBass(const Note& note)
{
    size_t gateFrames = Dsp::frames(note.seconds);
    size_t total = gateFrames + Dsp::frames(0.02);
    std::vector<float> out(total);
    double phase = 0.0;
    for (size_t i = 0; i < total; ++i) {
        double p = phase - std::floor(phase);
        // Rises from -1 to 1 over the first half cycle and falls back over the second. It starts
        // at its lowest point, so it relies on the ramp in render().
        double tri = p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        // The stepped triangle of old game consoles: sixteen levels.
        tri = std::round(tri * 7.5) / 7.5;
        phase += note.freq / Dsp::kRate;
        // Full level until the gate ends, then a 20 ms fade; the note itself has no decay.
        double env = i < gateFrames ? 1.0 : 1.0 - double(i - gateFrames) / double(total - gateFrames);
        out[i] = static_cast<float>(tri * env * note.velocity);
    }
    // Runs over the finished buffer to round off the corners of the steps.
    OnePole smooth(9000.0);
    for (auto& s : out)
        s = smooth.lowpass(s);
    return out;
}

// Width is the share of the cycle spent high, 0.5 being a square. The level falls from 1 towards
// decayTo, so 0.35 sounds plucked and 0.65 sustained.
std::vector<float> squareLead(const Note& note, double width, double decayTo, double vibratoDepth)
{
    Rng rng(note.seed);
    size_t gateFrames = Dsp::frames(note.seconds);
    size_t total = gateFrames + Dsp::frames(0.04);
    std::vector<float> out(total);
    double phase = 0.0;
    double decay = 1.0;
    const double fall = std::exp(-1.0 / (0.15 * Dsp::kRate));
    OnePole tone(7000.0);
    for (size_t i = 0; i < total; ++i) {
        double t = i / Dsp::kRate;
        double vib = t < 0.18 ? 1.0 : 1.0 + vibratoDepth * Dsp::sine(t * 6.0);
        double dt = note.freq * vib / Dsp::kRate;
        // Uses the phase before it advances, which the wrap below has kept in [0, 1).
        double s = Dsp::pulse(phase, dt, width);
        phase += dt;
        if (phase >= 1.0)
            phase -= 1.0;
        double env = decayTo + (1.0 - decayTo) * decay;
        decay *= fall;
        if (i >= gateFrames)
            env *= 1.0 - double(i - gateFrames) / double(total - gateFrames);
        out[i] = static_cast<float>(tone.lowpass(static_cast<float>(s)) * env * note.velocity * 0.6);
    }
    return out;
}

// A saw with a sine an octave below, both through a low-pass that snaps shut after the attack.
std::vector<float> synthBass(const Note& note)
{
    size_t gateFrames = Dsp::frames(note.seconds);
    size_t total = gateFrames + Dsp::frames(0.06);
    std::vector<float> out(total);
    SvfFilter filter;
    double phase = 0.0, sub = 0.0;
    Envelope envelope(note.seconds, 0.004, 0.2, 0.75, 0.06);
    for (size_t i = 0; i < total; ++i) {
        double t = i / Dsp::kRate;
        if ((i & 31) == 0)
            filter.set(note.freq * (1.5 + 7.0 * note.velocity * std::exp(-t / 0.12)), 1.1);
        double dt = note.freq / Dsp::kRate;
        double s = Dsp::saw(phase, dt) * 0.7 + Dsp::sine(sub) * 0.6;
        phase += dt;
        if (phase >= 1.0)
            phase -= 1.0;
        sub += dt * 0.5;
        double env = envelope.next();
        out[i] = static_cast<float>(filter.lowpass(static_cast<float>(s)) * env * note.velocity);
    }
    return out;
}

// A sine with a little second and third harmonic, pushed into mild saturation.
std::vector<float> subBass(const Note& note)
{
    size_t gateFrames = Dsp::frames(note.seconds);
    size_t total = gateFrames + Dsp::frames(0.1);
    std::vector<float> out(total);
    double phase = 0.0;
    Envelope envelope(note.seconds, 0.012, 0.4, 0.7, 0.1);
    for (size_t i = 0; i < total; ++i) {
        double s = Dsp::sine(phase) + 0.2 * Dsp::sine(2 * phase) + 0.08 * Dsp::sine(3 * phase);
        phase += note.freq / Dsp::kRate;
        double env = envelope.next();
        // The envelope comes after the clipper, so the tone keeps its colour as it fades; inside,
        // quiet parts would turn purer. A sum of 1 becomes 1.4 / 1.49 = 0.94.
        out[i] = static_cast<float>(Dsp::softClip(static_cast<float>(1.4 * s)) * env * note.velocity);
    }
    return out;
}

// Plucked bass: a dark string for the tone plus a decaying sine for the body's thump.
std::vector<float> pluckedBass(const Note& note, double brightness, double t60, double bodyLevel)
{
    StringParams sp;
    sp.brightness = brightness;
    sp.t60 = t60;
    // The body sine below fades over the same 0.06 s after the gate; change the two together, or
    // one part will outlast or cut off the other.
    sp.release = 0.06;
    sp.pickPosition = 0.12;
    auto out = pluckString(note, sp);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = i / Dsp::kRate;
        // The thump dies much faster than the string: a t60 of 1.6 s gives it a time constant of
        // 0.4 s.
        double env = std::exp(-t / (t60 * 0.25));
        if (t > note.seconds)
            env *= std::max(0.0, 1.0 - (t - note.seconds) / 0.06);
        double attack = std::min(1.0, t / 0.004);
        out[i] = out[i] * 0.9f + static_cast<float>(bodyLevel * Dsp::sine(phase) * env * attack * note.velocity);
        phase += note.freq / Dsp::kRate;
    }
    return out;
}

// Uneven ratios and a low, long noise burst make a drum with a recognisable pitch.
std::vector<float> timpani(const Note& note)
{
    static const Partial partials[] = { { 1.0, 1.0, 1.4 }, { 1.5, 0.5, 0.8 }, { 1.99, 0.3, 0.6 }, { 2.44, 0.15, 0.4 } };
    Note held = note;
    // A drum rings on however short the written note is, so the result lasts at least 1.8 s with
    // its release.
    held.seconds = std::max(note.seconds, 1.6);
    auto out = additive(held, partials, 4, 0.2, 0.003);
    addMalletNoise(out, note, 400.0, 0.05, 1.2);
    return out;
}

// Maps a voice to its generator and settings. Values are plain numbers tuned per voice, so a
// change to a shared generator is heard in all the voices that use it.
std::vector<float> renderVoice(Voice voice, const Note& note)
{
    switch (voice) {
    case Voice::AcousticGuitar:
        // Positional values in the order brightness, t60, release, pickPosition, damping;
        // reordering the fields of StringParams would change these sounds without a compile error.
        return pluckString(note, { 0.6, 3.0, 0.1, 0.18, 0.5 });
    case Voice::NylonGuitar:
        return pluckString(note, { 0.3, 2.4, 0.12, 0.25, 0.5 });
    case Voice::Ukulele:
        return pluckString(note, { 0.55, 1.2, 0.06, 0.3, 0.5 });
    case Voice::Harp:
        // The long release lets a harp string ring on after the note, where the other plucked
        // voices stop within 0.12 s.
        return pluckString(note, { 0.5, 4.0, 0.6, 0.45, 0.5 });
    case Voice::Pizzicato:
        return pluckString(note, { 0.35, 0.5, 0.05, 0.5, 0.5 });
    case Voice::Piano:
        return piano(note);
    case Voice::EPiano:
        return ePiano(note);
    case Voice::Vibraphone: {
        static const Partial p[] = { { 1.0, 1.0, 2.2 }, { 4.0, 0.22, 0.35 }, { 10.0, 0.05, 0.08 } };
        // The last two arguments are the tremolo: 5.2 Hz, dipping to 0.72 of the level.
        auto out = additive(note, p, 3, 0.5, 0.002, 5.2, 0.28);
        addMalletNoise(out, note, 3000.0, 0.006, 0.2);
        return out;
    }
    case Voice::Marimba: {
        // Bars ring shorter as they get higher: 0.6 s at 261.6 Hz, 0.3 s two octaves up.
        double d = std::clamp(0.6 * std::sqrt(261.6 / note.freq), 0.15, 1.2);
        // Not static, unlike the other tables, because its decays depend on the note; a static one
        // would keep the first note's values.
        const Partial p[] = { { 1.0, 1.0, d }, { 3.93, 0.35, d * 0.15 }, { 9.2, 0.08, d * 0.05 } };
        auto out = additive(note, p, 3, 0.15, 0.0015);
        addMalletNoise(out, note, 1500.0, 0.008, 0.35);
        return out;
    }
    case Voice::SteelPan: {
        static const Partial p[] = { { 1.0, 1.0, 0.9 }, { 2.004, 0.55, 0.5 }, { 3.01, 0.22, 0.25 }, { 4.02, 0.08, 0.12 } };
        auto out = additive(note, p, 4, 0.2, 0.004);
        addMalletNoise(out, note, 2500.0, 0.01, 0.25);
        return out;
    }
    case Voice::Celesta: {
        static const Partial p[] = { { 1.0, 1.0, 1.1 }, { 2.0, 0.3, 0.4 }, { 3.0, 0.12, 0.2 }, { 6.2, 0.1, 0.05 } };
        return additive(note, p, 4, 0.4, 0.002);
    }
    case Voice::MusicBox: {
        // The 17.55 partial is a brief ping of 0.02 s; above about 1130 Hz it passes the frequency
        // limit in additive() and drops out.
        static const Partial p[] = { { 1.0, 1.0, 1.4 }, { 3.0, 0.15, 0.25 }, { 6.27, 0.2, 0.08 }, { 17.55, 0.05, 0.02 } };
        return additive(note, p, 4, 0.6, 0.001);
    }
    case Voice::Bell: {
        // The partial at half the frequency decays slowest, so a hum an octave below the note is
        // what remains. The ratios between whole numbers give the clang.
        static const Partial p[] = { { 0.5, 0.45, 2.5 }, { 1.0, 1.0, 1.8 }, { 1.183, 0.5, 1.2 }, { 1.506, 0.35, 0.9 },
            { 2.0, 0.35, 0.7 }, { 2.514, 0.2, 0.5 }, { 3.011, 0.15, 0.35 }, { 4.166, 0.1, 0.2 } };
        return additive(note, p, 8, 0.8, 0.002);
    }
    case Voice::Pad: {
        SawParams p;
        p.oscillators = 3;
        p.detuneCents = 10;
        p.subLevel = 0.3;
        // A note shorter than the attack never reaches full level: one of 0.3 s peaks at half and
        // is released from there.
        p.attack = 0.6;
        p.decay = 0.5;
        p.sustain = 0.9;
        p.release = 1.2;
        p.cutoffBase = 500;
        p.cutoffKeyTrack = 1.5;
        p.resonance = 0.6;
        return sawVoice(note, p);
    }
    case Voice::GlassPad: {
        // The first two partials beat slowly, 1.3 times a second at 440 Hz. With decays of 30 s
        // they hardly fall during a note, so the sound holds like a pad.
        static const Partial pp[] = { { 1.0, 1.0, 30.0 }, { 1.003, 0.8, 30.0 }, { 2.0, 0.35, 8.0 }, { 3.0, 0.12, 4.0 }, { 4.01, 0.08, 2.0 } };
        Note held = note;
        auto out = additive(held, pp, 5, 1.5, 0.9);
        return out;
    }
    case Voice::Strings: {
        SawParams p;
        p.oscillators = 3;
        p.detuneCents = 12;
        p.attack = 0.25;
        p.decay = 0.3;
        p.sustain = 0.9;
        p.release = 0.45;
        p.cutoffBase = 900;
        p.cutoffKeyTrack = 2.5;
        p.vibratoHz = 5.3;
        p.vibratoDepth = 0.004;
        p.vibratoDelay = 0.2;
        p.highpass = 120;
        return sawVoice(note, p);
    }
    case Voice::Brass: {
        // Brightness follows velocity through the large cutoffEnvelope, so hard notes blare and
        // soft ones stay mellow.
        SawParams p;
        p.oscillators = 2;
        p.detuneCents = 6;
        p.pulseMix = 0.3;
        p.attack = 0.03;
        p.decay = 0.25;
        p.sustain = 0.75;
        p.release = 0.12;
        p.cutoffBase = 400;
        p.cutoffKeyTrack = 2.5;
        p.cutoffEnvelope = 6.0;
        p.envelopeDecay = 0.35;
        p.resonance = 0.8;
        p.vibratoHz = 5.0;
        p.vibratoDepth = 0.004;
        p.vibratoDelay = 0.3;
        p.scoop = 0.03;
        return sawVoice(note, p);
    }
    case Voice::Horn: {
        SawParams p;
        p.oscillators = 2;
        p.detuneCents = 5;
        p.attack = 0.09;
        p.decay = 0.3;
        p.sustain = 0.85;
        p.release = 0.25;
        // Much darker than Brass: at 440 Hz the resting cutoff is 640 Hz against 1500 Hz.
        p.cutoffBase = 200;
        p.cutoffKeyTrack = 1.0;
        p.cutoffEnvelope = 2.5;
        p.envelopeDecay = 0.4;
        p.resonance = 0.6;
        p.vibratoHz = 4.6;
        p.vibratoDepth = 0.003;
        p.vibratoDelay = 0.4;
        p.scoop = 0.015;
        return sawVoice(note, p);
    }
    case Voice::Flute:
        return flute(note);
    case Voice::Accordion: {
        SawParams p;
        p.oscillators = 3;
        // At 440 Hz the outer reeds lie about 3.6 Hz either side of the middle one, which is the
        // beating heard.
        p.detuneCents = 14; // the musette's wet tuning
        p.pulseMix = 1.0;
        p.pulseWidth = 0.4;
        p.attack = 0.03;
        p.decay = 0.1;
        p.sustain = 0.9;
        p.release = 0.08;
        p.cutoffBase = 1200;
        p.cutoffKeyTrack = 2.5;
        p.resonance = 0.9;
        p.highpass = 200;
        return sawVoice(note, p);
    }
    case Voice::Clav: {
        SawParams p;
        // A single oscillator, so no beating blurs the attack.
        p.oscillators = 1;
        p.pulseMix = 1.0;
        p.pulseWidth = 0.25;
        p.attack = 0.002;
        p.decay = 0.25;
        p.sustain = 0.25;
        p.release = 0.03;
        p.cutoffBase = 600;
        p.cutoffKeyTrack = 3;
        // Ten times the note frequency, gone with an 80 ms time constant: this is the pluck, as
        // the level envelope falls more slowly.
        p.cutoffEnvelope = 10;
        p.envelopeDecay = 0.08;
        p.resonance = 1.6;
        p.highpass = 250;
        return sawVoice(note, p);
    }
    case Voice::Organ:
        return organ(note);
    case Voice::SquareLead:
        return squareLead(note, 0.5, 0.65, 0.005);
    case Voice::PulseArp:
        // Same generator as SquareLead, but thinner, quicker to fade and without vibrato.
        return squareLead(note, 0.25, 0.35, 0.0);
    case Voice::TriangleBass:
        return triangleBass(note);
    case Voice::SynthLead: {
        SawParams p;
        p.oscillators = 2;
        p.detuneCents = 9;
        p.attack = 0.01;
        p.decay = 0.3;
        p.sustain = 0.7;
        p.release = 0.15;
        p.cutoffBase = 800;
        p.cutoffKeyTrack = 3;
        p.cutoffEnvelope = 4;
        p.envelopeDecay = 0.3;
        p.vibratoHz = 5.5;
        p.vibratoDepth = 0.005;
        p.vibratoDelay = 0.25;
        return sawVoice(note, p);
    }
    case Voice::SynthBass:
        return synthBass(note);
    case Voice::UprightBass:
        // Darker, shorter and with more body thump than ElectricBass below.
        return pluckedBass(note, 0.15, 1.6, 0.6);
    case Voice::ElectricBass:
        return pluckedBass(note, 0.3, 2.5, 0.45);
    case Voice::SubBass:
        return subBass(note);
    case Voice::Fiddle: {
        SawParams p;
        p.oscillators = 2;
        p.detuneCents = 4;
        p.attack = 0.06;
        p.decay = 0.15;
        p.sustain = 0.85;
        p.release = 0.1;
        p.cutoffBase = 1500;
        p.cutoffKeyTrack = 3;
        p.resonance = 1.0;
        p.vibratoHz = 5.8;
        p.vibratoDepth = 0.006;
        p.vibratoDelay = 0.15;
        // Faint noise around three times the note frequency, for the scrape of the bow.
        p.breath = 0.08;
        p.highpass = 300;
        return sawVoice(note, p);
    }
    case Voice::Sax: {
        SawParams p;
        p.oscillators = 1;
        // Half saw, half pulse from the same phase, so the two blend into one waveform instead of
        // beating.
        p.pulseMix = 0.5;
        p.pulseWidth = 0.42;
        p.attack = 0.04;
        p.decay = 0.2;
        p.sustain = 0.8;
        p.release = 0.1;
        p.cutoffBase = 400;
        p.cutoffKeyTrack = 2;
        p.cutoffEnvelope = 4;
        p.envelopeDecay = 0.15;
        p.resonance = 1.3;
        p.vibratoHz = 4.8;
        p.vibratoDepth = 0.006;
        p.vibratoDelay = 0.3;
        p.scoop = 0.02;
        p.breath = 0.12;
        p.highpass = 150;
        return sawVoice(note, p);
    }
    case Voice::Timpani:
        return timpani(note);
    case Voice::Contrabass: {
        SawParams p;
        p.oscillators = 2;
        p.detuneCents = 6;
        p.attack = 0.12;
        p.decay = 0.3;
        p.sustain = 0.85;
        p.release = 0.3;
        p.cutoffBase = 200;
        p.cutoffKeyTrack = 3;
        p.resonance = 0.6;
        p.vibratoHz = 5.0;
        p.vibratoDepth = 0.003;
        p.vibratoDelay = 0.3;
        return sawVoice(note, p);
    }
    }
    // Reached only by a value without a case; render() passes the empty result through.
    return {};
}

}

// Entry point for one note. The 24-sample ramp comes on top of any the voice has, so the first
// sample is always zero and the gain is back to 1 after about 0.5 ms. Limiting it to the buffer's
// size covers very short and empty results.
std::vector<float> NoteSynth::render(Voice voice, const Note& note)
{
    auto out = renderVoice(voice, note);
    // Oscillators that start mid-swing (pulses, triangles) would click without this.
    for (size_t i = 0; i < std::min<size_t>(24, out.size()); ++i)
        out[i] *= static_cast<float>(i) / 24.0f;
    return out;
}

}
