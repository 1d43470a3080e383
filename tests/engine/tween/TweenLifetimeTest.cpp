/*
 * Checks when tweens and sequences end early: their object is destroyed, their scene is unloaded,
 * they are killed by hand, or they had no target to begin with. The pattern is to start a tween,
 * remove what it depends on, and then step past the time it would have ended, so that a callback
 * that still fired would show. Handles kept from the start tell whether the tween is still active.
 * Callbacks write to locals of the test by reference.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using namespace engine;

TEST(TweenLifetime, ATweenOnADestroyedObjectStopsWithoutItsCallback) {
    Harness h;
    Time::setTargetFrameRate(30);
    auto o = GameObject::create("ART_OBJECT");
    bool called = false;
    auto t = Tween::scale(o, 3.f, 1.f).setEase(Ease::InCubic).onComplete([&] { called = true; });
    // A third of the one-second tween; the 40 frames after the destruction reach well past its
    // end.
    h.step(10);
    EXPECT_TRUE(t.isActive());
    GameObject::destroy(o);
    h.step(40);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.isActive());
    // The reference itself turns false once its object is destroyed, though nothing assigned to
    // it.
    EXPECT_FALSE(o);
}

TEST(TweenLifetime, DestroyingTheObjectInTheFrameTheTweenWouldEndCallsNothing) {
    Harness h;
    Time::setTargetFrameRate(10);
    auto o = GameObject::create("COIN");
    auto r = o->addComponent<SpriteRenderer>();
    int called = 0;
    // At ten frames a second this tween lasts exactly one frame, so its end and the destruction
    // fall into the same step, and the destruction must win.
    Tween::fade(r, 0.f, 0.1f).onComplete([&] { ++called; });
    GameObject::destroy(o);  // deferred to the end of the frame the tween ends in
    h.step();
    EXPECT_EQ(called, 0);
}

TEST(TweenLifetime, ASequenceDiesWithItsOwnerAndSkipsChildrenWhoseObjectWent) {
    Harness h;
    Time::setTargetFrameRate(10);
    auto owner = GameObject::create("OWNER");
    auto gone = GameObject::create("GONE");
    int calls = 0;
    auto s = Sequence::create(owner);
    s.append(Tween::moveX(gone, 5, 0.2f)).append(Tween::moveX(owner, 5, 0.2f)).appendCallback([&] { ++calls; });
    GameObject::destroy(gone);
    // Five frames cover both 0.2 s tweens with one to spare. The lost child must neither stop the
    // sequence nor keep its callback from running.
    h.step(5);
    EXPECT_EQ(owner->transform().position().x, 5.f);
    EXPECT_EQ(calls, 1);
    auto endless = Sequence::create(owner);
    // One pass is one frame long, so three frames raise the count from 1 to 4.
    endless.appendInterval(0.1f).appendCallback([&] { ++calls; }).setLoops(-1);
    h.step(3);
    EXPECT_EQ(calls, 4);
    // The sequence loops for ever, so only the loss of its owner can end it.
    GameObject::destroy(owner);
    h.step(5);
    EXPECT_EQ(calls, 4);
    EXPECT_FALSE(endless.isActive());
}

TEST(TweenLifetime, StoppingAnObjectsTweensLeavesOthersAndCanCompleteThem) {
    Harness h;
    Time::setTargetFrameRate(10);
    auto star = GameObject::create("Star");
    auto other = GameObject::create("Other");
    bool starDone = false, otherDone = false;
    Tween::scale(star, 1.f, 1.f).onComplete([&] { starDone = true; });
    Tween::localRotate(star, {0, 0, 90}, 1.f);
    Tween::fade(star->addComponent<SpriteRenderer>(), 0.f, 1.f);  // a tween of one of its components
    auto child = GameObject::create("Body", star);
    auto childTween = Tween::scale(child, 2.f, 1.f);
    Tween::moveX(other, 1, 0.2f).onComplete([&] { otherDone = true; });
    h.step(2);
    // The scale, the rotation and the fade make three: a tween on a component counts for its
    // object, one on a child object does not.
    EXPECT_EQ(Tween::kill(star), 3);
    EXPECT_TRUE(childTween.isActive());
    EXPECT_FALSE(Tween::isTweening(star));
    Vec3 held = star->transform().localScale();
    // Runs past the end of the killed tweens, so a survivor would move the scale or set the flag.
    h.step(20);
    EXPECT_EQ(star->transform().localScale(), held);
    EXPECT_FALSE(starDone);
    EXPECT_TRUE(otherDone);

    Tween::moveX(star, 7, 1.f).onComplete([&] { starDone = true; });
    h.step();
    // With true, a killed tween first jumps to its end value and calls its completion; here it had
    // run only one frame of ten.
    EXPECT_EQ(Tween::kill(star, true), 1);
    EXPECT_TRUE(starDone);
    EXPECT_EQ(star->transform().position().x, 7.f);
}

TEST(TweenLifetime, TweensGoWithTheirSceneOnALoad) {
    Harness h;
    Time::setTargetFrameRate(10);
    auto o = GameObject::create("FRAME_OBJECT");
    bool called = false;
    auto t = Tween::moveX(o, 1, 1.f).onComplete([&] { called = true; });
    World::get().unloadScene();
    // Two seconds, twice the length of the tween.
    h.step(20);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.isActive());
}

TEST(TweenLifetime, AMissingTargetMakesNoTween) {
    Harness h;
    // Setters must work on a handle without a tween, so that callers can chain without a check.
    // The callback fails the test if it ever runs, and the frames stepped at the end give it the
    // chance.
    auto t = Tween::move(Ref<GameObject>{}, {1, 1, 0}, 1.f).onComplete([] { FAIL(); });
    EXPECT_FALSE(t.valid());
    EXPECT_FALSE(t.isActive());
    auto o = GameObject::create("PLAIN");  // nothing on it to fade
    EXPECT_FALSE(Tween::fade(o, 0.f, 1.f).valid());
    EXPECT_TRUE(h.logged("nothing to fade"));
    h.step(3);
}
