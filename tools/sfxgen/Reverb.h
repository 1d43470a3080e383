#pragma once

#include <cstddef>
#include <vector>

namespace Sfxgen {

// A Schroeder-Moorer room (parallel damped combs into series all-passes) per channel,
// with slightly different tunings left and right for width.
class Reverb {
public:
    // room 0..1 sets the decay, damping 0..1 darkens the tail.
    Reverb(double room, double damping);
    // Adds the wet output for a mono send to the two channels.
    void process(const float* send, float* left, float* right, size_t frames, float wet);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t index = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> buffer;
        size_t index = 0;
    };
    struct Channel {
        std::vector<Comb> combs;
        std::vector<Allpass> allpasses;
    };

    float processChannel(Channel& channel, float input);

    Channel left_;
    Channel right_;
    float feedback_;
    float damp1_;
    float damp2_;
};

}
