#pragma once

namespace Sfxgen {

// One-pole smoothing filter: the cheap tone control used inside voices and on buses.
class OnePole {
public:
    OnePole() = default;
    explicit OnePole(double cutoffHz) { set(cutoffHz); }
    void set(double cutoffHz);

    float lowpass(float x)
    {
        y_ += a_ * (x - y_);
        return y_;
    }
    float highpass(float x) { return x - lowpass(x); }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

}
