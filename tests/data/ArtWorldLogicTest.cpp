/*
 * Checks the rules for worlds and arts: what a world costs and pays, when arts get records, and
 * how lists are ordered and filtered. Two kinds of data meet here: master tables, which say which
 * art belongs to which world, and the player's records, held by the scene's manager. A test that
 * needs records starts the scene, sets the tables, adds world records, opens a world and then
 * calls initializeWorldArtData, because arts get their records from worlds already opened. The
 * clock is frozen, so time stamps and orders by time are exact.
 */
#include "DataTest.h"
#include "data/ArtDataLogic.h"
#include "data/WorldDataLogic.h"

using namespace Quillory;

using ArtWorldLogic = DataTest;

namespace {
// World 1 holds arts 101-103, world 2 arts 201-202, world 3 art 301.
void threeWorlds() {
    // The tables alone give the player nothing: the loop adds a record for each world, and those
    // start closed, so a test must still open a world before its arts appear.
    DataTest::useMasters({{101, 1}, {102, 1}, {103, 1}, {201, 2}, {202, 2}, {301, 3}});
    for (int w = 1; w <= 3; ++w) WorldDataLogic::addWorldData(w);
}
// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
std::vector<int32_t> ids(const std::vector<std::shared_ptr<ArtData>>& list) {
    std::vector<int32_t> out;
    for (const auto& a : list) out.push_back(a->art_id);
    return out;
}
}  // namespace

// The rows follow one pattern: the base is 30 doubled for each world after the first, so world 4
// has 30 * 8 = 240. The price is the base times the world id less one, 240 * 3 = 720, but the
// factor stops at 12: world 24 costs 251658240 * 12. Silver is the base, gold twice that, and
// bronze four fifths cut down to a multiple of ten, 192 becoming 190.
TEST_F(ArtWorldLogic, PricesAndRewardsMatchTheTellingRows) {
    useMasters({});  // no world table: the world id stands in for the price step
    struct Row { int p; double base, price, bronze, silver, gold, goldEasy, goldVeryEasy; };
    const Row rows[] = {
        {1, 30, 0, 20, 30, 60, 30, 15},
        {2, 60, 60, 40, 60, 120, 60, 30},
        {3, 120, 240, 90, 120, 240, 120, 60},
        {4, 240, 720, 190, 240, 480, 240, 120},
        {7, 1920, 11520, 1530, 1920, 3840, 1920, 960},
        {13, 122880, 1474560, 98300, 122880, 245760, 122880, 61440},
        {24, 251658240, 3019898880, 201326590, 251658240, 503316480, 251658240, 125829120},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.p);
        EXPECT_EQ(WorldDataLogic::makeBasePrice(r.p), r.base);
        EXPECT_EQ(WorldDataLogic::makeWorldPrice(r.p), r.price);
        EXPECT_EQ(WorldDataLogic::makeWorldReward(r.p, 1), r.bronze);
        EXPECT_EQ(WorldDataLogic::makeWorldReward(r.p, 2), r.silver);
        EXPECT_EQ(WorldDataLogic::makeWorldReward(r.p), r.silver);
        EXPECT_EQ(WorldDataLogic::makeWorldReward(r.p, 3), r.gold);
        EXPECT_EQ(WorldDataLogic::makeWorldClearReward(r.p), r.gold);
        // Rank 0 pays as silver does, the same as leaving the rank out.
        EXPECT_EQ(WorldDataLogic::makeWorldReward(r.p, 0), r.silver);
        double gold = WorldDataLogic::makeWorldReward(r.p, 3);
        EXPECT_EQ(WorldDataLogic::makeDifficutyReward(gold, Difficulty::NORMAL), r.gold);
        EXPECT_EQ(WorldDataLogic::makeDifficutyReward(gold, Difficulty::EASY), r.goldEasy);
        EXPECT_EQ(WorldDataLogic::makeDifficutyReward(gold, Difficulty::VERY_EASY), r.goldVeryEasy);
    }
    // The cut can leave a reward off the tens, and never below 10.
    EXPECT_EQ(WorldDataLogic::makeDifficutyReward(WorldDataLogic::makeWorldReward(3, 1), Difficulty::EASY), 45);
    // World 1 pays 20 for bronze; a quarter of that is 5, which is raised to the minimum of 10.
    EXPECT_EQ(WorldDataLogic::makeDifficutyReward(WorldDataLogic::makeWorldReward(1, 1), Difficulty::VERY_EASY), 10);
    // The cut floors: a bronze quarter of 90 and of 190 pays 22 and 47, never 23 and 48.
    EXPECT_EQ(WorldDataLogic::makeDifficutyReward(WorldDataLogic::makeWorldReward(3, 1), Difficulty::VERY_EASY), 22);
    EXPECT_EQ(WorldDataLogic::makeDifficutyReward(WorldDataLogic::makeWorldReward(4, 1), Difficulty::VERY_EASY), 47);
    EXPECT_EQ(WorldDataLogic::makeDifficutyReward(95, Difficulty::EASY), 47);
}

// The table holds just two worlds, yet world 13 is charged twelve steps and not one, so the price
// doesn't depend on a world's position in the table.
TEST_F(ArtWorldLogic, PricesUseTheWorldTablesPriceStep) {
    useMasters({{101, 1}, {1301, 13}});
    size_t warnings = h.warnings().size();
    EXPECT_EQ(WorldDataLogic::makeWorldPrice(1), 0);
    EXPECT_EQ(WorldDataLogic::makeWorldPrice(13), 122880.0 * 12);
    EXPECT_EQ(h.warnings().size(), warnings) << "both worlds are in the table";
}

