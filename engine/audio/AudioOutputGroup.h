#pragma once
#include <memory>
#include <string>

namespace engine {

// A named output that sources are routed to, with its own volume (music, effects ...). A
// source's loudness is its own volume times its group's. Groups are shared assets, held by
// std::shared_ptr; AudioSystem::outputGroup(name) hands out one group per name.
class AudioOutputGroup {
public:
    explicit AudioOutputGroup(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    float volume() const { return volume_; }
    // Clamped to 0 .. 1.
    void setVolume(float volume);

private:
    std::string name_;
    float volume_ = 1.f;
};

}  // namespace engine
