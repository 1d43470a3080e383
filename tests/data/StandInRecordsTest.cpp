#include "DataTest.h"
#include "data/KvsSaveWrapper.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/PlayerDataLogic.h"
#include "data/PlayerTicketDataLogic.h"
#include "data/StatsService.h"
#include "data/TutorialLogic.h"

using namespace Quillory;

using StandInRecords = DataTest;

namespace {
// Counts matching lines, not matches: a line that holds the fragment twice still adds one.
size_t count(const std::vector<std::string>& lines, const std::string& fragment) {
    size_t n = 0;
    for (const auto& l : lines) n += l.find(fragment) != std::string::npos;
    return n;
}
}  // namespace

// A scene that loads the save without initializeDataList used to crash on the first rule
// call: every single-record accessor now reads the new-player values.
TEST_F(StandInRecords, MissingRecordsReadAsANewPlayerWithOneWarningEach) {
    auto db = DatabaseManager::i();
    db->loadAll();
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 3);
    EXPECT_EQ(PlayerCoinDataLogic::getAmount(), 0);
    EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), 0);
    EXPECT_EQ(PlayerConfigDataLogic::getBgmVolume(), 0.8f);
    EXPECT_EQ(PlayerConfigDataLogic::getSeVolume(), 0.8f);
    EXPECT_EQ(PlayerConfigDataLogic::getLanguage(), 0);
    EXPECT_FALSE(PlayerConfigDataLogic::isDeveloper());
    EXPECT_FALSE(TutorialLogic::hasDrag());
    EXPECT_EQ(PlayerDataLogic::getUid(), "") << "no made-up identity";
    EXPECT_EQ(StatsService::getInstance()->getTicketAmount(), 3);
    EXPECT_EQ(StatsService::getInstance()->getStatsData()->login_count, 0);
    // Changes stay in the stand-in for the scene, and each record warned once.
    PlayerTicketDataLogic::detach(1);
    PlayerCoinDataLogic::attach(50);
    TutorialLogic::setHasDrag();
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 2);
    EXPECT_EQ(PlayerCoinDataLogic::getAmount(), 50);
    EXPECT_TRUE(TutorialLogic::hasDrag());
    for (const char* key : {"PlayerTicketData", "PlayerCoinData", "PlayerBonusTicketData", "PlayerConfigData",
                            "PlayerTutorialData", "PlayerData", "PlayerStatsData"})
        EXPECT_EQ(count(h.warnings(), std::string(key) + " is not loaded in this scene"), 1u) << key;
}

TEST_F(StandInRecords, StandInsAreNeverSavedAndTheNewPlayerTestStillHolds) {
    auto db = DatabaseManager::i();
    db->loadAll();
    PlayerCoinDataLogic::attach(50);
    EXPECT_EQ(PlayerDataLogic::getUid(), "");
    EXPECT_FALSE(db->hasInitialized());
    EXPECT_FALSE(db->playerCoinData) << "not added to the manager's records";
    db->saveAll();
    EXPECT_FALSE(KvsSaveWrapper::hasKey("PlayerCoinData"));
    EXPECT_FALSE(KvsSaveWrapper::hasKey("PlayerData"));
    newScene();
    auto& fresh = startScene();
    EXPECT_TRUE(fresh.hasInitialized());
    EXPECT_EQ(PlayerCoinDataLogic::getAmount(), 0);
    // Changes made through the getter reach the save only if it returns the manager's own record.
    EXPECT_EQ(fresh.getPlayerCoinData(), fresh.playerCoinData) << "loaded records are read as they are";
}
