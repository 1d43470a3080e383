/*
 * Checks how arts are divided into worlds: how many each world holds for a seed, how a shuffle
 * hands out new world ids, and how arts of different groups are interleaved before the worlds are
 * filled. The counts come first and the arts are then dealt out along them, so several tests
 * compare the finished list with the counts computed separately. Results must depend on the seed
 * and the input alone, without disturbing the global random source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Random.h"
#include "master/ArtMasterCreator.h"

using namespace Quillory;

namespace {

// Deals world ids in turn: with 8 worlds, art 0 gets world 1, art 7 gets world 8 and art 8 gets
// world 1 again. The list is therefore not sorted by world, and any sorted order seen after a
// shuffle comes from the shuffle. The number of worlds must not be zero, as it is the divisor.
ArtMasterCreator::ArtList makeArts(int count, int worlds) {
    ArtMasterCreator::ArtList arts;
    for (int i = 0; i < count; ++i) {
        auto art = std::make_shared<ArtMaster>();
        art->art_id = 100 + i;
        art->file_name = "pic_" + std::to_string(i);
        art->world_id = i % worlds + 1;
        arts.push_back(art);
    }
    return arts;
}

std::vector<int32_t> worldsOf(const ArtMasterCreator::ArtList& arts) {
    std::vector<int32_t> ids;
    for (const auto& a : arts) ids.push_back(a->world_id);
    return ids;
}

}  // namespace

TEST(ArtMasterCreator, FirstWorldsHoldThreeFiveAndSeven) {
    struct Case {
        int32_t arts;
        std::vector<int32_t> counts;
    };
    // Fifteen arts fill the base 3, 5, 7. Extras go from the last world backwards and around
    // again: 16 adds one to the third, 17 also to the second, 18 also to the first, and 19 returns
    // to the third for 4, 6, 9.
    const Case cases[] = {{15, {3, 5, 7}}, {16, {3, 5, 8}}, {17, {3, 6, 8}}, {18, {4, 6, 8}}, {19, {4, 6, 9}}};
    for (const auto& c : cases)
        for (int32_t seed : {0, 1, 7, 99999, -42}) EXPECT_EQ(ArtMasterCreator::makeArtCountList(seed, c.arts), c.counts) << c.arts << " seed " << seed;
}

// After the first 15 arts exactly 5 remain, the smallest size a later world may have, so the seed
// has nothing left to decide.
TEST(ArtMasterCreator, TwentyArtsGiveTheFourthWorldFive) {
    for (int32_t seed = 0; seed < 50; ++seed)
        EXPECT_EQ(ArtMasterCreator::makeArtCountList(seed, 20), (std::vector<int32_t>{3, 5, 7, 5})) << seed;
}

TEST(ArtMasterCreator, LaterWorldsHoldFiveToTwelveAndTheCountsAddUp) {
    std::set<std::vector<int32_t>> seen;
    for (int32_t seed = 0; seed < 30; ++seed) {
        auto counts = ArtMasterCreator::makeArtCountList(seed, 120);
        EXPECT_EQ(ArtMasterCreator::getSum(counts), 120);
        // Without a fourth world the loop below would run zero times and pass without checking
        // anything.
        ASSERT_GE(counts.size(), 4u);
        for (size_t i = 3; i < counts.size(); ++i) {
            EXPECT_GE(counts[i], 5) << seed;
            // A remainder of 1 to 4 is too small for a world of its own, so the largest possible
            // last world is 12 + 4 = 16.
            EXPECT_LE(counts[i], 16) << seed;  // 12 at most, plus what a short last world folds in
        }
        EXPECT_EQ(ArtMasterCreator::makeArtCountList(seed, 120), counts);
        seen.insert(counts);
    }
    // Guards against a seed that is accepted but has no effect: 30 seeds must give more than 10
    // different splits.
    EXPECT_GT(seen.size(), 10u);
}

TEST(ArtMasterCreator, LeavesTheGlobalRandomSourceAlone) {
    engine::Random::initState(5);
    // The state is copied after seeding and compared after both seeded calls, so they must either
    // use a generator of their own or put the global one back.
    auto before = engine::Random::state();
    ArtMasterCreator::makeArtCountList(3, 100);
    ArtMasterCreator::shuffleArtMasterList(3, makeArts(60, 6));
    EXPECT_EQ(engine::Random::state(), before);
}

TEST(ArtMasterCreator, WeightsGrowByTen) {
    EXPECT_EQ(ArtMasterCreator::makeWeightList(1, 4), (std::vector<float>{10.f, 20.f, 30.f, 40.f}));
    EXPECT_TRUE(ArtMasterCreator::makeWeightList(1, 0).empty());
    EXPECT_EQ(ArtMasterCreator::getSum({3, 5, 7}), 15);
}

TEST(ArtMasterCreator, WeightedCountsGiveFiveEachAndLeanTheRestToLaterWorlds) {
    auto arts = makeArts(300, 10);
    auto counts = ArtMasterCreator::makeArtCountList(11, arts);
    ASSERT_EQ(counts.size(), 10u);
    EXPECT_EQ(ArtMasterCreator::getSum(counts), 300);
    for (int32_t c : counts) EXPECT_GE(c, 5);
    // Five for each of the 10 worlds uses 50 arts and the other 250 lean towards later worlds. As
    // the sum is already known to be 300, the last five worlds hold 300 - firstHalf.
    int firstHalf = counts[0] + counts[1] + counts[2] + counts[3] + counts[4];
    EXPECT_LT(firstHalf, 300 - firstHalf);
    EXPECT_EQ(ArtMasterCreator::makeArtCountList(11, arts), counts);

    // Four worlds of five use up all 20 arts, so the weights have nothing left to share out.
    auto exact = ArtMasterCreator::makeArtCountList(11, makeArts(20, 4));
    EXPECT_EQ(exact, (std::vector<int32_t>{5, 5, 5, 5}));
}

TEST(ArtMasterCreator, ShuffleIsDeterministicPerSeedAndFillsEveryWorld) {
    // Builds new arts on each call because the list holds shared pointers: a shuffle that writes
    // world ids into the records would otherwise change the input of the next run.
    auto lineUp = [](int32_t seed) {
        auto arts = makeArts(80, 8);
        auto shuffled = ArtMasterCreator::shuffleArtMasterList(seed, arts);
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (const auto& a : shuffled) pairs.emplace_back(a->art_id, a->world_id);
        return pairs;
    };
    auto a = lineUp(4);
    EXPECT_EQ(lineUp(4), a);
    EXPECT_NE(lineUp(5), a);

    auto arts = makeArts(80, 8);
    auto shuffled = ArtMasterCreator::shuffleArtMasterList(4, arts);
    EXPECT_EQ(shuffled.size(), 80u);
    std::map<int32_t, int> perWorld;
    for (const auto& art : shuffled) ++perWorld[art->world_id];
    EXPECT_EQ(perWorld.size(), 8u);
    EXPECT_EQ(perWorld.count(0), 0u);
    for (auto [world, count] : perWorld) EXPECT_GE(count, 5) << world;
    // Recomputes the counts from the same seed and an equal, unshuffled list. Index w belongs to
    // world w + 1, so counts[0] is compared with perWorld[1].
    auto counts = ArtMasterCreator::makeArtCountList(4, makeArts(80, 8));
    for (size_t w = 0; w < counts.size(); ++w) EXPECT_EQ(perWorld[int32_t(w + 1)], counts[w]);
    // The world ids run in order along the shuffled list.
    auto ids = worldsOf(shuffled);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
}

TEST(ArtMasterCreator, GroupsAreInterleaved) {
    ArtMasterCreator::ArtList arts;
    // The ids are out of order, the old world 9 must be overwritten, and "unnamed" has no entry in
    // the group list below, so it has to drop out.
    for (auto [id, file] : std::vector<std::pair<int, std::string>>{{3, "a"}, {1, "b"}, {2, "c"}, {4, "unnamed"}}) {
        auto art = std::make_shared<ArtMaster>();
        art->art_id = id;
        art->file_name = file;
        art->world_id = 9;
        arts.push_back(art);
    }
    auto result = ArtMasterCreator::createArtMasterList(arts, {{"a", 0}, {"b", 0}, {"c", 1}});
    // Order a, c, b: world 1 takes the first three (a count of 3), groups set.
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(arts.size(), 3u);  // the unnamed art left the given list too
    // The result comes back sorted by art_id, not in the a, c, b order in which the world was
    // filled.
    EXPECT_EQ(result[0]->art_id, 1);
    EXPECT_EQ(result[1]->art_id, 2);
    EXPECT_EQ(result[2]->art_id, 3);
    for (const auto& art : result) EXPECT_EQ(art->world_id, 1);
    EXPECT_EQ(result[0]->_group_id_, 0);  // b
    EXPECT_EQ(result[1]->_group_id_, 1);  // c
}

TEST(ArtMasterCreator, CreateFillsWorldsInInterleavedOrder) {
    ArtMasterCreator::ArtList arts;
    ArtMasterCreator::ArtGroupDic groups;
    for (int i = 0; i < 16; ++i) {
        auto art = std::make_shared<ArtMaster>();
        art->art_id = i + 1;
        art->file_name = "f" + std::to_string(i);
        arts.push_back(art);
        // Four groups of four arts, with neighbouring arts in different groups.
        groups.emplace_back(art->file_name, i % 4);
    }
    auto result = ArtMasterCreator::createArtMasterList(arts, groups);
    ASSERT_EQ(result.size(), 16u);
    std::map<int32_t, std::vector<int32_t>> groupsByWorld;
    for (const auto& art : result) groupsByWorld[art->world_id].push_back(art->_group_id_);
    // Sixteen arts split into 3, 5 and 8, the same counts makeArtCountList gives for 16.
    EXPECT_EQ(groupsByWorld[1].size(), 3u);
    EXPECT_EQ(groupsByWorld[2].size(), 5u);
    EXPECT_EQ(groupsByWorld[3].size(), 8u);
    // The first world takes one art of each of groups 0, 1 and 2.
    auto first = groupsByWorld[1];
    // Sorted because only the set of groups in the first world matters here, not the order of its
    // arts.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<int32_t>{0, 1, 2}));
}
