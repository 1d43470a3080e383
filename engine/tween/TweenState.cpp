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
    loopsDone_ = 0;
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
    int lastLoop = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1) - 1;
    bool ends = loops >= 0 && (pass <= 0 || T + kEpsilon >= pass * double(lastLoop + 1));
    int loop;
    double local;
    if (ends) {
        loop = lastLoop;
        local = pass;
    } else {
        loop = pass > 0 ? int(std::floor((T + kEpsilon) / pass)) : 0;
        local = std::clamp(T - pass * double(loop), 0.0, pass);
    }

    if (isSequence) {
        // Finish every pass passed over, then place the current one.
        while (loopsDone_ < loop) {
            setSequencePassTime(pass);
            ++loopsDone_;
            if (onStepComplete) onStepComplete();
            if (!targetAlive()) return true;
            for (Item& item : items) {
                item.fired = false;
                if (item.tween) item.tween->rewind();
            }
        }
        setSequencePassTime(local);
    } else {
        float p = pass > 0 ? float(local / pass) : 1.f;
        bool backwards = loopType == LoopType::Yoyo && (loop % 2) == 1;
        // A pass boundary skipped within one step still ends the loop it left at its end value.
        while (loopsDone_ < loop) {
            ++loopsDone_;
            if (onStepComplete) onStepComplete();
            if (!targetAlive()) return true;
        }
        if (apply) apply(Easing::evaluate(ease, backwards ? 1.f - p : p));
    }
    if (onUpdate) onUpdate();
    if (ends && !completeFired_) {
        completeFired_ = true;
        finished = !nested;
        if (onStepComplete) onStepComplete();
        if (onComplete && targetAlive()) onComplete();
        return true;
    }
    return ends;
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
