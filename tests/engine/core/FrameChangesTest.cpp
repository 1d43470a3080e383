// Components added, enabled, disabled, moved or destroyed while a frame walks its components:
// each is updated, late-updated and started exactly from the frame the life rules say, however
// the engine keeps its lists between frames.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "TestComponents.h"

using namespace engine;

namespace {

// Roots A, B, C, each with a journal component labelled a, b, c; A's acts when asked.
struct ThreeRoots {
    Ref<GameObject> A = GameObject::create("A"), B = GameObject::create("B"), C = GameObject::create("C");
    Ref<ActingComponent> a = A->addComponent<ActingComponent>("a");
    Ref<JournalComponent> b = B->addComponent<JournalComponent>("b");
    Ref<JournalComponent> c = C->addComponent<JournalComponent>("c");
};
}  // namespace

TEST(FrameChanges, AComponentAddedDuringAnUpdateStartsAndRunsFromTheNextFrame) {
    Harness h;
    ThreeRoots s;
    h.step();
    JournalComponent::journal.clear();
    s.a->act = [&] { s.B->addComponent<JournalComponent>("n"); };
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"a.update", "n.awake", "n.onEnable", "b.update", "c.update", "a.lateUpdate",
                                                "b.lateUpdate", "c.lateUpdate"}));
    JournalComponent::journal.clear();
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"n.start", "a.update", "b.update", "n.update", "c.update", "a.lateUpdate",
                                                "b.lateUpdate", "n.lateUpdate", "c.lateUpdate"}));
}

TEST(FrameChanges, AComponentDisabledDuringAnUpdateIsSkippedAtOnce) {
    Harness h;
    ThreeRoots s;
    h.step();
    JournalComponent::journal.clear();
    s.a->act = [&] { s.b->setEnabled(false); };
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"a.update", "b.onDisable", "c.update", "a.lateUpdate", "c.lateUpdate"}));
    JournalComponent::journal.clear();
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"a.update", "c.update", "a.lateUpdate", "c.lateUpdate"}));
}

// The updates of a frame go to the components that were running when the updates began; one
// enabled meanwhile joins at the late updates.
TEST(FrameChanges, AComponentEnabledDuringAnUpdateJoinsAtTheLateUpdates) {
    Harness h;
    ThreeRoots s;
    h.step();
    s.b->setEnabled(false);
    h.step();
    JournalComponent::journal.clear();
    s.a->act = [&] { s.b->setEnabled(true); };
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"a.update", "b.onEnable", "c.update", "a.lateUpdate", "b.lateUpdate", "c.lateUpdate"}));
}

// A picture taken in the middle of the updates looks at what is active then; the updates
// still go on with the components they began with.
TEST(FrameChanges, APictureTakenDuringAnUpdateLeavesTheUpdatesAsTheyWere) {
    Harness h;
    ThreeRoots s;
    h.step();
    s.c->setEnabled(false);
    h.step();
    JournalComponent::journal.clear();
    s.a->act = [&] {
        s.c->setEnabled(true);
        for (int i = 0; i < 40; ++i) GameObject::create("Extra", s.B)->addComponent<PlainComponent>();
        EXPECT_TRUE(h.screenshot());
    };
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"a.update", "c.onEnable", "b.update", "a.lateUpdate", "b.lateUpdate", "c.lateUpdate"}));
}

TEST(FrameChanges, AnObjectDestroyedDuringAnUpdateFinishesTheFrameAndIsGoneAfter) {
    Harness h;
    ThreeRoots s;
    h.step();
    JournalComponent::journal.clear();
    s.a->act = [&] { GameObject::destroy(s.B); };
    h.step();
    // Destruction waits for the end of the frame.
    EXPECT_EQ(JournalComponent::journal, steps({"a.update", "b.update", "c.update", "a.lateUpdate", "b.lateUpdate", "c.lateUpdate",
                                                "b.onDisable", "b.onDestroy"}));
    EXPECT_FALSE(s.B);
    JournalComponent::journal.clear();
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"a.update", "c.update", "a.lateUpdate", "c.lateUpdate"}));
}

TEST(FrameChanges, AComponentDestroyedDuringAnUpdateLeavesItsObjectRunning) {
    Harness h;
    ThreeRoots s;
    auto other = s.B->addComponent<JournalComponent>("b2");
    h.step();
    JournalComponent::journal.clear();
    s.a->act = [&] { GameObject::destroy(Ref<Component>(s.b)); };
    h.step();
    JournalComponent::journal.clear();
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"a.update", "b2.update", "c.update", "a.lateUpdate", "b2.lateUpdate", "c.lateUpdate"}));
    EXPECT_FALSE(s.b);
    EXPECT_TRUE(other);
}

TEST(FrameChanges, DeactivatingAParentDuringAnUpdateStopsItsChildrenAtOnce) {
    Harness h;
    ThreeRoots s;
    GameObject::create("B1", s.B)->addComponent<JournalComponent>("b1");
    h.step();
    JournalComponent::journal.clear();
    s.a->act = [&] { s.B->setActive(false); };
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"a.update", "b.onDisable", "b1.onDisable", "c.update", "a.lateUpdate", "c.lateUpdate"}));
    JournalComponent::journal.clear();
    s.B->setActive(true);
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"b.onEnable", "b1.onEnable", "a.update", "b.update", "b1.update", "c.update", "a.lateUpdate",
                                                "b.lateUpdate", "b1.lateUpdate", "c.lateUpdate"}));
}

TEST(FrameChanges, ObjectsMovedDuringAnUpdateRunInTheirNewOrderFromTheLateUpdates) {
    Harness h;
    ThreeRoots s;
    h.step();
    JournalComponent::journal.clear();
    s.a->act = [&] {
        s.C->setSiblingIndex(0);
        s.A->setParent(s.B);
    };
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"a.update", "b.update", "c.update", "c.lateUpdate", "b.lateUpdate", "a.lateUpdate"}));
    JournalComponent::journal.clear();
    h.step();
    EXPECT_EQ(JournalComponent::journal, steps({"c.update", "b.update", "a.update", "c.lateUpdate", "b.lateUpdate", "a.lateUpdate"}));
}
