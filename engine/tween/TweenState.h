#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class GameObject;

// The running state behind a Tween or Sequence handle (the engine's side; game code holds the
// handles). Time is set, not stepped, so a sequence can place its children at any moment.
class TweenState {
public:
    // A child of a sequence: a tween starting at `at`, or a callback called at `at`.
    struct Item {
        double at = 0;
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
        bool fired = false;  // the callback ran, or the tween ended, in this pass
    };

    // The target: the tween lives while it does (and while its object is not being destroyed).
    std::shared_ptr<ObjectLife> life;
    const GameObject* object = nullptr;

    // A property tween reads its start values in `begin` and applies eased progress in `apply`.
    std::function<void()> begin;
    std::function<void(float)> apply;
    // A sequence drives its items instead.
    bool isSequence = false;
    std::vector<Item> items;
    double sequenceEnd = 0;  // where the next append goes
    double lastAppendAt = 0;

    float delay = 0, duration = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    std::function<void()> onComplete, onStepComplete, onUpdate;

    double elapsed = 0;
    uint64_t createdFrame = 0;
    bool nested = false;  // driven by a sequence, not by the tween system
    bool killed = false;
    bool finished = false;

    bool targetAlive() const;
    // One pass (one loop) of a sequence or tween without its delay.
    double passDuration() const;
    // Delay plus every loop; endless tweens never end.
    double totalDuration() const;
    // Places the tween at time `t` since its start (its delay included), running the
    // callbacks of everything passed on the way. Returns true once it has ended.
    bool setTime(double t);
    // Back to the start of a pass when an enclosing sequence loops; start values are kept.
    void rewind();

private:
    void setSequencePassTime(double local);
    // Calls onStepComplete up to `passesDone` passes; false when that stopped the tween.
    bool stepComplete(int passesDone);
    bool started_ = false;
    bool completeFired_ = false;
    int stepsFired_ = 0;
    int currentPass_ = 0;  // the pass a sequence's children are set up for
};

}  // namespace engine
