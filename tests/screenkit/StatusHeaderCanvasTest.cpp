/*
 * Tests the header that shows tickets, the heal countdown, coins and bonus stars, and that offers
 * a video when the tickets run out. Two kinds of time are at work: the harness drives frames, the
 * once-a-second refresh and the animations, while Clock gives the time of day that healing is
 * reckoned from, so a healing test moves Clock and then steps the harness. Player data is changed
 * through the data logic classes, and the header picks it up on a render call, a refresh or a
 * notification. What was saved is checked by unloading the scene and loading the file again.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/lobby/LobbyScreenFixture.h"
#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerTicketDataLogic.h"
#include "data/StatsService.h"
#include "data/UnitLogic.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/HouseAdOverlay.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Settings.h"
#include "screenkit/DialogManager.h"
#include "screenkit/StatusHeaderCanvas.h"
#include "master/StringManager.h"
#include "services/ADService.h"

using namespace engine;
using Quillory::DatabaseManager;
using Quillory::DialogManager;
using Quillory::PlayerCoinDataLogic;
using Quillory::PlayerTicketDataLogic;
using Quillory::StatusHeaderCanvas;

namespace {

class StatusHeaderCanvasTest : public LobbyScreenFixture {
public:
    Ref<StatusHeaderCanvas> header;

    void SetUp() override {
        // The base fixture comes first, as the header is taken from the scene it prepares. Ad
        // outcomes are reset before the header is fetched, so a test starts from the defaults and
        // sets its own.
        LobbyScreenFixture::SetUp();
        AdNetwork::reset();
        header = StatusHeaderCanvas::getInstance();
        ASSERT_TRUE(header);
    }
    void TearDown() override {
        // Outcomes and settings are reached through static calls, not through the fixture, so
        // values left here could carry over into a later test of the same process.
        AdNetwork::reset();
        Settings::reset();
        LobbyScreenFixture::TearDown();
    }
    Ref<GameObject> root() const { return Ref<GameObject>(&header->gameObject()); }
    std::string tickets() const { return textOf(root(), "Window/Header/TicketContainer/Label"); }
    std::string countdown() const { return textOf(root(), "Window/Header/TicketContainer/TimeLabel"); }
    std::string coins() const { return textOf(root(), "Window/Header/CoinContainer/Label"); }
    // The tickets and heal time as the save file holds them, read by a new scene's manager.
    std::pair<int32_t, DateTime> saved() {
        // Unloading ends the scene and the header with it, so a test calls this last and reads
        // nothing from the header afterwards. The data comes from the file, so changes that were
        // made only in memory do not appear.
        World::get().unloadScene();
        auto db = DatabaseManager::i();
        db->loadAll();
        if (!db->playerTicketData) return {-1, DateTime{}};  // nothing was ever saved
        return {db->playerTicketData->amount, db->playerTicketData->healedAt};
    }
    std::shared_ptr<DialogManager::Param> shownDialog() {
        auto& list = DialogManager::getInsntace()->paramList;
        // Looks only at the front of the queue. A request just made is not active until a frame
        // has run, so the result is null before that step as well as for an empty queue.
        return list.empty() || !list.front()->active ? nullptr : list.front();
    }
};

}  // namespace

TEST_F(StatusHeaderCanvasTest, FullStockShowsNoCountdownAndSpendingStartsItAtThreeMinutes) {
    header->show();
    EXPECT_EQ(tickets(), "x 03");
    EXPECT_EQ(countdown(), "");
    // Spending from a full stock starts the heal time at the present Clock, so the whole 180 s are
    // left. The labels are redrawn by the explicit render call, without waiting for the refresh.
    PlayerTicketDataLogic::detach(1);
    header->renderTicket();
    EXPECT_EQ(tickets(), "x 02");
    EXPECT_EQ(countdown(), "03:00");
}

TEST_F(StatusHeaderCanvasTest, CountdownRefreshesOnceASecondAndHealsAndSavesWhenItRunsOut) {
    PlayerTicketDataLogic::detach(1);  // 12:00:00, from a full stock
    PlayerTicketDataLogic::detach(2);
    // Stores 0 tickets, so the 1 read back at the end can only come from a save made when the
    // ticket healed.
    ASSERT_TRUE(DatabaseManager::i()->saveAll());
    header->show();
    EXPECT_EQ(tickets(), "x 00");
    EXPECT_EQ(countdown(), "03:00");

    // 121 s after the spending, so 180 - 121 = 59 s are left. The label still shows the old value
    // until the header's next refresh, which the two waits of 0.9 s and 0.2 s enclose.
    Clock::set(at(12, 2, 1));
    h.stepSeconds(0.9);
    EXPECT_EQ(countdown(), "03:00") << "not refreshed within the second";
    h.stepSeconds(0.2);
    EXPECT_EQ(countdown(), "00:59");

    Clock::set(at(12, 3, 0));
    h.stepSeconds(1.1);
    EXPECT_EQ(tickets(), "x 00") << "exactly 180 s heals nothing";
    EXPECT_EQ(countdown(), "00:00");

    // 181 s have passed, more than 180, so one ticket heals. The heal time moves on by exactly 180
    // s to 12:03:00 and not to the present, so the odd second counts towards the next ticket and
    // 179 s are left.
    Clock::set(at(12, 3, 1));
    h.stepSeconds(1.1);
    EXPECT_EQ(tickets(), "x 01");
    EXPECT_EQ(countdown(), "02:59");
    auto [amount, healedAt] = saved();
    EXPECT_EQ(amount, 1) << "the healed ticket is saved";
    EXPECT_EQ(healedAt, at(12, 3, 0));
}

TEST_F(StatusHeaderCanvasTest, TimeAwayHealsSeveralAtOnceAndStopsAtThree) {
    PlayerTicketDataLogic::detach(3);
    header->show();
    // Ten minutes are 600 s and hold three whole heals of 180 s, so a single refresh brings the
    // stock from 0 to 3.
    Clock::set(at(12, 10, 0));
    h.stepSeconds(1.1);
    EXPECT_EQ(tickets(), "x 03");
    h.stepSeconds(1.1);
    EXPECT_EQ(countdown(), "") << "a full stock shows no countdown";
    EXPECT_EQ(saved().first, 3);
}

TEST_F(StatusHeaderCanvasTest, NoRefreshNoSaveWhileNothingHeals) {
    ASSERT_TRUE(DatabaseManager::i()->saveAll());
    PlayerTicketDataLogic::detach(1);  // in memory only: a save would write 2
    header->show();
    // Several refreshes pass while Clock stays put. Any save among them would put the 2 from
    // memory into the file, where the check below expects the 3 saved earlier.
    h.stepSeconds(5);
    EXPECT_EQ(countdown(), "03:00") << "the clock stands still";
    EXPECT_EQ(saved().first, 3) << "nothing healed, nothing saved";
}

TEST_F(StatusHeaderCanvasTest, CoinsCountToTheNewBalanceATenthOfTheGapEachFrame) {
    header->show();
    EXPECT_EQ(coins(), "0");
    PlayerCoinDataLogic::attach(5);
    h.step(3);
    EXPECT_EQ(coins(), "0") << "only a notification moves the label";
    NotificationCenter::defaultCenter().post({}, "onChangeCoinData");
    h.step();
    EXPECT_EQ(coins(), "5") << "a gap under 10 lands at once";

    PlayerCoinDataLogic::attach(1000);
    NotificationCenter::defaultCenter().post({}, "onChangeCoinData");
    std::vector<double> shown;
    // The limit of 80 frames keeps the test from looping for good if the count stalls short of the
    // balance; the check on the last value then reports it.
    for (int i = 0; i < 80 && header->currentCoin != 1005; ++i) {
        h.step();
        shown.push_back(header->currentCoin);
    }
    // Must stop the test when it fails, since the checks below index the first four values.
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[0], 105);  // 5 + 100
    EXPECT_EQ(shown[1], 195);  // 105 + 90
    EXPECT_EQ(shown[2], 276);  // floor(195 + 81)
    EXPECT_EQ(shown[3], 348);  // floor(276 + 72.9)
    // Steps shrink until the last, which closes the final gap of under 10.
    for (size_t i = 2; i + 1 < shown.size(); ++i) EXPECT_LE(shown[i] - shown[i - 1], shown[i - 1] - shown[i - 2]);
    EXPECT_EQ(shown.back(), 1005) << "ends exactly on the balance";
    EXPECT_EQ(coins(), Quillory::UnitLogic::toUnit(1005));
    // The label rounds 1005 to "1k", so it cannot prove the exact balance; currentCoin is compared
    // for that.
    EXPECT_EQ(coins(), "1k");

    PlayerCoinDataLogic::detach(1000);
    NotificationCenter::defaultCenter().post({}, "onChangeCoinData");
    // The gap is now -1000, and a tenth of it takes 1005 to 905. The 60 frames that follow are
    // enough to finish the count.
    h.step();
    EXPECT_EQ(header->currentCoin, 905) << "counts down the same way";
    h.step(60);
    EXPECT_EQ(coins(), "5");
}

TEST_F(StatusHeaderCanvasTest, FailedRewardShowsTheErrorDialog) {
    Table data;
    data.set("error", std::string("No fill."));
    // The header listens without having been shown: this test does not call show. The dialog it
    // asks for becomes active only after the step.
    NotificationCenter::defaultCenter().post({}, "onFailedReward", data);
    h.step();
    auto dialog = shownDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "ERROR");
    EXPECT_EQ(dialog->body, "No fill.");
    EXPECT_EQ(dialog->buttons, (std::vector<std::string>{"OK"}));

    // The first dialog has to leave the queue, or shownDialog would go on returning it instead of
    // the second.
    DialogManager::getInsntace()->hide(dialog);
    Table notText;
    notText.set("error", 42);
    NotificationCenter::defaultCenter().post({}, "onFailedReward", notText);
    h.step(2);
    ASSERT_TRUE(shownDialog());
    EXPECT_EQ(shownDialog()->body, "") << "an error that is not text leaves the body empty";
}

TEST_F(StatusHeaderCanvasTest, TicketButtonOffersTheVideoOnlyWithoutTickets) {
    header->show();
    h.step();
    Haptics::clearRecord();
    ASSERT_TRUE(h.tapUI("StatusHeaderCanvas/Window/Header/TicketContainer"));
    h.step();
    EXPECT_TRUE(DialogManager::getInsntace()->paramList.empty()) << "a ticket in hand: nothing";
    EXPECT_TRUE(Haptics::played().empty());

    // With the stock at 0 the same tap gives one buzz and a dialog, where it gave neither with 3
    // in hand.
    PlayerTicketDataLogic::detach(3);
    ASSERT_TRUE(h.tapUI("StatusHeaderCanvas/Window/Header/TicketContainer"));
    EXPECT_EQ(Haptics::played().size(), 1u);
    h.step();
    auto dialog = shownDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "Info");
    EXPECT_EQ(dialog->body, StringManager::get("TICKET_HEAL_NOTICE"));
    EXPECT_EQ(dialog->buttons, (std::vector<std::string>{StringManager::get("OK"), StringManager::get("BUTTON_REWARD")}));
    EXPECT_FALSE(dialog->body.empty());
}

TEST_F(StatusHeaderCanvasTest, WatchingTheVideoFillsTheTicketsSavesAndCounts) {
    AdOutcomes o;
    o.initializeDelay = 0.1;
    o.loadDelay = 0.1;
    o.rewardedSeconds = 2;
    AdNetwork::setOutcomes(o);
    Quillory::ADService::getInstance()->init(false);
    // Initialising and loading take 0.1 s each, so the video is ready well before the button is
    // tapped.
    h.stepSeconds(0.5);
    PlayerTicketDataLogic::detach(3);
    header->show();
    int before = Quillory::StatsService::getInstance()->getStatsData()->reward_ticket_count;
    ASSERT_TRUE(h.tapUI("StatusHeaderCanvas/Window/Header/TicketContainer"));
    h.step();
    auto dialog = shownDialog();
    ASSERT_TRUE(dialog);
    auto content = dialog->sceneObject->find("Window/Frame/Content");
    auto buttons = shownChildren(content, "Button");
    ASSERT_EQ(buttons.size(), 2u);
    // The second button is the one that starts the video; the first is OK.
    tapObject(buttons[1]);
    h.step(2);
    ASSERT_TRUE(HouseAdOverlay::active()) << "the video plays";
    // Covers the two-second video and the short delay before the reward is granted.
    h.stepSeconds(2.5);
    EXPECT_EQ(tickets(), "x 03");
    EXPECT_EQ(countdown(), "");
    EXPECT_EQ(Quillory::StatsService::getInstance()->getStatsData()->reward_ticket_count, before + 1);
    // Nothing in this test saves by itself, so a 3 in the file shows that the reward was saved as
    // part of granting it.
    EXPECT_EQ(saved().first, 3);
}

TEST_F(StatusHeaderCanvasTest, AVideoThatFailsToOpenEndsInTheErrorDialog) {
    AdOutcomes o;
    o.initializeDelay = 0.1;
    o.loadDelay = 0.1;
    // Loading still succeeds; the failure comes when the video is to open. Its message travels as
    // "onFailedReward" to the header, which puts it into the dialog, and the stock stays at 0.
    o.failToOpen = true;
    o.openErrorMessage = "Renderer lost";
    AdNetwork::setOutcomes(o);
    Quillory::ADService::getInstance()->init(false);
    h.stepSeconds(0.5);
    PlayerTicketDataLogic::detach(3);
    ASSERT_TRUE(h.tapUI("StatusHeaderCanvas/Window/Header/TicketContainer"));
    h.step();
    auto buttons = shownChildren(shownDialog()->sceneObject->find("Window/Frame/Content"), "Button");
    tapObject(buttons[1]);
    h.step(3);
    auto dialog = shownDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "ERROR");
    EXPECT_EQ(dialog->body, "Renderer lost");
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 0);
}

TEST_F(StatusHeaderCanvasTest, BonusStarsAreBuiltOnceAndPopInHalfASecondApart) {
    Quillory::PlayerBonusTicketDataLogic::attach(1);
    // Called twice to show that the second call reuses the stars: the list stays at three and the
    // container at four children.
    header->renderBonus();
    header->renderBonus();
    auto stars = root()->find("Window/Header/BonusContainer/Stars");
    ASSERT_EQ(header->bonusStarList.size(), 3u);
    EXPECT_EQ(stars->childCount(), 4u) << "the hidden template and three copies";
    EXPECT_FALSE(stars->child(0)->activeSelf());
    auto body = [&](int i) { return header->bonusStarList[size_t(i)]->find("Body"); };
    EXPECT_TRUE(body(0)->activeSelf());
    EXPECT_FALSE(body(1)->activeSelf());

    // The range leaves out its end: bodies 1 and 2 pop in while body 0, already shown, keeps scale
    // 1. Both are made active at once but start at scale 0, so the delay of the second is seen in
    // its scale, not in activeSelf.
    header->animateBonus(1, 3);
    EXPECT_TRUE(body(1)->activeSelf());
    EXPECT_TRUE(body(2)->activeSelf());
    EXPECT_EQ(body(1)->transform().localScale().x, 0.f);
    h.stepSeconds(0.4);
    EXPECT_GT(body(1)->transform().localScale().x, 0.5f);
    EXPECT_EQ(body(2)->transform().localScale().x, 0.f) << "the second waits 0.5 s";
    h.stepSeconds(1.2);
    EXPECT_NEAR(body(1)->transform().localScale().x, 1.f, 1e-4);
    EXPECT_NEAR(body(2)->transform().localScale().x, 1.f, 1e-4);
    EXPECT_EQ(body(0)->transform().localScale().x, 1.f);

    // With an end of 1 the stars from index 1 on are hidden again.
    header->animateBonus(0, 1);
    EXPECT_FALSE(body(1)->activeSelf());
    EXPECT_FALSE(body(2)->activeSelf());
}
