#pragma once

#include <cmath>
#include <cstddef>

namespace Sfxgen {

// Small per-sample helpers shared by the voices; inline because they run for every sample.
class Dsp {
public:
    static constexpr int kSampleRate = 44100;
    // The rate as a double, for dividing sample indices into seconds.
    static constexpr double kRate = kSampleRate;
    static constexpr double kPi = 3.14159265358979323846;
    static constexpr double kTwoPi = 2.0 * kPi;

    static double midiToHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }
    static double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
    static size_t frames(double seconds) { return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kSampleRate + 0.5); }

    // Sine of a phase given in cycles, from a table: std::sin dominates the cost otherwise.
    static float sine(double phase)
    {
        const float* table = table_;
        double p = phase - std::floor(phase);
        double x = p * kTableSize;
        int i = static_cast<int>(x);
        float f = static_cast<float>(x - i);
        return table[i] + (table[i + 1] - table[i]) * f;
    }

    // Band-limiting correction for a step at phase 0 of a naive oscillator (polyBLEP).
    static double polyBlep(double t, double dt)
    {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    // Phases in [0, 1).
    static double saw(double p, double dt) { return 2.0 * p - 1.0 - polyBlep(p, dt); }
    static double pulse(double p, double dt, double width)
    {
        double q = p + (1.0 - width);
        if (q >= 1.0)
            q -= 1.0;
        return (p < width ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(q, dt);
    }

    // Gentle saturation that keeps small signals linear.
    static float softClip(float x) { return x / (1.0f + 0.35f * std::fabs(x)); }

private:
    static constexpr int kTableSize = 4096;
    static const float* const table_;
};

// A sine oscillator by rotation: two multiplies per sample, for the additive voices that run
// many partials per note.
class SineOscillator {
public:
    SineOscillator(double freq, double phaseCycles)
    {
        double w = Dsp::kTwoPi * freq / Dsp::kSampleRate;
        c_ = std::cos(w);
        s_ = std::sin(w);
        re_ = std::cos(Dsp::kTwoPi * phaseCycles);
        im_ = std::sin(Dsp::kTwoPi * phaseCycles);
    }
    double next()
    {
        double out = im_;
        double re = re_ * c_ - im_ * s_;
        im_ = re_ * s_ + im_ * c_;
        re_ = re;
        return out;
    }

private:
    double c_, s_, re_, im_;
};

}
