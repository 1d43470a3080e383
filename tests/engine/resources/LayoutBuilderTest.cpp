/*
 * Builds object trees and scenes from JSON and checks that mistyped, self-including, oversized or
 * absent input ends in a bounded result instead of an exception or endless growth. The fixture
 * points Resources at a folder inside the harness's data directory; a test writes templates or
 * scenes there and then names them without the ".json" ending. Outcomes are read from the object
 * tree, the harness's log and SceneManager's count of failed loads. Warnings and failed loads add
 * up as a test runs, so checks on how many there are compare with a count taken just before the
 * step.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class LayoutFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = harness.dataDir() / "res";
        std::filesystem::create_directories(root / "Prefabs");
        Resources::setRoot(root);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next line reads it. It creates no folders and reports no failure: the parent folder must
    // exist already, which is why SetUp makes Prefabs and the scene test makes Scenes.
    void write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    // Counts the object itself and all its descendants, so a lone object gives 1.
    size_t objectCount(const Ref<GameObject>& o) {
        size_t n = 1;
        for (const auto& c : o->children()) n += objectCount(c);
        return n;
    }
    Harness harness;
    std::filesystem::path root;
};

}  // namespace

// Names, tags and layers of the wrong JSON type used to escape as a type error and end the game.
TEST_F(LayoutFixture, MistypedNameTagAndLayerGiveDefaultsAndALogLine) {
    // A fraction loses what follows the point, 2.7 becoming 2. The limit 2147483520 is 2^31 - 128,
    // the largest float below 2^31, so int and float both hold it exactly.
    const struct {
        const char* label;
        const char* node;
        const char* name;
        const char* tag;
        int layer;
    } cases[] = {
        {"name a number", R"({"name": 7})", "GameObject", "Untagged", 0},
        {"tag a list", R"({"name": "A", "tag": ["x"]})", "A", "Untagged", 0},
        {"layer a text", R"({"name": "B", "layer": "top"})", "B", "Untagged", 0},
        {"layer a fraction", R"({"name": "C", "layer": 2.7})", "C", "Untagged", 2},
        {"layer far too large", R"({"name": "D", "layer": 1e300})", "D", "Untagged", 2147483520},
        {"all fine", R"({"name": "E", "tag": "Player", "layer": 5})", "E", "Player", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        size_t seen = harness.warnings().size();
        auto o = LayoutBuilder::build(nlohmann::json::parse(c.node), {});
        ASSERT_TRUE(o);
        EXPECT_EQ(o->name(), c.name);
        EXPECT_EQ(o->tag(), c.tag);
        EXPECT_EQ(o->layer(), c.layer);
        // The expectation hangs on the label texts, so renaming a label or adding another
        // well-typed case means changing this too. A fraction and a huge value are still numbers
        // and must raise no warning here.
        bool mistyped = std::string(c.label) != "all fine" && std::string(c.label) != "layer a fraction" &&
                        std::string(c.label) != "layer far too large";
        EXPECT_EQ(harness.warnings().size() > seen, mistyped);
    }
}

TEST_F(LayoutFixture, MistypedFieldsInATemplateFileNeverStopTheBuild) {
    write("Prefabs/Odd.json", R"({"name": {"x": 1}, "tag": 3, "layer": null, "children": [{"name": false}, 4]})");
    // The including node's own name wins over the template's mistyped one. Of the two entries in
    // the children list the bare 4 is dropped, and the object whose name is false gets the default
    // name.
    auto o = LayoutBuilder::build(nlohmann::json{{"template", "Prefabs/Odd"}, {"name", "Holder"}}, {});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->name(), "Holder");
    ASSERT_EQ(o->children().size(), 1u);
    EXPECT_EQ(o->children()[0]->name(), "GameObject");
}

// A template that names itself, directly or through another, would expand without end.
TEST_F(LayoutFixture, ATemplateThatIncludesItselfIsCutWithALogLine) {
    write("Prefabs/Loop.json", R"({"name": "Loop", "children": [{"template": "Prefabs/Loop"}, {"template": "Prefabs/Loop"}]})");
    write("Prefabs/Ping.json", R"({"name": "Ping", "children": [{"template": "Prefabs/Pong"}]})");
    write("Prefabs/Pong.json", R"({"name": "Pong", "children": [{"template": "Prefabs/Ping"}, {"template": "Prefabs/Ping"}]})");
    auto loop = LayoutBuilder::build(nlohmann::json{{"template", "Prefabs/Loop"}}, {});
    ASSERT_TRUE(loop);
    EXPECT_EQ(objectCount(loop), 3u) << "the two inner copies are empty objects";
    EXPECT_TRUE(harness.logged("Template 'Prefabs/Loop' includes itself"));
    auto ping = LayoutBuilder::build(nlohmann::json{{"template", "Prefabs/Ping"}}, {});
    ASSERT_TRUE(ping);
    // Ping holds one Pong, whose two Ping children are cut to single objects: 1 + 1 + 2 = 4. The
    // repeat shows only two levels down, so comparing a template with its direct parent would miss
    // it.
    EXPECT_EQ(objectCount(ping), 4u);
    EXPECT_TRUE(harness.logged("Template 'Prefabs/Ping' includes itself"));
}

// Distinct templates that each name the next twice double at every step; the build stops at
// a fixed number of objects instead of running out of memory.
TEST_F(LayoutFixture, ALayoutThatExpandsWithoutBoundIsCutAtAFixedSize) {
    // T0 to T16 each name the next template twice and T17 is a leaf, so the full tree would hold
    // 2^18 - 1 = 262143 objects. No template contains itself, so only the size limit can stop this
    // build.
    write("Prefabs/T17.json", R"({"name": "Leaf"})");
    for (int i = 0; i < 17; ++i)
        write("Prefabs/T" + std::to_string(i) + ".json",
              R"({"name": "T", "children": [{"template": "Prefabs/T)" + std::to_string(i + 1) + R"("}, {"template": "Prefabs/T)" +
                  std::to_string(i + 1) + R"("}]})");
    auto o = LayoutBuilder::build(nlohmann::json{{"template", "Prefabs/T0"}}, {});
    ASSERT_TRUE(o);
    EXPECT_LE(objectCount(o), 100000u);
    // The lower bound shows that the layout is cut near the limit and not thrown away whole.
    EXPECT_GT(objectCount(o), 50000u);
    EXPECT_TRUE(harness.logged("Layout builds more than 100000 objects"));
    World::get().unloadScene();
}

namespace {
// Reads its properties the way components do: numbers as int and float.
class NumberReader : public Component {
public:
    int size = 0;
    float scale = 0;
    void loadProperties(const nlohmann::json& p, const LoadContext&) override {
        // The type of the default picks the conversion, int for 0 and float for 0.f, so the
        // clamping has to happen before this method is called.
        size = p.value("size", 0);
        scale = p.value("scale", 0.f);
    }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(NumberReader, "TestNumberReader")

// Converting 1e300 to an int or a float is undefined behaviour in every component that reads
// it; the builder clamps such numbers first (found by the layout fuzzer in a font size).
TEST_F(LayoutFixture, NumbersBeyondWhatComponentsHoldAreClampedWithALogLine) {
    auto o = LayoutBuilder::build(nlohmann::json::parse(
        R"({"name": "N", "transform": {"position": [1e300, -1e300, 2]},
            "components": [{"type": "TestNumberReader", "size": 3.3e97, "scale": -1e300}]})"), {});
    ASSERT_TRUE(o);
    auto reader = o->getComponent<NumberReader>();
    ASSERT_TRUE(reader);
    // Both ends clamp to the same magnitude: 3.3e97 gives 2147483520 and -1e300 gives -2147483520,
    // while the 2 beside the huge coordinates stays as it is.
    EXPECT_EQ(reader->size, 2147483520);
    EXPECT_EQ(reader->scale, -2147483520.f);
    EXPECT_EQ(o->transform().localPosition().x, 2147483520.f);
    EXPECT_EQ(o->transform().localPosition().z, 2.f);
    EXPECT_TRUE(harness.logged("hold a number beyond"));
    auto plain = LayoutBuilder::build(nlohmann::json::parse(R"({"components": [{"type": "TestNumberReader", "size": 12, "scale": 0.5}]})"), {});
    EXPECT_EQ(plain->getComponent<NumberReader>()->size, 12);
    EXPECT_EQ(plain->getComponent<NumberReader>()->scale, 0.5f);
}

// A scene file without its objects list used to give a black screen with nothing in the log.
TEST_F(LayoutFixture, ASceneWithoutAnObjectsListIsLoggedAndCountsAsAFailedLoad) {
    std::filesystem::create_directories(root / "Scenes");
    // The list is a number, absent, or a single object in place of an array.
    const std::pair<const char*, const char*> cases[] = {
        {"Five", R"({"objects":5})"}, {"Nothing", R"({})"}, {"Named", R"({"objects":{"name":"A"}})"}};
    for (const auto& [name, text] : cases) {
        write(std::string("Scenes/") + name + ".json", text);
        int failedBefore = SceneManager::failedLoads();
        size_t warningsBefore = harness.warnings().size();
        EXPECT_FALSE(harness.loadScene(name)) << name;
        EXPECT_EQ(SceneManager::failedLoads(), failedBefore + 1) << name;
        ASSERT_GT(harness.warnings().size(), warningsBefore) << name;
        EXPECT_NE(harness.warnings().back().find("holds no objects list"), std::string::npos) << harness.warnings().back();
    }
    write("Scenes/Fine.json", R"({"objects":[{"name":"A"}]})");
    int failedBefore = SceneManager::failedLoads();
    EXPECT_TRUE(harness.loadScene("Fine"));
    EXPECT_EQ(SceneManager::failedLoads(), failedBefore);
}

// 400 failing lookups may add two warnings in all, one for each name.
TEST_F(LayoutFixture, AMissingTemplateIsLoggedOncePerName) {
    size_t before = harness.warnings().size();
    for (int frame = 0; frame < 200; ++frame) {
        EXPECT_FALSE(Resources::loadTemplate("Prefabs/Missing"));
        EXPECT_FALSE(Resources::loadTemplate("Prefabs/AlsoMissing"));
    }
    EXPECT_EQ(harness.warnings().size(), before + 2);
    // A template that appears later is found.
    write("Prefabs/Missing.json", R"({"name":"Missing"})");
    // Remembering that a name was logged must not turn into remembering that it is absent: the
    // file is looked for again on a later call.
    EXPECT_TRUE(Resources::loadTemplate("Prefabs/Missing"));
}
