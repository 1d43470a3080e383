/*
 * Checks the play statistics, the settings, identity and tutorial flag, and two debug logs. The
 * statistics service is one object that outlives scenes, while the record it writes to belongs to
 * the loaded manager, so it has to find the record of whichever scene is current. Medal, world and
 * sound counts come from the record lists; the reward counters are stored fields that go up by one
 * a call. One log is part of the save, the other is a list in memory.
 */
#include "DataTest.h"
#include "data/DebugDataLogic.h"
#include "data/DebugLogic.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/PlayerDataLogic.h"
#include "data/StatsService.h"
#include "data/TutorialLogic.h"
#include "engine/core/Time.h"

using namespace Quillory;

using StatsLogic = DataTest;

TEST_F(StatsLogic, LoginsCountOnlyAfterMoreThanADay) {
    startScene();
    auto stats = StatsService::getInstance();
    EXPECT_EQ(stats->gameObject().name(), "STATS_SERVICE");
    stats->init();
    auto data = stats->getStatsData();
    EXPECT_EQ(data->login_count, 1) << "the first start counts: the last login is year 1";
    EXPECT_EQ(data->createdAt, at(12, 0, 0));
    EXPECT_EQ(data->loginedAt, at(12, 0, 0));

    setNow(at(12, 0, 0).addSeconds(23 * 3600));
    stats->init();
    EXPECT_EQ(data->login_count, 1);
    // 25 h is more than a day after the first login but only 2 h after the previous call. It
    // counts, so a call that adds no login must leave loginedAt where it was.
    setNow(at(12, 0, 0).addSeconds(25 * 3600));
    stats->init();
    EXPECT_EQ(data->login_count, 2);
    EXPECT_EQ(data->createdAt, at(12, 0, 0)) << "set once";
    setNow(at(12, 0, 0).addSeconds(25 * 3600 + 86400));
    stats->init();
    EXPECT_EQ(data->login_count, 2) << "exactly a day is not more than a day";
    // A clock set back by more than a day counts too.
    setNow(at(12, 0, 0).addSeconds(-2 * 86400));
    // The last counted login was at 25 h and the clock now stands at -48 h. The gap of 73 h counts
    // by its size, whatever its direction.
    stats->init();
    EXPECT_EQ(data->login_count, 3);
}

TEST_F(StatsLogic, TheServiceSurvivesScenesAndAddsFrameTimeToTheLoadedRecord) {
    auto stats = StatsService::getInstance();
    h.step(10);  // no records loaded: nothing to add to, and no manager is made for it
    EXPECT_FALSE(DatabaseManager::existing());
    auto& db = startScene();
    engine::Time::setTargetFrameRate(30);
    // 30 frames at 30 a second add up to 1 s; the tolerance covers rounding in the summed frame
    // times.
    h.step(30);
    EXPECT_NEAR(db.playerStatsData->play_time, 1.0, 1e-4);
    newScene();
    // The service is the same object as before, but nothing saved its record, so the new scene
    // reads 0 again.
    EXPECT_EQ(StatsService::getInstance(), stats);
    EXPECT_NEAR(startScene().playerStatsData->play_time, 0.0, 1e-9) << "unsaved play time is gone";
}

TEST_F(StatsLogic, CountsOverTheRecords) {
    auto& db = startScene();
    // The middle number of each row decides whether a track counts as won: 0 and -1 do not, 2 and
    // 5 do. Of the five sounds owned below, only 3 and 4 pass, as 77 has no row.
    useMasters({}, {{1, 0, 1}, {2, -1, 2}, {3, 2, 3}, {4, 5, 4}});
    // Scores 3, 2 and 1 are gold, silver and bronze; the 0 must not appear in any of the three
    // counts.
    for (int score : {3, 3, 2, 1, 0}) {
        auto art = std::make_shared<ArtData>();
        art->high_score = score;
        db.artDataList.push_back(art);
    }
    for (bool clear : {true, false, true}) {
        auto world = std::make_shared<WorldData>();
        world->is_clear = clear;
        db.worldDataList.push_back(world);
    }
    for (int id : {1, 2, 3, 4, 77}) {
        auto sound = std::make_shared<SoundData>();
        sound->sound_id = id;
        db.soundDataList.push_back(sound);
    }
    auto stats = StatsService::getInstance();
    EXPECT_EQ(stats->getArtGoldCount(), 2);
    EXPECT_EQ(stats->getArtSilverCount(), 1);
    EXPECT_EQ(stats->getArtBronzeCount(), 1);
    EXPECT_EQ(stats->getWorldClearCount(), 2);
    EXPECT_EQ(stats->getHaveSoundCount(), 2) << "given tracks and unknown ones do not count";
    EXPECT_EQ(stats->getTicketAmount(), 3);
    EXPECT_EQ(stats->getCoinAmount(), 0);
    stats->attachRewardTicketCount();
    // Called twice, so that a mix-up with the ticket or error counter, each raised once, would
    // show.
    stats->attachRewardCoinCount();
    stats->attachRewardCoinCount();
    stats->attachRewardErrorCount();
    stats->attachInterstitialCount();
    EXPECT_EQ(db.playerStatsData->reward_ticket_count, 1);
    EXPECT_EQ(db.playerStatsData->reward_coin_count, 2);
    EXPECT_EQ(db.playerStatsData->reward_error_count, 1);
    EXPECT_EQ(db.playerStatsData->interstitial_count, 1);
    // The result is the second moment less the first, so an earlier second one gives a negative
    // number.
    EXPECT_EQ(stats->getDiffSeconds(at(12, 0, 0), at(11, 59, 0)), -60);
    EXPECT_EQ(stats->getNow(), at(12, 0, 0));
}