TEST_F(ArtWorldLogic, OpeningAWorldAddsItsArtsOnceAndOpened) {
    startScene();
    threeWorlds();
    // An art without a record reads as STATUS_CLOSED rather than failing.
    EXPECT_EQ(ArtDataLogic::getArtStatus(201), ArtDataLogic::STATUS_CLOSED);
    WorldDataLogic::toStatusOpened(1);
    ArtDataLogic::initializeWorldArtData();
    EXPECT_EQ(ids(ArtDataLogic::getArtDataList()), (std::vector<int32_t>{101, 102, 103}));
    EXPECT_EQ(ArtDataLogic::getArtStatus(101), ArtDataLogic::STATUS_OPENED);
    EXPECT_EQ(ArtDataLogic::getArtData(101)->updatedAt, at(12, 0, 0));
    EXPECT_EQ(ArtDataLogic::getArtStatus(201), 99) << "an art of a closed world has no record";

    setNow(at(12, 5, 0));
    WorldDataLogic::toStatusOpened(2);
    ArtDataLogic::initializeWorldArtData();
    // The repeated call is deliberate: arts that already have a record must not be added again, or
    // 201 and 202 would appear twice below.
    ArtDataLogic::initializeWorldArtData();
    EXPECT_EQ(ids(ArtDataLogic::getArtDataList()), (std::vector<int32_t>{101, 102, 103, 201, 202}));
    EXPECT_EQ(ids(ArtDataLogic::getArtDataList(2)), (std::vector<int32_t>{201, 202}));
    EXPECT_TRUE(WorldDataLogic::hasOpened(2));
    EXPECT_FALSE(WorldDataLogic::hasOpened(3));
    EXPECT_FALSE(WorldDataLogic::hasOpened(9));
    // World 3 still has one art without a record, so 301 comes back although the world is closed;
    // world 1 has none left to offer.
    EXPECT_EQ(ArtDataLogic::makeNewArtIds(3, 5), (std::vector<int32_t>{301}));
    EXPECT_TRUE(ArtDataLogic::makeNewArtIds(1, 5).empty());
}

TEST_F(ArtWorldLogic, StatusChangesStampTheTimeAndHighScoresAreTheCallersChoice) {
    startScene();
    threeWorlds();
    WorldDataLogic::toStatusOpened(1);
    ArtDataLogic::initializeWorldArtData();
    setNow(at(13, 0, 0));
    ArtDataLogic::toStatusCleared(102);
    ArtDataLogic::updateHighScore(102, 2);
    setNow(at(14, 0, 0));
    ArtDataLogic::toStatusCleared(103);
    // A replay cleared again moves the time even with the same status.
    setNow(at(15, 0, 0));
    // Art 102 now carries 15:00, 103 has 14:00 and 101 still 12:00 from its creation, which gives
    // the newest-first order 102, 103, 101. If the second clear kept the old 13:00, 103 would
    // lead.
    ArtDataLogic::toStatusCleared(102);
    EXPECT_EQ(ids(ArtDataLogic::getArtDataListUpdated()), (std::vector<int32_t>{102, 103, 101}));
    EXPECT_EQ(ids(ArtDataLogic::getArtDataListUpdated(1)), (std::vector<int32_t>{102, 103, 101}));
    // Art 101 is the one not yet cleared, so it comes before the two cleared ones.
    EXPECT_EQ(ids(ArtDataLogic::sortNonClearedList(ArtDataLogic::getArtDataList())), (std::vector<int32_t>{101, 102, 103}));
    EXPECT_EQ(ArtDataLogic::getHighScore(102), 2);
    EXPECT_EQ(ArtDataLogic::getHighScore(999), 0);
    ArtDataLogic::toStatusOpened(999);  // no record: nothing happens
    EXPECT_EQ(ArtDataLogic::getArtStatus(999), ArtDataLogic::STATUS_CLOSED);

    // The records handed out are the manager's own; the list is a copy.
    auto list = ArtDataLogic::getArtDataList();
    list.front()->high_score = 3;
    list.clear();
    EXPECT_EQ(ArtDataLogic::getHighScore(101), 3);
    EXPECT_EQ(ArtDataLogic::getArtDataList().size(), 3u);
}

TEST_F(ArtWorldLogic, ArtsGoneFromTheTableAreLeftOutOfWorldLists) {
    startScene();
    threeWorlds();
    ArtDataLogic::addArtData(999);
    ArtDataLogic::addArtData(101);
    // Art 999 has a record but no master row, so its world can't be found and the list for world 1
    // passes over it.
    EXPECT_EQ(ids(ArtDataLogic::getArtDataList(1)), (std::vector<int32_t>{101}));
    // The record itself is kept: it gives its own status, not the one reported for an art without
    // a record.
    EXPECT_EQ(ArtDataLogic::getArtStatus(999), ArtDataLogic::STATUS_LOCKED);
}

TEST_F(ArtWorldLogic, WorldRecordsStartClosedAndAMissingOneIsNoCrash) {
    startScene();
    WorldDataLogic::addWorldData(4);
    auto world = WorldDataLogic::getWorldData(4);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->status, WorldDataLogic::STATUS_CLOSED);
    EXPECT_FALSE(world->is_clear);
    WorldDataLogic::setIsClear(4);
    EXPECT_TRUE(WorldDataLogic::getWorldData(4)->is_clear);
    size_t warnings = h.warnings().size();
    WorldDataLogic::toStatusOpened(5);
    WorldDataLogic::setIsClear(5);
    EXPECT_FALSE(WorldDataLogic::getWorldData(5));
    // World 5 has no record. Trying to change it warns and creates nothing, while merely looking
    // it up returns null; the three calls add two warnings in all.
    EXPECT_EQ(h.warnings().size(), warnings + 2);
}
