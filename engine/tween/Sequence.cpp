/*
 * Builds timelines: each call places a tween, pause or callback at a time in a shared TweenState,
 * and playing them is left to TweenState::setTime. Two marks steer the placing: sequenceEnd, where
 * the next append goes, and lastAppendAt, where join puts its tween. Copies of a handle share one
 * state, and on an empty handle the building calls do nothing.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence Sequence::create(Ref<GameObject> owner) {
    Sequence s;
    s.state_ = std::make_shared<TweenState>();
    s.state_->isSequence = true;
    // Without an owner, life stays null, which counts as not alive: a tween must be added before
    // the system's next pass, or that pass drops the sequence.
    if (GameObject* o = owner.get()) {
        s.state_->life = o->life();
        s.state_->object = o;
    }
    TweenSystem::get().add(s.state_);
    return s;
}

void Sequence::add(double at, const Tween& tween) {
    if (!state_) return;
    auto child = tween.state();
    if (!child || child->killed) return;
    if (child->loops < 0) {
        // An endless child would hold the sequence at it for ever.
        Log::warning("Sequence: an endless tween plays once inside a sequence");
        child->loops = 1;
    }
    // The tween system skips nested tweens and then lets go of them; the item added below keeps
    // the child's state.
    child->nested = true;
    if (!state_->life) {
        state_->life = child->life;
        state_->object = child->object;
    }
    state_->items.push_back({at, child, {}, false});
    state_->lastAppendAt = at;
    // The child's delay and loops count as they stand now: added at 1 with a 0.5 s delay and two 1
    // s passes, it ends at 3.5. The maximum keeps a short joined tween from pulling the end back.
    state_->sequenceEnd = std::max(state_->sequenceEnd, at + child->totalDuration());
}

Sequence& Sequence::append(const Tween& tween) {
    if (state_) add(state_->sequenceEnd, tween);
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    if (state_) add(state_->lastAppendAt, tween);
    return *this;
}

Sequence& Sequence::insert(float at, const Tween& tween) {
    add(std::max(0.f, at), tween);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (state_ && seconds > 0) state_->sequenceEnd += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    // lastAppendAt is left alone, so a join after a callback still starts with the last tween.
    if (state_) state_->items.push_back({state_->sequenceEnd, nullptr, std::move(callback), false});
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> callback) {
    if (state_) {
        double t = std::max(0.f, at);
        state_->items.push_back({t, nullptr, std::move(callback), false});
        state_->sequenceEnd = std::max(state_->sequenceEnd, t);
    }
    return *this;
}

Sequence& Sequence::setDelay(float seconds) {
    if (state_) state_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Sequence& Sequence::setLoops(int loops) {
    if (state_) state_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    return *this;
}

Sequence& Sequence::onComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

Sequence& Sequence::onStepComplete(std::function<void()> callback) {
    if (state_) state_->onStepComplete = std::move(callback);
    return *this;
}

void Sequence::kill(bool complete) {
    if (!state_ || state_->killed || state_->finished) return;
    if (complete && state_->targetAlive() && std::isfinite(state_->totalDuration())) state_->setTime(state_->totalDuration());
    state_->killed = true;
}

bool Sequence::isActive() const { return state_ && !state_->killed && !state_->finished && state_->targetAlive(); }

float Sequence::duration() const { return state_ ? float(state_->sequenceEnd) : 0.f; }

}  // namespace engine
