/*
 * Plays the bonus card scene through real scene loads: a visit seeds the save, taps two cards,
 * closes the dialogs that follow and reads the result back from the database. BonusVisit carries
 * the shared steps, and the expected sums are built from the same world reward the coin prizes are
 * based on. The database is global state, so the order matters: seed, save, load the scene, play,
 * then reload before checking what was kept.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bonus/BonusSceneManager.h"
#include "bonus/ConcentrationManager.h"
#include "data/BonusDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/SoundDataLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "screenkit/DialogManager.h"
#include "tests/screenkit/DialogTestKit.h"
#include "data/UnitLogic.h"
#include "master/MasterLogic.h"
#include "master/StringManager.h"
#include "tests/bonus/CardStatuses.h"

using namespace engine;
using namespace Quillory;

namespace {

// The bonus scene over a save that holds three stamps, an opened world 1, one owned track
// and, when given, a board in play.
struct BonusVisit {
    Harness h;

    // With no ids no board is added, and the scene deals one itself. When ids are given, statuses
    // runs parallel to them: entry n is the state of the card at position n.
    explicit BonusVisit(std::vector<int32_t> ids = {}, std::vector<int32_t> statuses = {}, bool ownsATrack = true) {
        auto db = DatabaseManager::i();
        db->loadAll();
        db->initializeDataList();
        PlayerBonusTicketDataLogic::attach(3);
        WorldDataLogic::addWorldData(1);
        WorldDataLogic::toStatusOpened(1);
        if (ownsATrack) SoundDataLogic::addSoundData(1);
        if (!ids.empty()) BonusDataLogic::addBonusData(ids, std::make_shared<std::vector<int32_t>>(statuses));
        // Written before the scene loads, so a later reload() comes back to this state if the game
        // has saved nothing since.
        db->saveAll();
        visit();
    }

    // Fatal assertions compile only in functions that return void, so these checks cannot stand in
    // the constructor body. It can be called again after reload() to play a further visit in the
    // same harness.
    void visit() {
        ASSERT_TRUE(h.loadScene("Bonus"));
        h.step(2);
        ASSERT_TRUE(pressDialog(0));  // the prize list
    }

    std::shared_ptr<DialogManager::Param> dialog() { return DialogTestKit::shown(); }

    bool pressDialog(int index) { return DialogTestKit::press(h, index); }

    ConcentrationManager& game() { return *ConcentrationManager::getInstance(); }

    // The wait after the tap lets the card turn; after the second card of a pair, the tests expect
    // the result dialog as soon as this returns.
    void turn(int32_t position) {
        game().tap(position);
        h.stepSeconds(0.6);
    }

    // The two first positions holding `id`, or holding different ids.
    std::pair<int32_t, int32_t> pairOf(int32_t id) {
        std::vector<int32_t> at;
        for (auto& c : game().cardParamList)
            if (c.card_id == id && c.cardStatus != PAIRED) at.push_back(c.position_id);
        // at() throws when fewer than two unpaired cards hold the id, which ends the test instead
        // of reading past the list.
        return {at.at(0), at.at(1)};
    }
    std::pair<int32_t, int32_t> mismatch() {
        auto& cards = game().cardParamList;
        // Compares with the first card, taken to lie at position 0: ids 1000, 1000, 1002 give the
        // positions 0 and 2.
        for (auto& c : cards)
            if (c.card_id != cards[0].card_id) return {0, c.position_id};
        return {0, 1};
    }

    // The save as the next scene reads it.
    void reload() {
        // The scene goes before the data is read again. Until the next visit(), tests look only at
        // the data classes, not at game() or dialog().
        World::get().unloadScene();
        auto db = DatabaseManager::i();
        db->loadAll();
    }
};

double base() { return WorldDataLogic::makeWorldReward(1, 2); }

}  // namespace

TEST(BonusScene, AMismatchUsesTheStampsAndKeepsTheBoardForTheNextVisit) {
    BonusVisit v;
    const auto ids = [&] {
        std::vector<int32_t> out;
        for (auto& c : v.game().cardParamList) out.push_back(c.card_id);
        return out;
    }();
    // Counts the cards and names no positions, so the check holds for any order of the deal.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1001), 4);
    auto [a, b] = v.mismatch();
    v.turn(a);
    v.turn(b);
    ASSERT_TRUE(v.dialog());
    EXPECT_EQ(v.dialog()->body, StringManager::get("BONUS_FAILED"));
    v.h.stepSeconds(0.3);
    v.h.saveScreenshot("bonus_failed_dialog");
    // Nothing is saved before the last dialog closes.
    v.reload();
    // The dialog is still open here, so the reload finds the three stamps and the missing board of
    // the constructor's save.
    EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), 3);
    EXPECT_EQ(BonusDataLogic::getCurrentBonusId(), 0);

    BonusVisit again;
    auto [c, d] = again.mismatch();
    again.turn(c);
    again.turn(d);
    // Closing this dialog is the step that the first half left out; the spent stamps and the board
    // are in the save only after it.
    ASSERT_TRUE(again.pressDialog(0));
    again.h.stepSeconds(0.3);
    again.reload();
    EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), 0);
    const int32_t board = BonusDataLogic::getCurrentBonusId();
    // Fatal, because 0 means no current board and the next lines read through the board's data.
    ASSERT_NE(board, 0);
    auto saved = BonusDataLogic::getBonusData(board);
    EXPECT_EQ((*saved->cardStatuses)[size_t(c)], SEEN);
    EXPECT_EQ((*saved->cardStatuses)[size_t(d)], SEEN);
    // A copy of the ids, so the comparison does not depend on data that the next visit may
    // replace.
    const auto savedIds = *saved->cardIds;

    // The next visit plays the same board, the seen cards faint on their backs.
    PlayerBonusTicketDataLogic::attach(3);
    // The mismatch left no stamps, so three new ones are saved before the scene loads again.
    DatabaseManager::i()->saveAll();
    again.visit();
    std::vector<int32_t> now;
    for (auto& card : again.game().cardParamList) now.push_back(card.card_id);
    // Compares the order too: the same cards dealt afresh in other places would fail.
    EXPECT_EQ(now, savedIds);
    EXPECT_EQ(again.game().cardParamList[size_t(c)].cardStatus, SEEN);
}

TEST(BonusScene, APairOfLotsOfCoinsPaysTwiceTheBase) {
    BonusVisit v;
    auto [a, b] = v.pairOf(BonusDataLogic::LOT_COIN);
    v.turn(a);
    v.turn(b);
    ASSERT_TRUE(v.dialog());
    EXPECT_NE(v.dialog()->body.find(UnitLogic::toUnit(2 * base())), std::string::npos) << v.dialog()->body;
    v.h.stepSeconds(0.3);
    v.h.saveScreenshot("bonus_coin_dialog");
    ASSERT_TRUE(v.pressDialog(0));
    v.h.stepSeconds(0.3);
    v.reload();
    // An exact sum from an empty purse, so a prize paid twice would show.
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), 2 * base());
    auto saved = BonusDataLogic::getBonusData(BonusDataLogic::getCurrentBonusId());
    EXPECT_EQ((*saved->cardStatuses)[size_t(a)], PAIRED);
    EXPECT_EQ((*saved->cardStatuses)[size_t(b)], PAIRED);
}

TEST(BonusScene, TheEighthPairPaysItsPrizeThenTheClearBonusAndTheNextVisitDealsAnew) {
    // Fourteen cards are already paired and only positions 0 and 1 are open to play, so a single
    // match completes the eighth pair.
    std::vector<int32_t> ids = {1000, 1000, 1002, 1002, 1001, 1001, 1001, 1001, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    std::vector<int32_t> statuses(16, PAIRED);
    statuses[0] = SEEN;
    statuses[1] = SEEN;
    BonusVisit v(ids, statuses);
    v.turn(0);
    v.turn(1);
    ASSERT_TRUE(v.dialog());
    EXPECT_NE(v.dialog()->body.find(UnitLogic::toUnit(base())), std::string::npos);
    ASSERT_TRUE(v.pressDialog(0));
    ASSERT_TRUE(v.dialog());
    EXPECT_EQ(v.dialog()->body, StringManager::get("BONUS_CLEAR", std::vector<std::string>{UnitLogic::toUnit(3 * base())}));
    v.h.stepSeconds(0.3);
    v.h.saveScreenshot("bonus_clear_dialog");
    ASSERT_TRUE(v.pressDialog(0));
    v.h.stepSeconds(0.3);
    // The move to the lobby may be finished, still pending or only in the log at this moment; any
    // of the three counts.
    EXPECT_EQ(SceneManager::activeSceneName() == "Lobby" || SceneManager::hasPendingLoad() || v.h.logged("Lobby"), true);
    v.reload();
    // One base for the pair plus three for clearing the board.
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), 4 * base());
    EXPECT_EQ(BonusDataLogic::getCurrentBonusId(), 0);  // the board is cleared

    PlayerBonusTicketDataLogic::attach(3);
    DatabaseManager::i()->saveAll();
    v.visit();
    // The old board ended with its cards paired, so closed cards show a new deal.
    for (auto& card : v.game().cardParamList) EXPECT_EQ(card.cardStatus, BonusDataLogic::CARD_STATUS_CLOSED);
}

TEST(BonusScene, AMusicPairAddsTheTrackToTheCollectionAndThePlaylist) {
    // A music card's id is the track's own id. The visit starts with track 1 only, so track 2 must
    // come from the pair.
    const int32_t track = 2;
    std::vector<int32_t> ids = {track, track, 1001, 1001, 1001, 1001, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    BonusVisit v(ids, std::vector<int32_t>(16, BonusDataLogic::CARD_STATUS_CLOSED));
    v.turn(0);
    v.turn(1);
    ASSERT_TRUE(v.dialog());
    EXPECT_NE(v.dialog()->body.find(MasterLogic::getSoundMaster(track)->sound_name), std::string::npos);
    v.h.stepSeconds(0.3);
    v.h.saveScreenshot("bonus_music_dialog");
    ASSERT_TRUE(v.pressDialog(0));
    v.h.stepSeconds(0.3);
    v.reload();
    ASSERT_TRUE(SoundDataLogic::getSoundData(track));
    const auto playlist = SoundDataLogic::getPlayListSoundIds();
    EXPECT_NE(std::find(playlist.begin(), playlist.end(), track), playlist.end());
}

// A coin pair pays 1, 2 or 3 times the rank-2 reward of the highest world the player has opened.
TEST(BonusScene, CoinPrizesPayByTheHighestOpenedWorld) {
    struct Case {
        int32_t prize;
        int32_t highest;
        double times;
    };
    for (const Case& c : {Case{BonusDataLogic::FEW_COIN, 1, 1}, Case{BonusDataLogic::LOT_COIN, 1, 2}, Case{BonusDataLogic::LARGE_COIN, 1, 3},
                          Case{BonusDataLogic::FEW_COIN, 3, 1}, Case{BonusDataLogic::LOT_COIN, 3, 2}, Case{BonusDataLogic::LARGE_COIN, 3, 3}}) {
        // The filler differs from the prize, so positions 0 and 1 are the only cards that hold it.
        std::vector<int32_t> ids(16, c.prize == BonusDataLogic::FEW_COIN ? BonusDataLogic::LOT_COIN : BonusDataLogic::FEW_COIN);
        ids[0] = ids[1] = c.prize;
        BonusVisit v(ids, std::vector<int32_t>(16, CLOSED));
        if (c.highest == 3) {
            // The worlds are added after the scene has loaded, so the payout has to look up the
            // highest one later than that. World 5 would win over 3 if closed worlds counted.
            WorldDataLogic::addWorldData(5);  // closed: only opened worlds count
            WorldDataLogic::addWorldData(3);
            WorldDataLogic::toStatusOpened(3);
        }
        // For example, LOT_COIN with highest world 3 expects 2 times makeWorldReward(3, 2).
        const double amount = c.times * WorldDataLogic::makeWorldReward(c.highest, 2);
        // With a reward of zero, the purse check below would pass even if nothing were paid.
        ASSERT_GT(amount, 0);
        v.turn(0);
        v.turn(1);
        ASSERT_TRUE(v.dialog()) << c.prize << " in world " << c.highest;
        EXPECT_EQ(v.dialog()->body, StringManager::get("BONUS_REWARD_COIN", std::vector<std::string>{UnitLogic::toUnit(amount)}))
            << c.prize << " in world " << c.highest;
        ASSERT_TRUE(v.pressDialog(0));
        v.h.stepSeconds(0.3);
        v.reload();
        EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), amount) << c.prize << " in world " << c.highest;
    }
}

TEST(BonusScene, APlayerWithNoTrackIsDealtLargeCoinsAsTheMainPrize) {
    BonusVisit v({}, {}, false);
    std::vector<int32_t> ids;
    for (auto& c : v.game().cardParamList) ids.push_back(c.card_id);
    // 2 + 4 + 10 makes 16, the size of the boards laid out above, which leaves no place for a
    // music card.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), BonusDataLogic::LARGE_COIN), 2);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), BonusDataLogic::LOT_COIN), 4);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), BonusDataLogic::FEW_COIN), 10);
}
