#pragma once

#include <cstddef>
#include <vector>

namespace Sfxgen {

// Echoes that alternate between the channels, each repeat a little darker.
class PingPongDelay {
public:
    PingPongDelay(double seconds, double feedback, double toneHz);
    void process(const float* send, float* left, float* right, size_t frames, float wet);

private:
    std::vector<float> left_;
    std::vector<float> right_;
    float feedback_;
    double toneHz_;
};

}
