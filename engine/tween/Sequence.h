#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Tween;
class TweenState;

// Tweens, pauses and callbacks played one after another (or together, with join and insert)
// as one timeline, which can loop (-1: for ever; each pass restarts from the beginning).
// A sequence lives with its owner: the object given to create(), else the target of the
// first tween appended. Children whose object has gone are skipped.
class Sequence {
public:
    Sequence() = default;
    static Sequence create(Ref<GameObject> owner = {});

    Sequence& append(const Tween& tween);
    // Starts with the last appended (or inserted) tween.
    Sequence& join(const Tween& tween);
    Sequence& insert(float at, const Tween& tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float at, std::function<void()> callback);

    Sequence& setDelay(float seconds);
    Sequence& setLoops(int loops);
    Sequence& onComplete(std::function<void()> callback);
    Sequence& onStepComplete(std::function<void()> callback);

    void kill(bool complete = false);
    bool isActive() const;
    bool valid() const { return state_ != nullptr; }
    // One pass, in seconds.
    float duration() const;
    const std::shared_ptr<TweenState>& state() const { return state_; }

private:
    void add(double at, const Tween& tween);
    std::shared_ptr<TweenState> state_;
};

}  // namespace engine
