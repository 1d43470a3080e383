#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Component;
class GameObject;
class TweenState;

// A tween of a scene object's property toward an end value. Made by the factories below and
// set up by chaining: Tween::move(tile, {1, 2, 0}, 0.5f).setEase(Ease::Linear).onComplete(f).
// Start values are read when the tween starts (after its delay). A tween lives with its
// target: once the object is destroyed the tween stops, and its callbacks are not called.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    static Tween move(Ref<GameObject> target, Vec3 to, float duration);
    static Tween moveX(Ref<GameObject> target, float x, float duration);
    static Tween moveY(Ref<GameObject> target, float y, float duration);
    static Tween localMove(Ref<GameObject> target, Vec3 to, float duration);
    static Tween localMoveX(Ref<GameObject> target, float x, float duration);
    static Tween localMoveY(Ref<GameObject> target, float y, float duration);
    static Tween scale(Ref<GameObject> target, Vec3 to, float duration);
    // Scales x and y to `to` (z is kept).
    static Tween scale(Ref<GameObject> target, float to, float duration);
    static Tween scaleX(Ref<GameObject> target, float x, float duration);
    static Tween scaleY(Ref<GameObject> target, float y, float duration);
    // Local Euler angles in degrees, interpolated as numbers (so 0 to 360 makes a full turn).
    static Tween localRotate(Ref<GameObject> target, Vec3 euler, float duration);
    // Alpha of a fade target (a sprite renderer; UI images, texts and canvas groups).
    static Tween fade(Ref<Component> target, float alpha, float duration);
    // Alpha of the first fade target on the object.
    static Tween fade(Ref<GameObject> target, float alpha, float duration);
    static Tween color(Ref<Component> target, Color to, float duration);
    static Tween color(Ref<GameObject> target, Color to, float duration);
    // A number from `from` to `to`, handed to `setter` every step; lives with `owner`.
    static Tween value(Ref<GameObject> owner, float from, float to, float duration, std::function<void(float)> setter);
    // Any property: `begin` reads the start values, `apply` receives the eased progress 0..1.
    // For toolkit modules (rect positions, sizes) that own their properties.
    static Tween custom(Ref<GameObject> owner, std::function<void()> begin, std::function<void(float)> apply, float duration);

    // Stops the tweens and sequences of `target` and of its components (its children keep
    // theirs); `complete` jumps them to their end first and calls back. Returns how many.
    static int kill(Ref<GameObject> target, bool complete = false);
    static void killAll(bool complete = false);
    static bool isTweening(Ref<GameObject> target);

    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    // `loops` passes (-1: endless); the delay comes once, before the first.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& onComplete(std::function<void()> callback);
    Tween& onStepComplete(std::function<void()> callback);
    Tween& onUpdate(std::function<void()> callback);

    void kill(bool complete = false);
    // Running (or waiting for its delay), and its target still there.
    bool isActive() const;
    bool valid() const { return state_ != nullptr; }
    float duration() const;
    const std::shared_ptr<TweenState>& state() const { return state_; }

private:
    std::shared_ptr<TweenState> state_;
};

}  // namespace engine
