/*
 * Checks small helpers, several of which remember things between calls: path caches for templates
 * and sprites, random generators held by key, the record of played haptics, and plain colour
 * arithmetic. The finder tests write real files below the harness data directory, point Resources
 * at them, then change the files to see whether an answer came from memory. The generator tests
 * begin with RandomCreator::reset, because an instance stays registered under its key until then
 * and keeps its first seed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Random.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "foundation/ColorUtils.h"
#include "foundation/RandomCreator.h"
#include "foundation/SpriteFinder.h"
#include "foundation/TemplateFinder.h"
#include "foundation/VibrationWrapper.h"

using namespace engine;
using Plover::RandomCreator;

TEST(TemplateFinder, LoadsOnceAndCachesAMissingPathAsAbsent) {
    Harness h;
    auto root = h.dataDir() / "res";
    std::filesystem::create_directories(root / "Prefabs");
    std::ofstream(root / "Prefabs/Panel.json") << R"({"name": "Panel"})";
    Resources::setRoot(root);
    auto a = TemplateFinder::getTemplate("Prefabs/Panel");
    ASSERT_TRUE(a);
    // With the file gone, an equal result below cannot come from reading it again.
    std::filesystem::remove(root / "Prefabs/Panel.json");
    EXPECT_EQ(TemplateFinder::getTemplate("Prefabs/Panel"), a);

    EXPECT_FALSE(TemplateFinder::getTemplate("Prefabs/Ghost"));
    // Counted after the first miss has had its chance to warn. An equal count further down shows
    // that the second lookup is silent as well as empty.
    size_t misses = h.warnings().size();
    std::ofstream(root / "Prefabs/Ghost.json") << R"({"name": "Ghost"})";
    EXPECT_FALSE(TemplateFinder::getTemplate("Prefabs/Ghost"));  // never loaded again
    EXPECT_EQ(h.warnings().size(), misses);
}

TEST(SpriteFinder, CachesSpritesAndMissingPaths) {
    Harness h;
    auto root = h.dataDir() / "res";
    std::filesystem::create_directories(root / "Sprites");
    Texture(4, 2, {255, 0, 0, 255}).savePng(root / "Sprites/red.png");
    Resources::setRoot(root);
    auto red = SpriteFinder::getSprite("Sprites/red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->rect().width, 4.f);
    EXPECT_EQ(SpriteFinder::getSprite("Sprites/red"), red);
    EXPECT_FALSE(SpriteFinder::getSprite("Sprites/none"));
    // The picture exists from here on, yet the remembered miss still answers. A path asked for too
    // early stays absent under this root.
    Texture(1, 1).savePng(root / "Sprites/none.png");
    EXPECT_FALSE(SpriteFinder::getSprite("Sprites/none"));
}

// Tests each bring a resources folder: what one folder's path held must not answer for
// another's (the mosaic tests failed after screens that had cached the shipped overlay).
TEST(SpriteFinder, AnotherResourcesFolderHasEntriesOfItsOwn) {
    Harness h;
    auto first = h.dataDir() / "first", second = h.dataDir() / "second";
    std::filesystem::create_directories(first / "Sprites");
    std::filesystem::create_directories(second / "Sprites");
    // Both folders use the same path but different widths, 4 and 8, so the width read later tells
    // which folder answered.
    Texture(4, 2).savePng(first / "Sprites/part.png");
    Texture(8, 8).savePng(second / "Sprites/part.png");
    std::filesystem::create_directories(first / "Prefabs");
    std::ofstream(first / "Prefabs/Panel.json") << R"({"name": "First"})";

    Resources::setRoot(first);
    ASSERT_TRUE(SpriteFinder::getSprite("Sprites/part"));
    EXPECT_TRUE(TemplateFinder::getTemplate("Prefabs/Panel"));
    Resources::setRoot(second);
    auto part = SpriteFinder::getSprite("Sprites/part");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->rect().width, 8.f);
    // The second folder has no Panel.json. A hit here would be the first folder's template coming
    // back out of the cache.
    EXPECT_FALSE(TemplateFinder::getTemplate("Prefabs/Panel"));
}

TEST(RandomCreator, KeyedInstancesResetAndSeedOnce) {
    RandomCreator::reset();
    auto a = RandomCreator::getInstance("x");
    EXPECT_EQ(RandomCreator::getInstance("x"), a);
    EXPECT_EQ(a->seed(), RandomCreator::UNSEEDED);
    // setSeed returns the generator, so calls can be chained, and only the first seed counts: 5
    // stays and 7 is ignored.
    a->setSeed(5).setSeed(7);
    EXPECT_EQ(a->seed(), 5);
    RandomCreator::reset();
    auto b = RandomCreator::getInstance("x");
    EXPECT_NE(b, a);
    EXPECT_EQ(b->seed(), RandomCreator::UNSEEDED);
    EXPECT_EQ(a->seed(), 5);  // handed-out instances stay usable
}

TEST(RandomCreator, DrawsNeverDisturbTheGlobalGeneratorOrEachOther) {
    RandomCreator::reset();
    auto one = RandomCreator::getInstance("one");
    auto two = RandomCreator::getInstance("two");
    one->setSeed(12);
    two->setSeed(12);
    Random::initState(99);
    // Taken right after seeding, so that both replays below can start from the same point.
    auto global = Random::state();
    std::vector<int> fromOne, fromTwo;
    for (int i = 0; i < 10; ++i) {
        fromOne.push_back(one->get(0, 100));
        Random::range(0, 10);
        // Seeded on the first pass only, since later setSeed calls on the same instance are
        // ignored. This draw and the global one sit between the paired draws, so equal lists mean
        // that each generator depends on its own seed and its own draws alone.
        RandomCreator::getInstance("noise")->setSeed(3).get(0, 5);
        fromTwo.push_back(two->get(0, 100));
    }
    EXPECT_EQ(fromOne, fromTwo);
    // Two runs from the saved state are compared: ten global draws alone, then the same ten with a
    // draw from a keyed generator after each. Equal end states mean that get leaves the state of
    // Random as it found it.
    Random::setState(global);
    for (int i = 0; i < 10; ++i) Random::range(0, 10);
    auto afterOwnDraws = Random::state();
    Random::setState(global);
    for (int i = 0; i < 10; ++i) {
        Random::range(0, 10);
        one->get(0.f, 1.f);
    }
    EXPECT_EQ(Random::state(), afterOwnDraws);
}

TEST(RandomCreator, RangesAndShuffle) {
    RandomCreator::reset();
    auto r = RandomCreator::getInstance("r");
    r->setSeed(1);
    for (int i = 0; i < 500; ++i) {
        // The upper bound of the whole-number form is exclusive, so get(0, 1) can only give 0.
        // With one argument the range starts at 0, and get(4) gives 0 to 3.
        EXPECT_EQ(r->get(0, 1), 0);
        int v = r->get(4);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 4);
    }
    std::vector<int> empty;
    EXPECT_TRUE(r->shuffle(empty).empty());
    // A list of one comes back unchanged but still moves the state on. Leaving early for such a
    // list would shift every later draw made under the same seed.
    auto before = r->state();
    std::vector<int> single{9};
    EXPECT_EQ(r->shuffle(single), std::vector<int>{9});
    EXPECT_NE(r->state(), before);  // one draw still made

    // The same seed shuffles alike on every run.
    auto shuffled = [](int seed) {
        // Needed before seeding: without it the second call would find the instance already
        // seeded, ignore the seed and go on from where the first shuffle stopped.
        RandomCreator::reset();
        std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
        RandomCreator::getInstance("ShuffleTextures")->setSeed(seed).shuffle(list);
        return list;
    };
    EXPECT_EQ(shuffled(22), shuffled(22));
    auto s = shuffled(22);
    // Sorting must give 1 to 8 again, which shows that shuffling only reorders and neither loses
    // nor doubles an element.
    std::sort(s.begin(), s.end());
    EXPECT_EQ(s, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(VibrationWrapper, ImpactLevelsAndPercentages) {
    using T = Haptics::Type;
    struct Case {
        float per;
        T expected;
    };
    // The values sit on both sides of the two limits, which belong to the stronger level: 0.49 is
    // light, 0.5 and 0.79 are medium, 0.8 and 1 are heavy.
    for (const Case& c : {Case{0.79f, T::MediumImpact}, Case{0.8f, T::HeavyImpact}, Case{0.49f, T::LightImpact},
                          Case{0.5f, T::MediumImpact}, Case{1.f, T::HeavyImpact}}) {
        Haptics::clearRecord();
        VibrationWrapper::impact(c.per);
        ASSERT_EQ(Haptics::played().size(), 1u);
        EXPECT_EQ(Haptics::played()[0], c.expected) << c.per;
    }
    Haptics::clearRecord();
    // Whole numbers are levels, not fractions: 0 is light, 2 medium and 3 heavy. The type of the
    // argument decides, so a fraction has to be passed as a float.
    VibrationWrapper::impact(0);
    VibrationWrapper::impact(2);
    VibrationWrapper::impact(3);
    VibrationWrapper::button();
    VibrationWrapper::action();
    EXPECT_EQ(Haptics::played(), (std::vector<T>{T::LightImpact, T::MediumImpact, T::HeavyImpact, T::MediumImpact, T::MediumImpact}));
    EXPECT_TRUE(VibrationWrapper::canVibration());
}

TEST(ColorUtils, HexAndGradients) {
    Color c = ColorUtils::ToRGB(0xE86F51);
    // Each byte is multiplied by 0.003921569, about 1/255. The red byte 0xE8 is 232 and becomes
    // about 0.91; alpha is 1, as the number carries none.
    EXPECT_NEAR(c.r, 232 * 0.003921569f, 1e-6);
    EXPECT_NEAR(c.g, 111 * 0.003921569f, 1e-6);
    EXPECT_NEAR(c.b, 81 * 0.003921569f, 1e-6);
    EXPECT_EQ(c.a, 1.f);
    // At 1.5 the blend runs past its second colour: red is 0 + 1 * 1.5 = 1.5 and green 0.5 * 1.5 =
    // 0.75. Alpha is not blended, since 0.2 to 0.4 would give 0.5 and the result is 1.
    Color g = ColorUtils::ToGradients({0, 0, 0, 0.2f}, {1, 0.5f, 0, 0.4f}, 1.5f);
    EXPECT_FLOAT_EQ(g.r, 1.5f);  // not clamped
    EXPECT_FLOAT_EQ(g.g, 0.75f);
    EXPECT_FLOAT_EQ(g.a, 1.f);
}
