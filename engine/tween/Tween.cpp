/*
 * Turns each property tween into two closures on a new TweenState: begin reads the start value and
 * apply writes the value for an eased progress. The factories all end in make, which ties the
 * state to its target's life and hands it to TweenSystem. TweenState::setTime then calls begin
 * once, when the delay is over, and apply after it. A missing target gives an empty handle on
 * which the setters and kill do nothing, so a chain of calls needs no check.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/FadeTarget.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// A tween of `owner` (or of `component` on it, when given). Absent targets make no tween.
Tween make(GameObject* owner, Component* component, float duration, std::function<void()> begin,
           std::function<void(float)> apply) {
    if (!owner) {
        Log::warning("Tween: the target is missing; nothing to tween");
        return {};
    }
    auto s = std::make_shared<TweenState>();
    // With a component as target, targetAlive follows the component's life, while object still
    // names the owner so that kill and isTweening find the tween by its object.
    s->life = component ? component->life() : owner->life();
    s->object = owner;
    // Negative and NaN durations become 0; setTime treats such a pass as complete in its first
    // step instead of dividing by it.
    s->duration = duration > 0 ? duration : 0;
    s->begin = std::move(begin);
    s->apply = std::move(apply);
    TweenSystem::get().add(s);
    return Tween(s);
}

// Tweens one vector property of an object's transform between its start value and `to`.
Tween vectorTween(Ref<GameObject> target, float duration, std::function<Vec3(Transform&)> get,
                  std::function<void(Transform&, Vec3)> set, std::function<Vec3(Vec3 from)> end) {
    GameObject* o = target.get();
    if (!o) return make(nullptr, nullptr, duration, {}, {});
    // begin and apply are separate closures, and std::function may copy them, so both reach the
    // same start and end values through shared pointers. begin fills these before apply first
    // reads them.
    auto from = std::make_shared<Vec3>();
    auto to = std::make_shared<Vec3>();
    // The end is worked out from the value read at the start: moveX to 5 from (2, 3, 0) runs to
    // (5, 3, 0). Each step writes the whole vector, with the kept axes at their start values.
    return make(
        o, nullptr, duration,
        [o, from, to, get, end] {
            *from = get(o->transform());
            *to = end(*from);
        },
        [o, from, to, set](float e) { set(o->transform(), Vec3::lerp(*from, *to, e)); });
}

Vec3 withX(Vec3 v, float x) { return {x, v.y, v.z}; }
Vec3 withY(Vec3 v, float y) { return {v.x, y, v.z}; }

auto getPosition = [](Transform& t) { return t.position(); };
auto setPosition = [](Transform& t, Vec3 v) { t.setPosition(v); };
auto getLocal = [](Transform& t) { return t.localPosition(); };
auto setLocal = [](Transform& t, Vec3 v) { t.setLocalPosition(v); };
auto getScale = [](Transform& t) { return t.localScale(); };
auto setScale = [](Transform& t, Vec3 v) { t.setLocalScale(v); };

// T need not be related to Component, hence the dynamic_cast across the object's bases. The first
// match in component order wins, and disabled components are not passed over.
template <class T>
T* firstOf(GameObject* o) {
    if (!o) return nullptr;
    for (Component* c : o->components())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

}  // namespace

Tween Tween::move(Ref<GameObject> t, Vec3 to, float d) {
    return vectorTween(t, d, getPosition, setPosition, [to](Vec3) { return to; });
}
Tween Tween::moveX(Ref<GameObject> t, float x, float d) {
    return vectorTween(t, d, getPosition, setPosition, [x](Vec3 f) { return withX(f, x); });
}
Tween Tween::moveY(Ref<GameObject> t, float y, float d) {
    return vectorTween(t, d, getPosition, setPosition, [y](Vec3 f) { return withY(f, y); });
}
Tween Tween::localMove(Ref<GameObject> t, Vec3 to, float d) {
    return vectorTween(t, d, getLocal, setLocal, [to](Vec3) { return to; });
}
Tween Tween::localMoveX(Ref<GameObject> t, float x, float d) {
    return vectorTween(t, d, getLocal, setLocal, [x](Vec3 f) { return withX(f, x); });
}
Tween Tween::localMoveY(Ref<GameObject> t, float y, float d) {
    return vectorTween(t, d, getLocal, setLocal, [y](Vec3 f) { return withY(f, y); });
}
Tween Tween::scale(Ref<GameObject> t, Vec3 to, float d) {
    return vectorTween(t, d, getScale, setScale, [to](Vec3) { return to; });
}
Tween Tween::scale(Ref<GameObject> t, float to, float d) {
    return vectorTween(t, d, getScale, setScale, [to](Vec3 f) { return Vec3{to, to, f.z}; });
}
Tween Tween::scaleX(Ref<GameObject> t, float x, float d) {
    return vectorTween(t, d, getScale, setScale, [x](Vec3 f) { return withX(f, x); });
}
Tween Tween::scaleY(Ref<GameObject> t, float y, float d) {
    return vectorTween(t, d, getScale, setScale, [y](Vec3 f) { return withY(f, y); });
}
Tween Tween::localRotate(Ref<GameObject> t, Vec3 euler, float d) {
    // The angles are plain numbers to the lerp: a start read as 350 and an end of 10 pass through
    // 180 halfway, not through 360.
    return vectorTween(
        t, d, [](Transform& tr) { return tr.localEulerAngles(); }, [](Transform& tr, Vec3 v) { tr.setLocalEulerAngles(v); },
        [euler](Vec3) { return euler; });
}

Tween Tween::fade(Ref<Component> target, float alpha, float d) {
    Component* c = target.get();
    // The cast of a null component is null too, so a missing target and one of the wrong type take
    // the same way out; only the second has a name to log.
    auto* f = dynamic_cast<FadeTarget*>(c);
    if (!f) {
        if (c) Log::warning("Tween.fade: '" + c->name() + "' has nothing to fade");
        return make(nullptr, nullptr, d, {}, {});
    }
    auto from = std::make_shared<float>();
    // The closures hold f as a raw pointer. That holds up because the component's life is passed
    // along and targetAlive is checked before setTime is called. A fade from 1 to 0.2 stands at
    // 0.6 at eased progress 0.5.
    return make(
        &c->gameObject(), c, d, [f, from] { *from = f->fadeAlpha(); },
        [f, from, alpha](float e) { f->setFadeAlpha(lerp(*from, alpha, e)); });
}

Tween Tween::fade(Ref<GameObject> target, float alpha, float d) {
    auto* f = firstOf<FadeTarget>(target.get());
    if (!f && target) Log::warning("Tween.fade: '" + target->name() + "' has nothing to fade");
    // Goes through the component overload so that the tween lives with the component found, not
    // just with its object. With no match the cast gives null and the result is an empty handle.
    return fade(Ref<Component>(dynamic_cast<Component*>(f)), alpha, d);
}

Tween Tween::color(Ref<Component> target, Color to, float d) {
    Component* c = target.get();
    auto* k = dynamic_cast<ColorTarget*>(c);
    if (!k) {
        if (c) Log::warning("Tween.color: '" + c->name() + "' has no colour");
        return make(nullptr, nullptr, d, {}, {});
    }
    auto from = std::make_shared<Color>();
    return make(
        &c->gameObject(), c, d, [k, from] { *from = k->tweenColor(); },
        [k, from, to](float e) { k->setTweenColor(Color::lerp(*from, to, e)); });
}

Tween Tween::color(Ref<GameObject> target, Color to, float d) {
    auto* k = firstOf<ColorTarget>(target.get());
    if (!k && target) Log::warning("Tween.color: '" + target->name() + "' has no colour");
    return color(Ref<Component>(dynamic_cast<Component*>(k)), to, d);
}

Tween Tween::value(Ref<GameObject> owner, float from, float to, float d, std::function<void(float)> setter) {
    // There is no begin: the start is the caller's number, not one read when the delay ends.
    return make(owner.get(), nullptr, d, {}, [from, to, setter = std::move(setter)](float e) {
        if (setter) setter(lerp(from, to, e));
    });
}

Tween Tween::custom(Ref<GameObject> owner, std::function<void()> begin, std::function<void(float)> apply, float d) {
    return make(owner.get(), nullptr, d, std::move(begin), std::move(apply));
}

int Tween::kill(Ref<GameObject> target, bool complete) {
    if (!target) return 0;
    return TweenSystem::get().kill(target.get(), complete);
}

void Tween::killAll(bool complete) { TweenSystem::get().killAll(complete); }

bool Tween::isTweening(Ref<GameObject> target) { return target && TweenSystem::get().isTweening(target.get()); }

Tween& Tween::setDelay(float seconds) {
    if (state_) state_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (state_) {
        // Any negative count becomes -1, the mark for endless, and 0 becomes a single pass. Set
        // loops and delay before adding the tween to a sequence, which measures the total duration
        // at that moment.
        state_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::onStepComplete(std::function<void()> callback) {
    if (state_) state_->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (state_) state_->onUpdate = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    if (!state_ || state_->killed || state_->finished) return;
    // A nested tween's time belongs to its sequence, so it is only stopped, never jumped. An
    // endless tween has no end to jump to.
    if (complete && state_->targetAlive() && !state_->nested && std::isfinite(state_->totalDuration()))
        state_->setTime(state_->totalDuration());
    // Marked after the jump: set earlier, it would make stepComplete break off after the first
    // onStepComplete call.
    state_->killed = true;
}

bool Tween::isActive() const { return state_ && !state_->killed && !state_->finished && state_->targetAlive(); }

float Tween::duration() const { return state_ ? state_->duration : 0.f; }

}  // namespace engine
