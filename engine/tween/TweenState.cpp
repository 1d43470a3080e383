#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/tween/Easing.h"

namespace engine {

namespace {
// Game time is a sum of float frame steps; "1 s at 30 fps" must end on frame 30, not 31.
constexpr double kEpsilon = 1e-6;
}  // namespace

bool TweenState::targetAlive() const {
    if (!life || !life->alive) return false;
    return !object || !object->destroyPending();
}

double TweenState::passDuration() const { return isSequence ? sequenceEnd : double(duration); }

double TweenState::totalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double(delay) + passDuration() * double(std::max(loops, 1));
}

void TweenState::rewind() {
    completeFired_ = false;
    stepsFired_ = 0;
    currentPass_ = 0;
    finished = false;
    for (Item& item : items) {
        item.fired = false;
        if (item.tween) item.tween->rewind();
    }
}

bool TweenState::setTime(double t) {
    if (finished) return true;
    if (t + kEpsilon < double(delay)) return false;
    if (!started_) {
        started_ = true;
        if (begin) begin();
    }
    double pass = passDuration();
    double T = std::max(0.0, t - double(delay));
    int passes = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1);
    // Passes wholly behind us, and the pass and moment to show. A moment on a boundary
    // belongs to the pass it ends, so every pass shows its end value.
    int completed;
    int loop;
    double local;
    if (pass <= 0) {
        completed = loops < 0 ? 0 : passes;
        loop = std::max(completed - 1, 0);
        local = 0;
    } else {
        double whole = std::floor((T + kEpsilon) / pass);
        completed = whole >= double(passes) ? passes : int(whole);
        double rest = T - double(completed) * pass;
        if (completed > 0 && (completed == passes || rest <= kEpsilon)) {
            loop = completed - 1;
            local = pass;
        } else {
            loop = completed;
            local = std::clamp(rest, 0.0, pass);
        }
    }
    bool ends = loops >= 0 && completed >= passes;

    if (isSequence) {
        // Finish each pass left behind, then start the next from its beginning.
        while (currentPass_ < loop) {
            setSequencePassTime(pass);
            if (!stepComplete(currentPass_ + 1)) return true;
            for (Item& item : items) {
                item.fired = false;
                if (item.tween) item.tween->rewind();
            }
            ++currentPass_;
        }
        setSequencePassTime(local);
        if (!stepComplete(completed)) return true;
    } else {
        // Passes before the one shown end first; the one shown ends after its end value is set.
        if (!stepComplete(std::min(completed, loop))) return true;
        float p = pass > 0 ? float(local / pass) : 1.f;
        bool backwards = loopType == LoopType::Yoyo && (loop % 2) == 1;
        if (apply) apply(Easing::evaluate(ease, backwards ? 1.f - p : p));
        if (!stepComplete(completed)) return true;
    }
    if (onUpdate) onUpdate();
    if (ends && !completeFired_) {
        completeFired_ = true;
        finished = !nested;
        if (onComplete && targetAlive()) onComplete();
        return true;
    }
    return ends;
}

bool TweenState::stepComplete(int passesDone) {
    while (stepsFired_ < passesDone) {
        ++stepsFired_;
        if (onStepComplete) onStepComplete();
        if (!targetAlive() || killed) return false;
    }
    return true;
}

void TweenState::setSequencePassTime(double local) {
    for (Item& item : items) {
        if (local + kEpsilon < item.at) continue;
        if (item.callback) {
            if (!item.fired) {
                item.fired = true;
                item.callback();
            }
            continue;
        }
        // A child whose object has gone is skipped; the rest of the sequence plays on. A child
        // that has ended in this pass is left alone, so later children may drive the same value.
        if (item.fired || !item.tween || item.tween->killed || !item.tween->targetAlive()) continue;
        if (item.tween->setTime(local - item.at)) item.fired = true;
    }
}

}  // namespace engine
