#pragma once
#include <memory>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class GameObject;
class TweenState;

// Runs every tween once a frame, after the updates and routines, on game time. A tween
// starts moving in the frame after the one that made it (as a routine's wait does), so a
// 1 s tween at 30 fps ends on the 30th frame. Tweens whose object is destroyed are dropped
// without their callbacks.
class TweenSystem : public System {
public:
    static TweenSystem& get();
    ~TweenSystem() override;

    void add(std::shared_ptr<TweenState> tween);
    // Stops the tweens (and sequences) whose target is `object`; with `complete` they jump to
    // their end first and call back. Returns how many were stopped.
    int kill(const GameObject* object, bool complete);
    void killAll(bool complete);
    bool isTweening(const GameObject* object) const;
    size_t activeCount() const;

    void afterUpdate() override;
    void sceneUnloaded() override;

private:
    TweenSystem();
    void finish(TweenState& tween, bool complete);
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
