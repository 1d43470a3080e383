/*
 * Pins down how shared objects are found or created and how long they live: singletons made on
 * first request, managers that must already be placed, an instance with a fixed object name,
 * screens built from templates, and delayed callbacks. Where lifetime matters, a test loads the
 * scene "Empty", lets frames pass and then looks at its old references, which turn false once
 * their object is destroyed. A new request after that has to give a fresh object that was set up
 * once.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "foundation/ManagerBase.h"
#include "foundation/PloverUtil.h"
#include "foundation/ScreenSingleton.h"
#include "foundation/SingletonComponent.h"
#include "foundation/Singletons.h"
#include "tests/master/TempResources.h"

using namespace engine;

// The explicit lifetime keeps this instance across scene loads. The classes below that leave it
// out get the default, which ends with the scene.
class TestService : public Plover::SingletonComponent<TestService, Plover::Lifetime::Process> {};
class TestHelper : public Plover::SingletonComponent<TestHelper> {};
// Its name says service, its lifetime says scene: the lifetime decides.
class SceneService : public Plover::SingletonComponent<SceneService> {};
// i() only looks for an active component that is already there and gives an empty reference
// otherwise; it creates nothing.
class PlacedManager : public Plover::ManagerBase<PlacedManager> {};

// Two screens over templates of the test's own: one switching its first child, one a named
// element, one counting its set-ups.
class PlainScreen : public Plover::ScreenSingleton<PlainScreen> {
public:
    // A path below the resources root, without ".json". As no WINDOW is given, the first child of
    // the template is what show and hide switch.
    static constexpr const char* TEMPLATE = "Prefabs/SingletonTestPlainScreen";
    using ScreenSingleton::hide;
    using ScreenSingleton::show;
};
class PanelScreen : public Plover::ScreenSingleton<PanelScreen> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/SingletonTestPanelScreen";
    // The path from the screen's root to the object that show and hide switch, used in place of
    // the first child.
    static constexpr const char* WINDOW = "Frame/Panel";
    void init() { ++inits; }
    int inits = 0;
    using ScreenSingleton::hide;
    using ScreenSingleton::show;
};
// The templates name their components by these strings, so they must match the "type" entries in
// the JSON the test writes.
ENGINE_REGISTER_COMPONENT(PlainScreen, "SingletonTestPlainScreen")
ENGINE_REGISTER_COMPONENT(PanelScreen, "SingletonTestPanelScreen")

class NamedThing : public Component {
public:
    // The helper fills the static reference it is handed, names the object it creates and runs
    // setup on it. While that object lives, later calls return it without another setup.
    static Ref<NamedThing> getInstance() { return Plover::namedInstance(instance, "NAMED_THING", false, &NamedThing::setup); }
    void setup() { ++setups; }
    int setups = 0;
    // Being static it outlasts the scene, but it tests false once its component is destroyed,
    // which is what lets getInstance create another.
    static inline Ref<NamedThing> instance;
};

TEST(SingletonComponent, ProcessSingletonsSurviveSceneLoadsSceneOnesDie) {
    Harness h;
    auto service = TestService::Instance();
    auto helper = TestHelper::Instance();
    auto sceneService = SceneService::Instance();
    EXPECT_EQ(service->gameObject().name(), "TestService");
    EXPECT_EQ(TestService::Instance(), service);
    SceneManager::loadScene("Empty");
    h.step();
    EXPECT_TRUE(service);
    EXPECT_EQ(TestService::Instance(), service);
    EXPECT_FALSE(helper);
    EXPECT_FALSE(sceneService);
    auto fresh = TestHelper::Instance();
    EXPECT_TRUE(fresh);
    EXPECT_NE(fresh.get(), nullptr);
}

TEST(SingletonComponent, ALaterComponentIsNeitherRegisteredNorDestroyed) {
    Harness h;
    auto first = GameObject::create("A")->addComponent<TestHelper>();
    auto second = GameObject::create("B")->addComponent<TestHelper>();
    EXPECT_EQ(TestHelper::Instance(), first);
    // Checked after a frame, so that a destruction put off until the frame's end would show too.
    h.step();
    EXPECT_TRUE(second);
}

TEST(ManagerBase, FindsAPlacedActiveComponentOrNothing) {
    Harness h;
    EXPECT_FALSE(PlacedManager::i());
    auto hidden = GameObject::create("Hidden");
    // Switched off before the component is added, so the manager is never active and the lookup
    // passes over it.
    hidden->setActive(false);
    hidden->addComponent<PlacedManager>();
    EXPECT_FALSE(PlacedManager::i());
    auto placed = GameObject::create("Root");
    // Placed below another object, to show that the lookup reaches further than the top level.
    auto m = GameObject::create("Fitter", placed)->addComponent<PlacedManager>();
    EXPECT_EQ(PlacedManager::i(), m);
}

TEST(NamedInstance, CreatesOnceAndAgainAfterItsSceneDied) {
    Harness h;
    auto a = NamedThing::getInstance();
    EXPECT_EQ(a->gameObject().name(), "NAMED_THING");
    EXPECT_EQ(NamedThing::getInstance(), a);
    EXPECT_EQ(a->setups, 1);
    SceneManager::loadScene("Empty");
    h.step();
    auto b = NamedThing::getInstance();
    EXPECT_FALSE(a);
    EXPECT_EQ(b->setups, 1);
}

TEST(ScreenSingleton, BuildsItsTemplateOncePerSceneAimedAtTheMainCamera) {
    Harness h;
    TempResources resources;
    // The canvas is on the root here. "Window" comes first and is the one to be switched; "Other"
    // must stay active.
    resources.write("Prefabs/SingletonTestPlainScreen.json", R"({"name": "Plain",
        "components": [{"type": "Canvas"}, {"type": "SingletonTestPlainScreen"}],
        "children": [{"name": "Window"}, {"name": "Other"}]})");
    // Here the canvas sits on the named window two levels down, so aiming it at the camera cannot
    // rely on the root. "Title" is the neighbour that hiding must leave alone.
    resources.write("Prefabs/SingletonTestPanelScreen.json", R"({"name": "Panel",
        "components": [{"type": "SingletonTestPanelScreen"}],
        "children": [{"name": "Frame", "children": [{"name": "Title"}, {"name": "Panel", "components": [{"type": "Canvas"}]}]}]})");
    auto cameraObject = GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    auto camera = cameraObject->addComponent<Camera>();

    auto plain = PlainScreen::getInstance();
    ASSERT_TRUE(plain);
    EXPECT_EQ(PlainScreen::getInstance(), plain);
    EXPECT_EQ(plain->getComponent<Canvas>()->worldCamera, camera);
    EXPECT_EQ(plain->window()->name(), "Window");
    plain->hide();
    EXPECT_FALSE(plain->window()->activeSelf());
    EXPECT_TRUE(plain->gameObject().find("Other")->activeSelf());
    plain->show();
    EXPECT_TRUE(plain->window()->activeSelf());

    auto panel = PanelScreen::getInstance();
    ASSERT_TRUE(panel);
    EXPECT_EQ(PanelScreen::getInstance()->inits, 1);
    EXPECT_EQ(panel->window()->name(), "Panel");
    EXPECT_EQ(panel->window()->getComponent<Canvas>()->worldCamera, camera);
    panel->hide();
    EXPECT_FALSE(panel->window()->activeSelf());
    EXPECT_TRUE(panel->gameObject().find("Frame/Title")->activeSelf());

    SceneManager::loadScene("Empty");
    h.step();
    EXPECT_FALSE(plain);
    auto again = PanelScreen::getInstance();
    EXPECT_FALSE(panel);
    ASSERT_TRUE(again);
    // The counter belongs to the instance, so 1 means that the new screen had its own single init.
    EXPECT_EQ(again->inits, 1);
}

TEST(PloverUtil, WaitCallsBackAfterGameTimeAndNeverAfterItsSceneDied) {
    Harness h;
    // A frame now lasts 1/30 s, so 0.5 s is 15 frames and 1 s is 30. After 14 steps nothing has
    // run, the 15th runs the first callback, and 15 more bring the second.
    Time::setTargetFrameRate(30);
    int called = 0, orphan = 0;
    Plover::PloverUtil::wait(0.5f, [&] { ++called; });
    Plover::PloverUtil::wait(1.0f, [&] { ++called; });
    h.step(14);
    EXPECT_EQ(called, 0);
    h.step();
    EXPECT_EQ(called, 1);
    h.step(15);
    EXPECT_EQ(called, 2);
    Plover::PloverUtil::wait(0.2f, [&] { ++orphan; });
    SceneManager::loadScene("Empty");
    // Five times the requested 0.2 s, so a callback that had survived the load would have run by
    // now.
    h.stepSeconds(1);
    EXPECT_EQ(orphan, 0);
}
