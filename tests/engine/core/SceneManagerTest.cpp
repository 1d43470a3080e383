/*
 * Checks when a requested scene change happens and how long listeners for loaded scenes live.
 * `loadScene` only records a request; it is carried out at the end of a frame, or by
 * `performPendingLoad` between frames. The fixture writes two small scene files, and components
 * call the scene manager from their own updates to try it in the middle of a frame. Objects of the
 * old scene are gone after a load, so results are kept in variables outside them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Shared by the components of a test and outlives them; `SetUp` empties it so that names from an
// earlier test do not remain.
std::vector<std::string> updates;

// Tries to change the scene at once from its update, as game code might.
class ImpatientLoader : public Component {
public:
    // Both flags start as true, so only a refusal seen in `update` can make them false.
    bool loadedNow = true;
    bool unloadedNow = true;

protected:
    void update() override {
        updates.push_back(gameObject().name());
        // The request itself is accepted; the two calls after it try to force the change at once
        // and are refused.
        SceneManager::loadScene("Next");
        loadedNow = SceneManager::performPendingLoad();
        unloadedNow = World::get().unloadScene();
    }
};

class Recorder : public Component {
protected:
    void update() override { updates.push_back(gameObject().name()); }
};

// Has no behaviour; it serves as the owner whose life bounds a listener.
class Owner : public Component {};

class SceneManagerTest : public ::testing::Test {
protected:
    // The folders must exist before the files are written, since an output stream does not create
    // them. Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a test loads them.
    void SetUp() override {
        updates.clear();
        auto root = h.dataDir() / "res";
        std::filesystem::create_directories(root / "Scenes");
        Resources::setRoot(root);
        std::ofstream(root / "Scenes/Next.json") << R"({"objects": [{"name": "FromNext"}]})";
        std::ofstream(root / "Scenes/Other.json") << R"({"objects": [{"name": "FromOther"}]})";
    }
    Harness h;
};

}  // namespace

TEST_F(SceneManagerTest, ALoadAskedForInAnUpdateWaitsForTheEndOfTheFrame) {
    // The loader comes first, so two components still have their update to run when it asks for
    // the change.
    auto first = GameObject::create("First");
    auto loader = first->addComponent<ImpatientLoader>();
    GameObject::create("Second")->addComponent<Recorder>();
    GameObject::create("Third")->addComponent<Recorder>();
    h.step();
    EXPECT_FALSE(loader);  // the old scene went at the frame's end
    EXPECT_EQ(updates, (std::vector<std::string>{"First", "Second", "Third"}))
        << "the components after the loader still ran their update in that frame";
    EXPECT_TRUE(h.logged("Scene 'Next' cannot load in the middle of a frame"));
    EXPECT_TRUE(h.logged("The scene cannot be unloaded in the middle of a frame"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Next");
    EXPECT_TRUE(h.find("FromNext"));
    EXPECT_FALSE(h.find("Second"));
    EXPECT_FALSE(SceneManager::hasPendingLoad());
}

TEST_F(SceneManagerTest, TheRefusedCallsSayNoAndTheLastRequestOfAFrameWins) {
    auto loader = GameObject::create("First")->addComponent<ImpatientLoader>();
    struct Changer : Component {
        // `lateUpdate` comes after the updates of the frame, so this request follows the loader's
        // "Next" and replaces it.
        void lateUpdate() override { SceneManager::loadScene("Other"); }
    };
    GameObject::create("Changer")->addComponent<Changer>();
    bool loadedNow = true, unloadedNow = true;
    // Copies the loader's flags out during the frame, because the loader is destroyed with its
    // scene before `step` returns. The watcher goes as well, so it writes through pointers to the
    // test's locals.
    struct Watch : Component {
        Ref<ImpatientLoader> loader;
        bool* loadedNow;
        bool* unloadedNow;
        void lateUpdate() override {
            *loadedNow = loader->loadedNow;
            *unloadedNow = loader->unloadedNow;
        }
    };
    auto watch = GameObject::create("Watch")->addComponent<Watch>();
    // The reference and both pointers must be set before the step, as `lateUpdate` uses them
    // without a check.
    watch->loader = loader;
    watch->loadedNow = &loadedNow;
    watch->unloadedNow = &unloadedNow;
    h.step();
    EXPECT_FALSE(loadedNow);
    EXPECT_FALSE(unloadedNow);
    EXPECT_EQ(SceneManager::activeSceneName(), "Other");
    EXPECT_TRUE(h.find("FromOther"));
    EXPECT_FALSE(h.find("FromNext"));
}

TEST_F(SceneManagerTest, BetweenFramesALoadHappensAtOnce) {
    EXPECT_FALSE(SceneManager::performPendingLoad()) << "nothing was asked for";
    SceneManager::loadScene("Next");
    EXPECT_TRUE(SceneManager::performPendingLoad());
    EXPECT_TRUE(h.find("FromNext"));
    SceneManager::loadScene("Missing");
    // A missing file makes the load fail, but the old scene is already gone and the active name
    // has changed.
    EXPECT_FALSE(SceneManager::performPendingLoad());
    EXPECT_FALSE(h.find("FromNext")) << "the old scene is unloaded even when the new one is missing";
    EXPECT_EQ(SceneManager::activeSceneName(), "Missing");
}

TEST_F(SceneManagerTest, LoadedListenersLiveAsLongAsTheirOwner) {
    auto keeper = GameObject::create("Keeper");
    // Keeps this owner alive through the load, while the owner on "SceneBound" goes with its
    // scene.
    keeper->dontDestroyOnLoad();
    auto owner = keeper->addComponent<Owner>();
    auto sceneOwner = GameObject::create("SceneBound")->addComponent<Owner>();
    std::vector<std::string> heard, heardBySceneBound;
    auto id = SceneManager::addLoadedListener([&](const std::string& name) { heard.push_back(name); }, owner);
    // 0 is the answer for a refused listener, so a real id must differ from it.
    EXPECT_NE(id, 0);
    SceneManager::addLoadedListener([&](const std::string& name) { heardBySceneBound.push_back(name); }, sceneOwner);
    EXPECT_EQ(SceneManager::loadedListenerCount(), 2);

    ASSERT_TRUE(h.loadScene("Next"));
    EXPECT_EQ(heard, std::vector<std::string>{"Next"});
    EXPECT_TRUE(heardBySceneBound.empty()) << "its owner went with the unloaded scene, before the listeners ran";
    EXPECT_EQ(SceneManager::loadedListenerCount(), 1);

    // Only the component is destroyed, not its object; that is enough to end the listener. The
    // step lets the destruction take effect before the next load.
    GameObject::destroy(owner);
    h.step();
    ASSERT_TRUE(h.loadScene("Other"));
    EXPECT_EQ(heard, std::vector<std::string>{"Next"});
    EXPECT_EQ(SceneManager::loadedListenerCount(), 0);
}

TEST_F(SceneManagerTest, ListenersWithoutOwnerAreRefusedAndAnIdEndsOneEarly) {
    int calls = 0;
    EXPECT_EQ(SceneManager::addLoadedListener([&](const std::string&) { ++calls; }, {}), 0);
    EXPECT_TRUE(h.logged("A scene-loaded listener without a living owner was not added"));
    auto keeper = GameObject::create("Keeper");
    keeper->dontDestroyOnLoad();
    auto id = SceneManager::addLoadedListener([&](const std::string&) { ++calls; }, keeper->addComponent<Owner>());
    ASSERT_TRUE(h.loadScene("Next"));
    // Had the refused listener been kept, this load would have counted 2.
    EXPECT_EQ(calls, 1);
    // The owner is still alive here, so only the removal can keep the count at 1.
    SceneManager::removeLoadedListener(id);
    ASSERT_TRUE(h.loadScene("Other"));
    EXPECT_EQ(calls, 1);
}
