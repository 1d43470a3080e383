/*
 * Checks the form of PloverUtil::wait that takes an owner, on a Harness that runs frames by hand.
 * Each test schedules a callback, steps time and reads a counter the callback raises. The owner
 * decides whether the callback may still run: a live one lets it through once, a destroyed one
 * drops it, and a null one stops it from being scheduled.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "foundation/PloverUtil.h"

using engine::GameObject;
using engine::Harness;

namespace {
class Waiter : public engine::Component {
public:
    int calls = 0;
};
}  // namespace

TEST(PloverUtilOwner, AnOwnedCallbackRunsOnTimeWhileItsOwnerLives) {
    Harness h;
    engine::Time::setTargetFrameRate(30);
    auto owner = GameObject::create("Owner")->addComponent<Waiter>();
    Plover::PloverUtil::wait(0.5f, [owner] { ++owner->calls; }, owner);
    // At 30 fps 0.5 s is 15 frames, so 14 steps end at about 0.47 s and the next step makes the
    // callback due.
    h.step(14);
    EXPECT_EQ(owner->calls, 0);
    h.step();
    EXPECT_EQ(owner->calls, 1);
    h.stepSeconds(1);
    EXPECT_EQ(owner->calls, 1) << "once only";
}

TEST(PloverUtilOwner, AnOwnedCallbackDiesWithItsOwnerNotWithTheUtility) {
    Harness h;
    engine::Time::setTargetFrameRate(30);
    auto object = GameObject::create("Owner");
    auto owner = object->addComponent<Waiter>();
    int called = 0, unowned = 0;
    // A capture that would dangle once the owner is gone: the owner's life guards it.
    Waiter* raw = owner.get();
    Plover::PloverUtil::wait(0.5f, [raw, &called] { ++raw->calls; ++called; }, owner);
    Plover::PloverUtil::wait(0.5f, [&] { ++unowned; });
    h.step(5);
    // The owner goes at frame 5, ten frames before both callbacks are due.
    GameObject::destroy(object);
    h.stepSeconds(1);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(unowned, 1) << "the two-argument form belongs to the scene and still runs";
}

TEST(PloverUtilOwner, AnAbsentOwnerSchedulesNothing) {
    Harness h;
    int called = 0;
    Plover::PloverUtil::wait(0.1f, [&] { ++called; }, {});
    h.stepSeconds(1);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(h.logged("PloverUtil.wait: the callback's owner is gone; nothing is scheduled"));
}