TEST_F(StatsLogic, SettingsIdentityAndTutorialFlag) {
    startScene();
    EXPECT_EQ(PlayerConfigDataLogic::getBgmVolume(), 0.8f);
    // Two different values, so that a setter writing to the wrong volume would be noticed.
    PlayerConfigDataLogic::setBgmVolume(0.3f);
    PlayerConfigDataLogic::setSeVolume(0.6f);
    EXPECT_EQ(PlayerConfigDataLogic::getPlayerConfigData()->bgm_volume, 0.3f);
    EXPECT_EQ(PlayerConfigDataLogic::getSeVolume(), 0.6f);
    EXPECT_FALSE(PlayerConfigDataLogic::isDeveloper());
    PlayerConfigDataLogic::setIsDeveloper(1);
    EXPECT_TRUE(PlayerConfigDataLogic::isDeveloper());
    PlayerConfigDataLogic::setLanguage(2);
    EXPECT_EQ(PlayerConfigDataLogic::getLanguage(), 2);

    std::string uid = PlayerDataLogic::getUid();
    EXPECT_EQ(uid.size(), 32u);
    // The open form is the first seven characters, and a shorter id is returned whole.
    EXPECT_EQ(PlayerDataLogic::toOpenUid(uid), uid.substr(0, 7));
    EXPECT_EQ(PlayerDataLogic::toOpenUid("0123456789abcdef0123456789abcdef"), "0123456");
    EXPECT_EQ(PlayerDataLogic::toOpenUid("abc"), "abc");

    EXPECT_FALSE(TutorialLogic::hasDrag());
    TutorialLogic::setHasDrag();
    EXPECT_TRUE(TutorialLogic::hasDrag());
}

TEST_F(StatsLogic, ThePersistentLogKeepsTheLastFiftyLinesAndSavesAtOnce) {
    startScene();
    for (int n = 1; n <= 51; ++n) {
        setNow(at(12, 0, 0).addSeconds(n));
        DebugDataLogic::addMessage("line " + std::to_string(n));
    }
    auto& list = DatabaseManager::i()->debugDataList;
    // ASSERT stops the test here if the size is wrong, since front() and back() on an empty list
    // are undefined.
    ASSERT_EQ(list.size(), 50u);
    EXPECT_EQ(list.front()->message, "line 2");
    EXPECT_EQ(list.back()->message, "line 51");
    EXPECT_EQ(list.back()->createdAt, at(12, 0, 51));
    // Nothing in this test calls a save, so the lines can only return in the new scene if
    // addMessage stored them itself.
    newScene();
    auto& again = startScene();
    ASSERT_EQ(again.debugDataList.size(), 50u);
    EXPECT_EQ(again.debugDataList.front()->message, "line 2");
}

TEST_F(StatsLogic, TheMemoryLogJoinsLinesWithLineFeeds) {
    // The list is static and outlives a test, so it is cleared here and again at the end to keep
    // lines from leaking in or out.
    DebugLogic::messageList.clear();
    EXPECT_EQ(DebugLogic::getMessage(), "");
    DebugLogic::addMessage("one");
    DebugLogic::addMessage("two");
    // Each line is closed by a line feed, the last one too, so the text does not end on "two".
    EXPECT_EQ(DebugLogic::getMessage(), "one\ntwo\n");
    DebugLogic::messageList.clear();
}
