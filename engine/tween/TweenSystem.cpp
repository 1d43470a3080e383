/*
 * Keeps the list of running tweens and advances them once a frame in afterUpdate(), which sets
 * each one to its elapsed time and lets TweenState::setTime() do the work. kill() and killAll()
 * mark entries as killed instead of erasing them, so they can be called from a tween's callback
 * while the list is being run through. Marked entries are dropped at the end of the next
 * afterUpdate(). Nested tweens are passed over, since their sequence drives them.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenState.h"

namespace engine {

TweenSystem& TweenSystem::get() {
    static TweenSystem system;
    return system;
}

TweenSystem::TweenSystem() { World::get().addSystem(this); }

TweenSystem::~TweenSystem() { World::get().removeSystem(this); }

void TweenSystem::add(std::shared_ptr<TweenState> tween) {
    tween->createdFrame = Time::frameCount();
    tweens_.push_back(std::move(tween));
}

void TweenSystem::finish(TweenState& t, bool complete) {
    if (t.killed || t.finished) return;
    // With a delay of 0.5 s and three passes of 1 s this jumps to 3.5 s. An endless tween has an
    // infinite total, so it just stops where it is.
    if (complete && t.targetAlive() && std::isfinite(t.totalDuration())) t.setTime(t.totalDuration());
    // Set after the jump: stepComplete() gives up once it sees this flag, and onComplete would not
    // be called.
    t.killed = true;
}

int TweenSystem::kill(const GameObject* object, bool complete) {
    int n = 0;
    // Completion callbacks may start new tweens; those are not stopped by this call.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        auto t = tweens_[i];
        if (t->killed || t->finished || t->nested || !t->targetAlive() || t->object != object) continue;
        finish(*t, complete);
        ++n;
    }
    return n;
}

void TweenSystem::killAll(bool complete) {
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        auto t = tweens_[i];
        if (!t->nested) finish(*t, complete);
    }
}

bool TweenSystem::isTweening(const GameObject* object) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->killed && !t->finished && !t->nested && t->targetAlive() && t->object == object;
    });
}

size_t TweenSystem::activeCount() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->killed && !t->finished && !t->nested && t->targetAlive();
    }));
}

void TweenSystem::afterUpdate() {
    const uint64_t frame = Time::frameCount();
    const double dt = Time::deltaTime();
    // Tweens made by callbacks during this pass wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        auto t = tweens_[i];  // a callback may grow the list
        if (t->killed || t->finished || t->nested) continue;
        if (!t->targetAlive()) {
            t->killed = true;
            continue;
        }
        // A tween made in frame 10 gets its first time step in frame 11.
        if (t->createdFrame == frame) continue;
        t->elapsed += dt;
        t->setTime(t->elapsed);
    }
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->finished || t->nested || !t->targetAlive(); });
    // A running tween (even one still in its delay) moves something next frame.
    if (!tweens_.empty()) Time::wakeWithin(0);
}

void TweenSystem::sceneUnloaded() {
    std::erase_if(tweens_, [](const auto& t) { return !t->targetAlive(); });
}

}  // namespace engine
