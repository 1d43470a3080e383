/*
 * Runs coroutines on components and checks in which frame they resume and what ends them. The
 * helper routines write frame numbers or log lines into vectors owned by the test, which then
 * steps the harness and compares. A routine runs inside `startRoutine` up to its first wait; later
 * parts run during steps.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "TestComponents.h"

using namespace engine;

namespace {

// Marks only after the wait, so an empty vector means that the routine has not resumed.
Routine waitThenMark(double seconds, std::vector<uint64_t>* frames) {
    co_await waitSeconds(seconds);
    frames->push_back(Time::frameCount());
}

// Writes before it waits, so the first entry comes inside `startRoutine` and `count` entries need
// only count - 1 further frames.
Routine everyFrame(int count, std::vector<uint64_t>* frames) {
    for (int i = 0; i < count; ++i) {
        frames->push_back(Time::frameCount());
        co_await nextFrame();
    }
}

Routine inner(std::vector<std::string>* log) {
    log->push_back("inner begins");
    co_await nextFrame();
    log->push_back("inner ends");
}

Routine outer(std::vector<std::string>* log) {
    log->push_back("outer begins");
    co_await inner(log);
    log->push_back("outer ends");
}

}  // namespace

TEST(Routine, OneSecondAtThirtyFramesPerSecondEndsOnFrameThirty) {
    Harness h;
    // Each step now lasts 1/30 s, so one second is 30 steps and 29 must leave the routine waiting.
    Time::setTargetFrameRate(30);
    auto o = GameObject::create("O");
    auto c = o->addComponent<PlainComponent>();
    std::vector<uint64_t> frames;
    c->startRoutine(waitThenMark(1.0, &frames));
    h.step(29);
    EXPECT_TRUE(frames.empty());
    h.step();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], 30u);
}

TEST(Routine, RunsAtOnceUpToItsFirstWaitAndSeveralRunTogether) {
    Harness h;
    auto c = GameObject::create("O")->addComponent<PlainComponent>();
    std::vector<uint64_t> a, b;
    c->startRoutine(everyFrame(3, &a));
    c->startRoutine(everyFrame(2, &b));
    // No step has run yet, so the frame count is still 0.
    EXPECT_EQ(a, (std::vector<uint64_t>{0}));
    h.step(3);
    EXPECT_EQ(a, (std::vector<uint64_t>{0, 1, 2}));
    EXPECT_EQ(b, (std::vector<uint64_t>{0, 1}));
}

TEST(Routine, AwaitingAnotherRoutineRunsItToItsEnd) {
    Harness h;
    auto c = GameObject::create("O")->addComponent<PlainComponent>();
    std::vector<std::string> log;
    c->startRoutine(outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner begins"}));
    // The wait inside `inner` holds `outer` too; one step ends `inner`, and `outer` goes on in
    // that same frame.
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer ends"}));
}

TEST(Routine, StopsWhenItsObjectIsDestroyedOrItsSceneUnloaded) {
    Harness h;
    Time::setTargetFrameRate(30);
    std::vector<uint64_t> destroyed, unloaded;
    auto a = GameObject::create("A");
    a->addComponent<PlainComponent>()->startRoutine(waitThenMark(0.5, &destroyed));
    GameObject::create("B")->addComponent<PlainComponent>()->startRoutine(waitThenMark(0.5, &unloaded));
    // Five frames are 1/6 s, less than the 0.5 s wait, so both routines are still pending when
    // their objects go.
    h.step(5);
    GameObject::destroy(a);
    SceneManager::loadScene("Empty");
    h.stepSeconds(2);
    EXPECT_TRUE(destroyed.empty());
    EXPECT_TRUE(unloaded.empty());
}

TEST(Routine, StopRoutineEndsOnlyThatRoutine) {
    Harness h;
    auto c = GameObject::create("O")->addComponent<PlainComponent>();
    std::vector<uint64_t> a, b;
    auto handle = c->startRoutine(everyFrame(10, &a));
    c->startRoutine(everyFrame(3, &b));
    h.step();
    c->stopRoutine(handle);
    h.step(3);
    // The stopped routine wrote in frames 0 and 1; the other one still writes its three entries in
    // frames 0 to 2.
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(b.size(), 3u);
}
