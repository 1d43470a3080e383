#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioOutputGroup;

// Plays a clip on its object: one clip at a time (looping or not) plus any number of
// overlapping one-shots. Loudness is the volume (times a one-shot's scale) times the output
// group's volume. A disabled source plays nothing and stops what it played.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the one playing; one-shots play on.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume);  // 0 .. 1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);    // 0.01 .. 3, also the speed of play
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Plays the clip whenever the source becomes enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    const std::shared_ptr<AudioOutputGroup>& outputGroup() const { return group_; }
    void setOutputGroup(std::shared_ptr<AudioOutputGroup> group) { group_ = std::move(group); }

    // The clip from its start (or from the time set while stopped); restarts a playing clip.
    void play();
    // Stops the clip and every one-shot.
    void stop();
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    // True while the clip or any one-shot plays.
    bool isPlaying() const;
    int playingOneShots() const;
    // Names of the clips last started as one-shots, oldest first (at most 64): what a player
    // heard, for tests and developer panels.
    const std::vector<std::string>& recentOneShots() const { return recentOneShots_; }
    // Seconds into the clip; setting it while playing jumps there.
    double time() const;
    void setTime(double seconds);

    // Layout: "clip" (a resources path), "volume", "pitch", "loop", "playOnAwake", "output".
    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void prune() const;
    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioOutputGroup> group_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    double startAt_ = 0;
    mutable uint32_t voice_ = 0;
    mutable std::vector<uint32_t> oneShots_;
    std::vector<std::string> recentOneShots_;
};

}  // namespace engine
