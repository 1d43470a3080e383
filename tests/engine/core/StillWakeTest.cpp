// What a still window's loop waits for: the soonest routine, a running tween, a timer that
// asked to be woken. Between them it sleeps rather than stepping every frame.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "TestComponents.h"

using namespace engine;

namespace {
Routine waitFor(double seconds) { co_await waitSeconds(seconds); }
Routine oneFrame() { co_await nextFrame(); }
}  // namespace

TEST(StillWake, TheSoonestRoutineWaitIsWhenTheLoopMustStepAgain) {
    Harness h;
    // The expected waits below count on each step lasting 1/30 s.
    Time::setTargetFrameRate(30);
    EXPECT_GT(World::get().nextRoutineWake(), 1e6) << "nothing waits";
    auto o = GameObject::create("O");
    auto c = o->addComponent<PlainComponent>();
    c->startRoutine(waitFor(2.0));
    c->startRoutine(waitFor(0.5));
    // Of the 2.0 s and 0.5 s waits the smaller is reported, though it was started second.
    EXPECT_NEAR(World::get().nextRoutineWake(), 0.5, 1e-6);
    // Three frames at 30 per second take 0.1 s off the 0.5 s wait, leaving 0.4.
    h.step(3);
    EXPECT_NEAR(World::get().nextRoutineWake(), 0.4, 1e-6) << "counted from now";
    c->startRoutine(oneFrame());
    EXPECT_EQ(World::get().nextRoutineWake(), 0) << "a routine waiting for a frame wants the next one";
    // The one-frame routine has ended by now, so the answer falls back to the timed wait: five
    // frames since it began, 0.5 - 5/30, about 0.33 s.
    h.step(2);
    EXPECT_NEAR(World::get().nextRoutineWake(), 0.5 - 5.0 / 30, 1e-6);
    // Destruction takes effect at the end of a frame, so the step must come before the check.
    GameObject::destroy(o);
    h.step();
    EXPECT_GT(World::get().nextRoutineWake(), 1e6) << "a destroyed owner's routines wait for nothing";
}

TEST(StillWake, ATweenEvenInItsDelayAsksForTheNextFrameAndAFinishedOneNoLonger) {
    Harness h;
    Time::setTargetFrameRate(30);
    auto o = GameObject::create("O");
    h.step();
    EXPECT_GT(Time::wakeRequested(), 1e6);
    // Delay and move together last 0.7 s: the first step ends well inside the delay, and the full
    // second below outlasts both.
    Tween::localMoveX(o, 5.f, 0.2f).setDelay(0.5f);
    h.step();
    EXPECT_EQ(Time::wakeRequested(), 0);
    h.stepSeconds(1);
    h.step();
    EXPECT_GT(Time::wakeRequested(), 1e6);
}

TEST(StillWake, TheSoonestRequestOfAFrameHoldsUntilTheNextFrameBegins) {
    Harness h;
    // The smallest request sits in the middle, so keeping merely the first or the last one would
    // fail.
    Time::wakeWithin(0.8);
    Time::wakeWithin(0.3);
    Time::wakeWithin(0.6);
    EXPECT_DOUBLE_EQ(Time::wakeRequested(), 0.3);
    // A negative wait counts as 0, the next frame, rather than being stored as it is.
    Time::wakeWithin(-1);
    EXPECT_DOUBLE_EQ(Time::wakeRequested(), 0);
    h.step();
    EXPECT_GT(Time::wakeRequested(), 1e6);
}
