/*
 * Covers the object tree, transforms, component lookup and the life of a Ref. Each test opens a
 * Harness first and then creates its objects. Changes to parents, order and active state show at
 * once, whereas destroying an object or loading a scene takes effect at the end of a frame, so
 * those tests call step before they look for the result.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "TestComponents.h"

using namespace engine;

TEST(GameObject, FindWalksNamesBelowAnObject) {
    Harness h;
    auto root = GameObject::create("Window");
    auto header = GameObject::create("Header", root);
    auto coin = GameObject::create("CoinContainer", header);
    auto label = GameObject::create("Label", coin);
    // The path starts below the object it is called on, so it leaves out Window itself; findGlobal
    // starts from the roots and names it. A missing name part way gives an empty Ref.
    EXPECT_EQ(root->find("Header/CoinContainer/Label"), label);
    EXPECT_FALSE(root->find("Header/Missing/Label"));
    EXPECT_EQ(GameObject::findGlobal("Window/Header"), header);
    EXPECT_EQ(label->parent(), coin);
}

TEST(GameObject, SiblingIndexPastTheEndMakesTheLastChild) {
    Harness h;
    auto root = GameObject::create("Root");
    auto a = GameObject::create("A", root);
    auto b = GameObject::create("B", root);
    auto c = GameObject::create("C", root);
    // An index past the end is brought down to the last place, giving B, C, A. Moving C to 0 then
    // gives C, B, A.
    a->setSiblingIndex(999);
    EXPECT_EQ(root->child(2), a);
    EXPECT_EQ(a->siblingIndex(), 2);
    c->setSiblingIndex(0);
    EXPECT_EQ(root->child(0), c);
    EXPECT_EQ(root->child(1), b);
}

TEST(GameObject, ActiveInHierarchyFollowsParents) {
    Harness h;
    auto root = GameObject::create("Root");
    auto child = GameObject::create("Child", root);
    root->setActive(false);
    // The child's own flag stays as it was; only the combined state changes with the parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    root->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST(GameObject, WorldTransformComposesParents) {
    Harness h;
    auto parent = GameObject::create("Parent");
    parent->transform().setLocalPosition({2, 1, 0});
    parent->transform().setLocalScale({2, 2, 1});
    parent->transform().setLocalEulerAngles({0, 0, 90});
    auto child = GameObject::create("Child", parent);
    child->transform().setLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1, 0) becomes (2, 0), turned by 90
    // degrees (0, 2), and moved by (2, 1) it is (2, 3).
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 2.f, 1e-4);
    EXPECT_NEAR(p.y, 3.f, 1e-4);
    // Setting a world position has to undo the parent's transform to find the local one, so
    // reading it back must return the same point.
    child->transform().setPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().x, 0.f, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 0.f, 1e-4);
}

TEST(GameObject, ComponentsAreFoundByType) {
    Harness h;
    auto o = GameObject::create("O");
    auto plain = o->addComponent<PlainComponent>();
    auto child = GameObject::create("Child", o);
    auto deep = child->addComponent<JournalComponent>();
    EXPECT_EQ(o->getComponent<PlainComponent>(), plain);
    // getComponent looks at the object alone; a component on a child is found only by the search
    // through children.
    EXPECT_FALSE(o->getComponent<JournalComponent>());
    EXPECT_EQ(o->getComponentInChildren<JournalComponent>(), deep);
    EXPECT_EQ(child->getComponentInParent<PlainComponent>(), plain);
}

TEST(Ref, AbsentWhenNeverSetAndAfterTheDeferredDestroy) {
    Harness h;
    Ref<GameObject> never;
    EXPECT_FALSE(never);
    auto o = GameObject::create("Doomed");
    auto c = o->addComponent<PlainComponent>();
    auto child = GameObject::create("Child", o);
    // Destroying an object takes its components and children with it, and every Ref to them turns
    // empty together.
    GameObject::destroy(o);
    // Destruction waits for the end of the frame.
    EXPECT_TRUE(o);
    EXPECT_TRUE(c);
    h.step();
    EXPECT_FALSE(o);
    EXPECT_FALSE(c);
    EXPECT_FALSE(child);
    EXPECT_EQ(o.get(), nullptr);
}

TEST(Ref, SceneLoadKeepsOnlySurvivors) {
    Harness h;
    auto keeper = GameObject::create("Keeper");
    keeper->dontDestroyOnLoad();
    auto keeperChild = GameObject::create("KeeperChild", keeper);
    auto local = GameObject::create("Local");
    auto localComponent = local->addComponent<PlainComponent>();
    // A scene that does not exist still clears the world of what was not marked to survive. The
    // mark on Keeper covers its child as well.
    SceneManager::loadScene("NoSuchSceneAtAll");
    EXPECT_TRUE(local);  // the load waits for the end of the frame
    h.step();
    EXPECT_FALSE(local);
    EXPECT_FALSE(localComponent);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(keeperChild);
    EXPECT_TRUE(h.logged("Scene not found: NoSuchSceneAtAll"));
}
