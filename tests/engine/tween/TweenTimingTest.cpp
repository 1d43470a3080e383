/*
 * Pins tweens to exact frames: which frame moves the object first, which one completes, and what
 * value it has in between. Each timing test fixes the frame rate, so a duration times the rate
 * gives the number of steps to the end. Halfway values are compared with a small tolerance, while
 * many end values must match exactly, because a finished tween has to land on its target. The last
 * test checks the easing curves by themselves, with no scene.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
// Starts a tween from its own update, as game code does.
class Starter : public Component {
public:
    // Must be set before the first step, since calling an empty std::function throws.
    std::function<void()> action;
    bool done = false;

protected:
    void update() override {
        // Updates come every frame; without this flag each one would start another tween.
        if (done) return;
        done = true;
        action();
    }
};
}  // namespace

TEST(TweenTiming, AOneSecondTweenEndsOnFrame30At30Fps) {
    Harness h;
    Time::setTargetFrameRate(30);
    auto o = GameObject::create("TILE_OBJECT");
    // -1 stands for not completed yet, which no frame difference can give here.
    int completedOn = -1;
    uint64_t start = Time::frameCount();
    Tween::move(o, {3, 0, 0}, 1.f).setEase(Ease::Linear).onComplete([&] { completedOn = int(Time::frameCount() - start); });
    h.step(15);
    EXPECT_NEAR(o->transform().position().x, 1.5f, 1e-4f);
    // 29 of 30 frames have run, so the object must still be short of its target and the callback
    // silent.
    h.step(14);
    EXPECT_EQ(completedOn, -1);
    EXPECT_LT(o->transform().position().x, 3.f);
    h.step();
    EXPECT_EQ(completedOn, 30);
    // An exact comparison: the last frame sets the target itself, not a sum of thirty rounded
    // steps.
    EXPECT_EQ(o->transform().position(), (Vec3{3, 0, 0}));
    EXPECT_FALSE(Tween::isTweening(o));
}

TEST(TweenTiming, ATweenStartedInAnUpdateMovesFromTheNextFrameAndTakesItsDuration) {
    Harness h;
    Time::setTargetFrameRate(30);
    auto o = GameObject::create("ICON");
    auto starter = o->addComponent<Starter>();
    uint64_t startedOn = 0, completedOn = 0;
    starter->action = [&] {
        startedOn = Time::frameCount();
        Tween::localMoveY(o, 2, 0.5f).setEase(Ease::Linear).onComplete([&] { completedOn = Time::frameCount(); });
    };
    h.step();
    EXPECT_EQ(o->transform().localPosition().y, 0.f);  // the frame that made it
    // 0.5 s at 30 frames a second are 15 frames, counted from the frame after the one that started
    // the tween.
    h.step(15);
    EXPECT_EQ(completedOn - startedOn, 15u);
    EXPECT_EQ(o->transform().localPosition(), (Vec3{0, 2, 0}));
}

TEST(TweenTiming, ADelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    Harness h;
    Time::setTargetFrameRate(10);
    auto o = GameObject::create("STAR");
    // The delay takes five frames and the tween ten more, so it ends with frame 15.
    Tween::scale(o, 1.f, 1.f).setDelay(0.5f).setEase(Ease::Linear);
    o->transform().setLocalScale({0, 0, 1});  // set after the tween was made, before it starts
    h.step(5);
    EXPECT_NEAR(o->transform().localScale().x, 0.f, 1e-6f);
    h.step(5);
    // Halfway from the 0 set above to 1. A start value read when the tween was made would have
    // missed that zero.
    EXPECT_NEAR(o->transform().localScale().x, 0.5f, 1e-4f);
    // The uniform scale starts each axis from its own value, and z already stood at its goal.
    EXPECT_EQ(o->transform().localScale().z, 1.f);
    h.step(5);
    EXPECT_EQ(o->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST(TweenTiming, YoyoLoopsGoThereAndBackAndCountEachPass) {
    Harness h;
    Time::setTargetFrameRate(10);
    auto o = GameObject::create("BUTTON");
    int passes = 0, completes = 0;
    Tween::scale(o, 1.1f, 0.2f)
        .setEase(Ease::Linear)
        .setLoops(2, LoopType::Yoyo)
        .onStepComplete([&] { ++passes; })
        .onComplete([&] { ++completes; });
    // One loop is one way only: two frames up, then two frames back. Two yoyo loops are therefore
    // one round trip, with two step callbacks and a single completion.
    h.step(2);
    EXPECT_NEAR(o->transform().localScale().x, 1.1f, 1e-4f);
    EXPECT_EQ(passes, 1);
    h.step(1);
    EXPECT_NEAR(o->transform().localScale().x, 1.05f, 1e-4f);
    h.step(1);
    EXPECT_NEAR(o->transform().localScale().x, 1.f, 1e-4f);
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(completes, 1);
}

TEST(TweenTiming, FadeAndColourDriveASpriteRenderer) {
    Harness h;
    Time::setTargetFrameRate(10);
    auto o = GameObject::create("STROKE_OBJECT");
    auto r = o->addComponent<SpriteRenderer>();
    r->color = {1, 0, 0, 0};
    Tween::fade(r, 1.f, 0.2f).setEase(Ease::Linear);
    h.step(1);
    // A fade changes only the alpha and leaves the red as it was.
    EXPECT_EQ(r->color, (Color{1, 0, 0, 0.5f}));
    h.step(1);
    EXPECT_EQ(r->color, (Color{1, 0, 0, 1}));
    // Given an object instead of a renderer, the tween finds the colour target itself; it drives
    // the alpha along with the colour.
    Tween::color(o, Color{0, 0, 1, 0.5f}, 0.1f);  // the object's first colour target
    h.step(1);
    EXPECT_EQ(r->color, (Color{0, 0, 1, 0.5f}));
}

TEST(TweenTiming, OneAxisTweensLeaveTheOtherAxesAlone) {
    Harness h;
    Time::setTargetFrameRate(10);
    auto parent = GameObject::create("ROW");
    parent->transform().setLocalPosition({10, 0, 0});
    auto o = GameObject::create("Jacket", parent);
    o->transform().setLocalPosition({1, 2, 3});
    o->transform().setLocalScale({1, 1, 1});
    // Two tweens on the same object run side by side, each writing only its own axis.
    Tween::localMoveX(o, 375, 0.1f);
    Tween::scaleX(o, 0, 0.1f);
    h.step();
    EXPECT_EQ(o->transform().localPosition(), (Vec3{375, 2, 3}));
    EXPECT_EQ(o->transform().localScale(), (Vec3{0, 1, 1}));
    Tween::moveY(o, -4, 0.1f);  // world y; local x stays
    h.step();
    // World x is the local 375 plus the parent's 10. The parent has no offset in y, so world and
    // local y agree.
    EXPECT_EQ(o->transform().position(), (Vec3{385, -4, 3}));
}

TEST(Easing, EveryEaseRunsFromZeroToOneAndTheNamedOnesHaveTheirShape) {
    // Walks the enum by number, so the values between these two must be consecutive, and an ease
    // added after the last one is not covered.
    for (int e = int(Ease::Default); e <= int(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(Easing::evaluate(Ease(e), 0.f), 0.f) << e;
        EXPECT_FLOAT_EQ(Easing::evaluate(Ease(e), 1.f), 1.f) << e;
    }
    struct Case {
        Ease ease;
        float t, value;
    };
    // At one half, InCubic is 0.5^3 = 0.125, OutQuad is 1 - 0.5^2 = 0.75 and OutExpo is 1 - 2^-5.
    // The default ease gives the OutQuad value.
    for (Case c : std::vector<Case>{{Ease::Linear, 0.3f, 0.3f},
                                    {Ease::InCubic, 0.5f, 0.125f},
                                    {Ease::OutExpo, 0.5f, 1 - 1.f / 32},
                                    {Ease::OutQuad, 0.5f, 0.75f},
                                    {Ease::Default, 0.5f, 0.75f}})
        EXPECT_NEAR(Easing::evaluate(c.ease, c.t), c.value, 1e-5f);
    // OutBack overshoots before it settles; OutExpo lands slowly.
    EXPECT_GT(Easing::evaluate(Ease::OutBack, 0.7f), 1.f);
    // The exponential curve is at 1 - 2^-1 = 0.5 after a tenth of the time.
    EXPECT_GT(Easing::evaluate(Ease::OutExpo, 0.1f), 0.4f);
}
