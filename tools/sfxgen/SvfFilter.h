#pragma once

namespace Sfxgen {

// State-variable filter (trapezoidal form): stable while the cutoff moves, which the
// brass, synth and drum envelopes rely on.
class SvfFilter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    SvfFilter() { set(1000.0, 0.707); }
    void set(double cutoffHz, double q);
    void reset() { ic1_ = ic2_ = 0.0; }

    Output process(float x)
    {
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return { static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2) };
    }
    float lowpass(float x) { return process(x).low; }
    float bandpass(float x) { return process(x).band; }
    float highpass(float x) { return process(x).high; }

private:
    double k_ = 1.4, a1_ = 0, a2_ = 0, a3_ = 0;
    double ic1_ = 0, ic2_ = 0;
};

}
