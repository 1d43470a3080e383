/*
 * Plays tween sequences at ten frames a second and compares values, callbacks and pass counts with
 * the timeline worked out by hand. A frame lasts 0.1 s, so the durations used here fall on whole
 * frames and a step count can be read as tenths of a second. Each test sets the frame rate before
 * it steps, chains its sequence together and then samples the object between steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {
float scaleOf(const Ref<GameObject>& o) { return o->transform().localScale().x; }
}  // namespace

TEST(Sequence, AnEndlessPulseKeepsLooping) {
    // After 1 s up to 1.1 over 0.2 s and back, then after 0.5 s the same again, for ever.
    Harness h;
    Time::setTargetFrameRate(10);
    auto button = GameObject::create("MovieButton");
    int passes = 0;
    // Each call makes a new tween, since the sequence takes two separate ones. Two yoyo loops of
    // 0.2 s are one trip up and one back, 0.4 s in all.
    auto pulse = [&] { return Tween::scale(button, 1.1f, 0.2f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo); };
    auto s = Sequence::create(button);
    s.appendInterval(1).append(pulse()).appendInterval(0.5f).append(pulse()).setLoops(-1).onStepComplete([&] { ++passes; });
    // 1 + 0.4 + 0.5 + 0.4 = 2.3 s for one pass.
    EXPECT_NEAR(s.duration(), 2.3f, 1e-6f);

    // Frame by frame through three passes: the scale at the peaks and rests of each pass.
    for (int pass = 0; pass < 3; ++pass) {
        h.step(10);  // 1.0 s: rest
        EXPECT_NEAR(scaleOf(button), 1.f, 1e-4f) << pass;
        h.step(2);  // 1.2 s: first peak
        EXPECT_NEAR(scaleOf(button), 1.1f, 1e-4f) << pass;
        h.step(2);  // 1.4 s: back
        EXPECT_NEAR(scaleOf(button), 1.f, 1e-4f) << pass;
        // Seven frames are the 0.5 s rest plus the 0.2 s rise.
        h.step(7);  // 2.1 s: second peak
        EXPECT_NEAR(scaleOf(button), 1.1f, 1e-4f) << pass;
        h.step(2);  // 2.3 s: the end of the pass
        EXPECT_NEAR(scaleOf(button), 1.f, 1e-4f) << pass;
        EXPECT_EQ(passes, pass + 1);
    }
    // 100 s hold 43 whole passes of 2.3 s, which with the three above makes 46; the bound leaves
    // one pass of slack for rounding.
    h.stepSeconds(100);
    EXPECT_TRUE(s.isActive());
    EXPECT_GE(passes, 45);
}

TEST(Sequence, AppendJoinIntervalAndCallbacksFollowTheTimeline) {
    Harness h;
    Time::setTargetFrameRate(10);
    auto card = GameObject::create("CARD");
    std::string log;
    auto s = Sequence::create();
    // A flip: lift and squeeze together, then come back; callbacks mark the steps.
    s.append(Tween::localMoveY(card, 0.2f, 0.1f).setEase(Ease::Linear))
        .join(Tween::scaleX(card, 0, 0.2f).setEase(Ease::Linear))
        .appendCallback([&] { log += "half "; })
        .append(Tween::scaleX(card, 1, 0.2f).setEase(Ease::Linear))
        .join(Tween::localMoveY(card, 0, 0.1f).setEase(Ease::Linear))
        .appendInterval(0.1f)
        .appendCallback([&] { log += "end "; })
        .onComplete([&] { log += "done"; });
    // A joined tween starts together with the one appended before it, and the longer of the two
    // decides where the next step begins: 0.2 s out, 0.2 s back and the 0.1 s interval.
    EXPECT_NEAR(s.duration(), 0.5f, 1e-6f);
    h.step();
    EXPECT_NEAR(card->transform().localPosition().y, 0.2f, 1e-4f);
    EXPECT_NEAR(scaleOf(card), 0.5f, 1e-4f);
    h.step();
    EXPECT_NEAR(scaleOf(card), 0.f, 1e-4f);
    EXPECT_EQ(log, "half ");
    h.step();
    // At 0.3 s the joined move back has ended while the squeeze is only half undone.
    EXPECT_NEAR(card->transform().localPosition().y, 0.f, 1e-4f);
    EXPECT_NEAR(scaleOf(card), 0.5f, 1e-4f);
    h.step(2);
    // The last callback sits at the very end of the timeline, so it and the completion fall in the
    // same frame, in this order.
    EXPECT_EQ(log, "half end done");
    EXPECT_FALSE(s.isActive());
}

TEST(Sequence, EachPassOfALoopingSequenceStartsFromTheSameValues) {
    Harness h;
    Time::setTargetFrameRate(10);
    auto o = GameObject::create("PING");
    auto s = Sequence::create();
    s.append(Tween::moveX(o, 1, 0.2f).setEase(Ease::Linear)).append(Tween::moveX(o, 3, 0.2f).setEase(Ease::Linear)).setLoops(3);
    std::vector<float> xs;
    for (int i = 0; i < 12; ++i) {
        h.step();
        xs.push_back(o->transform().position().x);
    }
    // The first tween covers 0 to 1 in two frames and the second 1 to 3 in two more. A pass that
    // started from where the last one ended would give 2 instead of 0.5 in its first frame.
    std::vector<float> expected = {0.5f, 1, 2, 3, 0.5f, 1, 2, 3, 0.5f, 1, 2, 3};
    ASSERT_EQ(xs.size(), expected.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4f) << i;
    EXPECT_FALSE(s.isActive());
}
