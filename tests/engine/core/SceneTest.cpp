/*
 * Builds scenes, templates and copies of live objects from small JSON layouts and compares the
 * resulting objects with the text. The fixture points the resource root at a folder in the
 * harness's data directory, and each test writes its layouts there before loading them. A
 * registered test component records what it was given and whether that came before its `awake`.
 * Broken files and unknown component types are expected to leave log lines, and unsafe paths to be
 * refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A layout-built component that remembers its properties and whom it was told to follow.
class Follower : public Component {
public:
    int speed = 0;
    Ref<GameObject> target;
    // Set in `awake` only, to prove that the properties were loaded before it.
    bool targetSeenInAwake = false;
    // Missing keys fall back to 0 and an empty path. The target is a path that the load context
    // turns into an object.
    void loadProperties(const nlohmann::json& p, const LoadContext& context) override {
        speed = p.value("speed", 0);
        target = context.resolve(p.value("target", std::string()));
    }

protected:
    void awake() override { targetSeenInAwake = bool(target); }
};

}  // namespace

// Layouts name the component by this string, not by the class name.
ENGINE_REGISTER_COMPONENT(Follower, "TestFollower")

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = harness.dataDir() / "res";
        std::filesystem::create_directories(root / "Scenes");
        std::filesystem::create_directories(root / "Prefabs");
        Resources::setRoot(root);
    }
    // The folder in `path` must already exist, or nothing is written. The temporary stream closes
    // at the end of the statement, so the file can be read at once.
    void write(const std::string& path, const std::string& text) {
        std::ofstream(root / path) << text;
    }
    Harness harness;
    std::filesystem::path root;
};

TEST_F(SceneFixture, LoadsATreeOfTypedComponentsAtTheEndOfTheFrame) {
    // "Chaser" names its target by the full path from the top of the scene, and the target itself
    // is inactive.
    write("Scenes/Play.json", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 4.8, "backgroundColor": "#F4EFE6"}]},
        {"name": "Board", "children": [
            {"name": "Tile", "active": false, "transform": {"position": [1.5, -0.5, 0], "scale": [2, 2, 1]},
             "components": [{"type": "SpriteRenderer", "sortingOrder": 3, "color": [1, 0, 0, 0.5]}]},
            {"name": "Chaser", "components": [{"type": "TestFollower", "speed": 7, "target": "Board/Tile"}]}
        ]}]})");
    auto old = GameObject::create("OldScene");
    SceneManager::loadScene("Play");
    // The load is only requested so far; it happens at the end of the step below.
    EXPECT_FALSE(harness.find("Board"));
    harness.step();
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::activeSceneName(), "Play");
    auto cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4.8f);
    // The search by path also reaches an inactive object.
    auto tile = harness.find("Board/Tile");
    ASSERT_TRUE(tile);
    EXPECT_FALSE(tile->activeSelf());
    EXPECT_FLOAT_EQ(tile->transform().localPosition().x, 1.5f);
    auto sr = tile->getComponent<SpriteRenderer>();
    ASSERT_TRUE(sr);
    EXPECT_EQ(sr->sortingOrder, 3);
    // The fourth number of a colour array is its alpha.
    EXPECT_FLOAT_EQ(sr->color.a, 0.5f);
    auto follower = harness.find("Board/Chaser")->getComponent<Follower>();
    ASSERT_TRUE(follower);
    EXPECT_EQ(follower->speed, 7);
    EXPECT_EQ(follower->target, tile);
    EXPECT_TRUE(follower->targetSeenInAwake);  // properties land before awake
}

TEST_F(SceneFixture, TemplatesInstantiateCopiesAndNestOtherTemplates) {
    write("Prefabs/Badge.json", R"({"name": "Badge", "children": [{"name": "Icon"}]})");
    write("Prefabs/Card.json", R"({"name": "Card", "children": [{"name": "Front", "template": "Prefabs/Badge"}]})");
    auto tmpl = Resources::loadTemplate("Prefabs/Card");
    ASSERT_TRUE(tmpl);
    auto a = tmpl->instantiate();
    // The argument is the parent, so the second copy hangs below the first.
    auto b = tmpl->instantiate(a);
    EXPECT_TRUE(a->find("Front/Icon"));
    // The name given where the template is used wins over the template's own name, "Badge".
    EXPECT_EQ(a->find("Front")->name(), "Front");
    EXPECT_EQ(b->parent(), a);
    EXPECT_NE(a.get(), b.get());
}

TEST_F(SceneFixture, BrokenFilesGiveALogLineAndNothingElse) {
    write("Scenes/Broken.json", "{ not json");
    write("Prefabs/Broken.json", "[1, 2");
    // The array is never closed, so parsing fails; the load answers with an empty result.
    EXPECT_FALSE(harness.loadScene("Broken"));
    EXPECT_FALSE(Resources::loadTemplate("Prefabs/Broken"));
    EXPECT_FALSE(Resources::loadTemplate("Prefabs/Missing"));
    EXPECT_TRUE(harness.logged("Scene file is not valid JSON: Scenes/Broken"));
    EXPECT_TRUE(harness.logged("Template not found: Prefabs/Missing"));
}

TEST_F(SceneFixture, UnknownComponentTypesAreSkipped) {
    // The first entry has an unknown type and the second has none at all. Both are left out, but
    // the object itself is still made.
    write("Scenes/Odd.json", R"({"objects": [{"name": "O", "components": [{"type": "NoSuchThing"}, {"speed": 1}]}]})");
    EXPECT_TRUE(harness.loadScene("Odd"));
    ASSERT_TRUE(harness.find("O"));
    EXPECT_TRUE(harness.find("O")->components().empty());
    EXPECT_TRUE(harness.logged("Unknown component type in layout: NoSuchThing"));
}

TEST(Resources, PathsThatLeaveTheFolderAreRefused) {
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "Sprites/../../x", "Sprites\\x", "a/./b", ""})
        EXPECT_FALSE(Resources::isSafePath(bad)) << bad;
    // Two dots inside a longer name, as in "a..b", are allowed; only a whole path part of dots is
    // refused.
    for (const char* good : {"Masters/ArtMaster", "Sprites/Pictures/p_001", "a..b/c"})
        EXPECT_TRUE(Resources::isSafePath(good)) << good;
}

TEST_F(SceneFixture, InstantiateCopiesALiveObjectFromItsLayout) {
    write("Scenes/List.json", R"({"objects": [
        {"name": "Content", "children": [
            {"name": "Row", "active": false, "transform": {"position": [0, 2, 0]}, "children": [
                {"name": "Icon", "components": [{"type": "SpriteRenderer", "sortingOrder": 4}]},
                {"name": "Chaser", "components": [{"type": "TestFollower", "speed": 3, "target": "Content/Row/Icon"}]}
            ]}]}]})");
    ASSERT_TRUE(harness.loadScene("List"));
    auto content = harness.find("Content");
    auto row = harness.find("Content/Row");
    ASSERT_TRUE(row);
    // The live object now differs from its layout in position, in a child's name and in an added
    // child, so the checks can tell which source each part of the copy comes from.
    row->transform().setLocalPosition({1, -3, 0});
    row->find("Icon")->setName("Badge");
    GameObject::create("AddedByCode", row);

    auto copy = LayoutBuilder::instantiate(row, content);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), row.get());
    EXPECT_EQ(copy->parent(), content);
    EXPECT_EQ(copy->name(), "Row");
    EXPECT_FALSE(copy->activeSelf());  // as the original is now
    // The position is the live one; the layout says (0, 2, 0).
    EXPECT_EQ(copy->transform().localPosition(), (Vec3{1, -3, 0}));
    auto badge = copy->find("Badge");
    // The child carries its live name, while its component is rebuilt with the sorting order from
    // the layout.
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->getComponent<SpriteRenderer>()->sortingOrder, 4);
    // This child has no layout behind it, so it is not copied.
    EXPECT_FALSE(copy->find("AddedByCode"));
    EXPECT_EQ(copy->find("Chaser")->getComponent<Follower>()->speed, 3);

    // The copy stands on its own, and copies of copies work alike.
    copy->setActive(true);
    EXPECT_FALSE(row->activeSelf());
    // Without a parent argument the copy stands at the top. It is active because `copy` was
    // switched on just before.
    auto second = LayoutBuilder::instantiate(copy);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->parent());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(second->find("Badge"));
    // The original row and the first copy; the second copy was placed outside.
    EXPECT_EQ(content->childCount(), 2u);
}

TEST_F(SceneFixture, InstantiateOfACodeMadeObjectWarnsAndCopiesTheObjectAlone) {
    auto made = GameObject::create("Made");
    made->addComponent<Follower>();
    made->transform().setLocalScale({2, 2, 1});
    auto copy = LayoutBuilder::instantiate(made);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Made");
    EXPECT_EQ(copy->transform().localScale(), (Vec3{2, 2, 1}));
    // The component was added by code, so there is no layout to rebuild it from; name and scale
    // still carry over.
    EXPECT_FALSE(copy->getComponent<Follower>());
    EXPECT_TRUE(harness.logged("'Made' was made by code, not from a layout"));
    // An empty reference gives an empty result.
    EXPECT_FALSE(LayoutBuilder::instantiate({}));
}
