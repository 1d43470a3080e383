/*
 * Pins the order of the life calls a component receives, as written by JournalComponent into one
 * static journal. The journal outlives a test, so each test clears it before the part it compares.
 * Awake and onEnable run inside addComponent on an active object, while start waits for the next
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "TestComponents.h"

using namespace engine;

TEST(Lifecycle, OrderOfOneComponentOverItsLife) {
    Harness h;
    JournalComponent::journal.clear();
    auto o = GameObject::create("O");
    o->addComponent<JournalComponent>();
    EXPECT_EQ(JournalComponent::journal, steps({"c.awake", "c.onEnable"}));
    h.step();
    // Switching off and on again repeats onDisable and onEnable but not awake or start. The
    // destroyed object still gets the update and late update of its last frame.
    o->setActive(false);
    o->setActive(true);
    GameObject::destroy(o);
    h.step();
    EXPECT_EQ(JournalComponent::journal,
              steps({"c.awake", "c.onEnable", "c.start", "c.update", "c.lateUpdate", "c.onDisable", "c.onEnable",
                     "c.update", "c.lateUpdate", "c.onDisable", "c.onDestroy"}));
}

TEST(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
    Harness h;
    JournalComponent::journal.clear();
    auto o = GameObject::create("O");
    o->setActive(false);
    o->addComponent<JournalComponent>();
    h.step();
    EXPECT_TRUE(JournalComponent::journal.empty());
    o->setActive(true);
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"c.awake", "c.onEnable", "c.start", "c.update", "c.lateUpdate"}));
}

TEST(Lifecycle, UpdatesRunInHierarchyOrderThenLateUpdates) {
    Harness h;
    auto a = GameObject::create("A");
    auto b = GameObject::create("B");
    // Created after B, yet it updates before B, because the order follows the tree and not
    // creation.
    auto a1 = GameObject::create("A1", a);
    for (auto [obj, label] : {std::pair{a, "a"}, std::pair{b, "b"}, std::pair{a1, "a1"}})
        obj->addComponent<JournalComponent>()->label = label;
    // This frame uses up the start calls, so the next one records updates alone.
    h.step();
    JournalComponent::journal.clear();
    h.step();
    EXPECT_EQ(JournalComponent::journal,
              steps({"a.update", "a1.update", "b.update", "a.lateUpdate", "a1.lateUpdate", "b.lateUpdate"}));
}

TEST(Lifecycle, DisabledComponentIsNotUpdated) {
    Harness h;
    JournalComponent::journal.clear();
    auto o = GameObject::create("O");
    auto c = o->addComponent<JournalComponent>();
    // Disabled before its first frame, the component never gets start either.
    c->setEnabled(false);
    h.step(2);
    EXPECT_EQ(JournalComponent::journal, steps({"c.awake", "c.onEnable", "c.onDisable"}));
}
