/*
 * Drives the lobby through whole player flows: queued events, ticket use, world purchases, paging,
 * language change, reset, review and interstitial. A test usually prepares records in memory
 * through a setup function, the `Lobby` helper saves them and loads the scene, and the test then
 * presses buttons and steps frames before it looks at records, dialogs and the active scene. The
 * database, clock, settings and some flags are process-wide, so tests put back or clear what they
 * rely on. Loops build a new `Lobby` for each case and unload the scene at the end of each pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/ArtDataLogic.h"
#include "data/ArtTicketDataLogic.h"
#include "data/BGMLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/PlayerTicketDataLogic.h"
#include "data/QueueDataLogic.h"
#include "data/QueueTypes.h"
#include "data/StatsService.h"
#include "data/UnitLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/ads/HouseAdOverlay.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Dropdown.h"
#include "lobby/ConfigCanvas.h"
#include "screenkit/DialogManager.h"
#include "screenkit/HandOffNotice.h"
#include "services/ADService.h"
#include "tests/screenkit/DialogTestKit.h"
#include "lobby/GDPRCheck.h"
#include "master/LanguageLogic.h"
#include "lobby/LobbyMainCanvas.h"
#include "lobby/LobbySceneManager.h"
#include "lobby/TutorialCanvas.h"
#include "lobby/WorldSelectCanvas.h"
#include "master/MasterLogic.h"
#include "master/StringManager.h"
#include "puzzle/GameSceneManager.h"

using namespace engine;
using namespace Quillory;

namespace {

// A lobby start over a save prepared by `setup` (run on a loaded, initialised save).
struct Lobby {
    // Constructed before the constructor body runs, so the harness is already in place when the
    // setup touches the database.
    Harness h;

    // With a setup, the records are loaded and initialised, changed, saved, and only then does the
    // lobby load. What a test sees has therefore passed through the save, not just through memory.
    // Without a setup the preparation is skipped and the scene starts on the data as it is.
    explicit Lobby(const std::function<void()>& setup = {}) {
        if (setup) {
            auto db = DatabaseManager::i();
            db->loadAll();
            db->initializeDataList();
            setup();
            db->saveAll();
            World::get().unloadScene();
        }
        start();
    }

    // Kept apart from the constructor because ASSERT_TRUE returns from its function and cannot be
    // used in a constructor. A failed load ends only this method; the calling test goes on. It can
    // be called again to enter the lobby a second time in the same process.
    void start() {
        ASSERT_TRUE(h.loadScene("Lobby"));
        h.step(3);
    }

    std::shared_ptr<DialogManager::Param> dialog() { return DialogTestKit::shown(); }

    bool pressDialog(int index) { return DialogTestKit::press(h, index); }

    // Returns false when the root, the object or its Button is missing, so callers wrap it in
    // ASSERT_TRUE. It calls the button directly, without a pointer and without looking at whether
    // it is visible or interactable, then runs one frame.
    bool press(const Ref<GameObject>& root, const std::string& path) {
        auto o = root ? root->find(path) : Ref<GameObject>();
        auto b = o ? o->getComponent<Button>() : Ref<Button>();
        if (!b) return false;
        b->press();
        h.step();
        return true;
    }

    // Asks for the instance on each call, so the result belongs to the current scene even after a
    // reload.
    Ref<GameObject> main() { return Ref<GameObject>(&LobbyMainCanvas::getInstance()->gameObject()); }
    Ref<GameObject> worlds() { return Ref<GameObject>(&WorldSelectCanvas::getInstance()->gameObject()); }
    bool worldSelectShown() { return WorldSelectCanvas::getInstance()->window->activeSelf(); }

    // Drops the scene and reads the records back from disk, so that later expectations prove
    // something was saved. No lobby is loaded afterwards, so use only the data classes from here
    // on.
    void reload() {
        World::get().unloadScene();
        DatabaseManager::i()->loadAll();
    }
};

// Clears every art of `world_id` but the last, and leaves the last cleared when asked.
void clearWorld(int32_t world_id, bool last) {
    auto arts = MasterLogic::getArtMasterList(world_id);
    for (size_t i = 0; i < arts.size(); ++i) {
        if (!last && i + 1 == arts.size()) break;
        ArtDataLogic::addArtData(arts[i]->art_id);
        ArtDataLogic::toStatusCleared(arts[i]->art_id);
    }
}

void openWorld(int32_t world_id) {
    // The record is added only when absent, so a world that start-up has already given one is not
    // added twice.
    if (!WorldDataLogic::getWorldData(world_id)) WorldDataLogic::addWorldData(world_id);
    WorldDataLogic::toStatusOpened(world_id);
    // Comes after the status change, so the art records are filled in with this world already
    // open.
    ArtDataLogic::initializeWorldArtData();
}

}  // namespace

TEST(LobbyFlow, AFreshSaveOpensTheFreeWorldsWithEveryArtAndShowsTheHint) {
    Lobby l;
    for (const auto& master : MasterLogic::getWorldMasterList()) {
        auto record = WorldDataLogic::getWorldData(master->world_id);
        ASSERT_TRUE(record) << master->world_id;
        // Compares two conditions, so it fails both when a world with price_id 1 is closed and
        // when a world with another price_id is open.
        EXPECT_EQ(record->status == WorldDataLogic::STATUS_OPENED, master->price_id == 1) << master->world_id;
    }
    EXPECT_EQ(ArtDataLogic::getArtDataList(1).size(), MasterLogic::getArtMasterList(1).size());
    EXPECT_TRUE(QueueDataLogic::getYetIds().empty());
    auto main = LobbyMainCanvas::getInstance();
    EXPECT_EQ(main->world_id, 1);
    EXPECT_TRUE(main->window->activeSelf());
    EXPECT_FALSE(l.dialog());
    l.h.saveScreenshot("lobby_fresh");
}

TEST(LobbyFlow, TheLastArtOfAWorldRunsTheStampThenTheWorldClearThenWorldSelect) {
    Lobby l([] {
        openWorld(1);
        clearWorld(1, true);
        // Only the stamp is queued by hand. The world clear comes from the lobby itself, which
        // finds every art of world 1 cleared at its start and places it behind the stamp already
        // in the save.
        QueueDataLogic::addQueueData("ATTACH_BONUSTICKET", 1);
    });
    // The stamp card animates first; the world clear waits its turn.
    EXPECT_FALSE(l.dialog());
    // Long enough for the stamp card to finish and the next event to open its dialog.
    l.h.stepSeconds(3);
    ASSERT_TRUE(l.dialog());
    // Calculated by the game's own function, so a change to the reward table does not break the
    // test.
    const double reward = WorldDataLogic::makeWorldClearReward(1);
    EXPECT_NE(l.dialog()->body.find(UnitLogic::toUnit(reward)), std::string::npos) << l.dialog()->body;
    EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), 1);
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), reward);  // granted and saved when the event starts
    ASSERT_TRUE(l.pressDialog(0));
    EXPECT_TRUE(l.worldSelectShown());
    EXPECT_EQ(WorldSelectCanvas::getInstance()->world_id, 1);
}

TEST(LobbyFlow, TheThirdStampLoadsTheBonusSceneAndLeavesTheRestWaiting) {
    Lobby l([] {
        // Two stamps are held already and the queued one makes three, which completes the card.
        PlayerBonusTicketDataLogic::attach(2);
        openWorld(1);
        clearWorld(1, true);
        QueueDataLogic::addQueueData("ATTACH_BONUSTICKET", 1);
    });
    l.h.stepSeconds(3);
    // The load may be finished or still pending after three seconds, and either counts as going to
    // the bonus scene.
    EXPECT_TRUE(SceneManager::activeSceneName() == "Bonus" || SceneManager::hasPendingLoad());
    // Reads the queue from disk, since the waiting event must survive the change of scene.
    l.reload();
    EXPECT_EQ(QueueDataLogic::getYetIds().size(), 1u);  // the world clear runs after the bonus game
}

TEST(LobbyFlow, TwoWorldsClearedAtOnceRunOneAfterTheOther) {
    Lobby l([] {
        openWorld(1);
        openWorld(2);
        clearWorld(1, true);
        clearWorld(2, true);
    });
    // Two world clears were found. The running one no longer counts as waiting, which leaves 2 - 1
    // = 1.
    EXPECT_EQ(QueueDataLogic::getYetIds().size(), 1u);  // the first is running
    ASSERT_TRUE(l.pressDialog(0));
    ASSERT_TRUE(l.worldSelectShown());
    // The queue pauses at world select after the first clear. Entering a world lets it go on to
    // the second, whose dialog must name world 2.
    WorldSelectCanvas::getInstance()->enterWorld(1);
    l.h.stepSeconds(3);
    ASSERT_TRUE(l.dialog());
    EXPECT_NE(l.dialog()->body.find(MasterLogic::getWorldMaster(2)->world_name), std::string::npos);
}

TEST(LobbyFlow, BootIsReportedOncePerProcess) {
    // The flag is static and outlives scenes, so an earlier test may have set it. Clearing it
    // imitates a new process.
    LobbySceneManager::booted = false;
    Lobby first;
    EXPECT_TRUE(LobbySceneManager::booted);
    first.start();  // a return from a puzzle: nothing is sent again
    EXPECT_TRUE(LobbySceneManager::booted);
}

TEST(LobbyFlow, TheLobbyOpensOnTheWorldOfTheArtTouchedLast) {
    Lobby l([] {
        Clock::set(DateTime::fromCivil(2024, 5, 1, 12, 0, 0));
        // World 2 is opened at 12:00 and its last art cleared at 12:05, so the two touches have
        // distinct, known times.
        openWorld(2);
        Clock::set(DateTime::fromCivil(2024, 5, 1, 12, 5, 0));
        ArtDataLogic::toStatusCleared(MasterLogic::getArtMasterList(2).back()->art_id);
    });
    // The clock is shared by the whole process and would stay frozen for later tests. It is
    // released only once the lobby has picked its world.
    Clock::useSystemTime();
    EXPECT_EQ(LobbyMainCanvas::getInstance()->world_id, 2);
}

TEST(LobbyFlow, TheActionButtonSpendsATicketOnlyWithoutAnArtTicket) {
    struct Case {
        int tickets;
        bool artTicket;
        int ticketsAfter;
        bool starts;
        bool offersVideo;
    };
    // Three tickets and no art ticket: one is spent, 3 - 1 = 2, and the game starts. No tickets
    // but an art ticket: the game starts and the count stays 0. Neither: nothing starts and a
    // dialog opens instead.
    for (Case c : {Case{3, false, 2, true, false}, Case{0, true, 0, true, false}, Case{0, false, 0, false, true}}) {
        Lobby l([&] {
            // Attaching adds to what is there, so the amount is first brought to zero to make
            // c.tickets the exact count.
            PlayerTicketDataLogic::detach(PlayerTicketDataLogic::getAmount());
            PlayerTicketDataLogic::attach(c.tickets);
            if (c.artTicket) ArtTicketDataLogic::addTicketData(MasterLogic::getArtMasterList(1).front()->art_id);
        });
        auto main = LobbyMainCanvas::getInstance();
        // Selects the same art the art ticket was given for; with another one selected the second
        // case would not apply.
        main->selectArt(MasterLogic::getArtMasterList(1).front()->art_id);
        ASSERT_TRUE(l.press(l.main(), "Window/FixedWrapper/MainContainer/ActionButton"));
        l.h.stepSeconds(2.5);
        EXPECT_EQ(PlayerTicketDataLogic::getAmount(), c.ticketsAfter) << c.tickets;
        EXPECT_EQ(SceneManager::activeSceneName() == "Game" || SceneManager::hasPendingLoad(), c.starts) << c.tickets;
        EXPECT_EQ(bool(l.dialog()), c.offersVideo) << c.tickets;
        if (c.starts) {
            EXPECT_EQ(GameSceneManager::cachedArtId(), MasterLogic::getArtMasterList(1).front()->art_id);
            EXPECT_EQ(GameSceneManager::cachedDifficulty(), Difficulty::NORMAL);
        }
        // Ends the scene while this pass's harness still exists, so the next pass begins without
        // one.
        World::get().unloadScene();
    }
}

TEST(LobbyFlow, WorldPurchaseAtExactlyThePriceAndOneCoinShort) {
    // Covers both sides of the limit: coins equal to the price buy the world and leave 0, while
    // price - 1 is refused and the world stays closed.
    for (double shortBy : {0.0, 1.0}) {
        const double price = WorldDataLogic::makeWorldPrice(2);
        Lobby l([&] { PlayerCoinDataLogic::attach(price - shortBy); });
        auto worlds = WorldSelectCanvas::getInstance();
        // The callback for entering a world is empty because this test only looks at the purchase.
        worlds->show(1, 0, [](int32_t) {});
        l.h.step();
        worlds->selectWorld(2);
        l.h.step(2);
        ASSERT_TRUE(l.dialog());
        if (shortBy == 0) {
            // Two buttons mean the purchase question, which tells it apart from a plain notice.
            // Button 0 agrees.
            EXPECT_EQ(l.dialog()->buttons.size(), 2u);
            ASSERT_TRUE(l.pressDialog(0));
            EXPECT_TRUE(WorldDataLogic::hasOpened(2));
            EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), 0);
        } else {
            EXPECT_EQ(l.dialog()->body, StringManager::get("BUY_WORLD_NOCOIN"));
            ASSERT_TRUE(l.pressDialog(0));
            EXPECT_FALSE(WorldDataLogic::hasOpened(2));
        }
        World::get().unloadScene();
    }
}

// The coins are checked twice, once when the door is pressed and again when the question is
// answered. This test makes the first check pass and the second fail by taking one coin in
// between.
TEST(LobbyFlow, APurchaseTheCoinsNoLongerCoverSaysSoAndChangesNothing) {
    const double price = WorldDataLogic::makeWorldPrice(2);
    Lobby l([&] { PlayerCoinDataLogic::attach(price); });
    auto worlds = WorldSelectCanvas::getInstance();
    worlds->show(1, 0, [](int32_t) {});
    l.h.step();
    // Must be an ASSERT, because nodeList[1] is read next and would be out of range in a shorter
    // list.
    ASSERT_GE(worlds->nodeList.size(), 2u);
    // The second door, as the player presses it.
    auto door = worlds->nodeList[1]->getComponent<Button>();
    ASSERT_TRUE(door);
    door->press();
    l.h.step(2);
    ASSERT_TRUE(l.dialog());
    EXPECT_EQ(l.dialog()->body, StringManager::get("BUY_WORLD_DIALOG", std::vector<std::string>{UnitLogic::toUnit(price)}));
    // Spent elsewhere while the question was open.
    PlayerCoinDataLogic::detach(1);
    // Agrees to the purchase while holding price - 1 coins, so a refusal must replace the
    // question.
    ASSERT_TRUE(l.pressDialog(0));
    l.h.step();
    ASSERT_TRUE(l.dialog());
    EXPECT_EQ(l.dialog()->body, StringManager::get("BUY_WORLD_NOCOIN"));
    EXPECT_FALSE(WorldDataLogic::hasOpened(2));
    // The missing coin is the one this test took; the refused purchase itself costs nothing.
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), price - 1);
    ASSERT_TRUE(l.pressDialog(0));
    EXPECT_FALSE(l.dialog());
}

TEST(LobbyFlow, OnePageOfWorldsShowsNoPagerAndItsLastRowsAreDraggedIntoView) {
    Lobby l([] {
        // Twelve records are the most that fit on one page. The thirteenth, added at the end of
        // the test, makes the second.
        for (int32_t id = 1; id <= 12; ++id)
            if (!WorldDataLogic::getWorldData(id)) WorldDataLogic::addWorldData(id);
    });
    // Hidden so that the tutorial does not lie over the list and take the drag.
    TutorialCanvas::getInstance()->hide();
    auto worlds = WorldSelectCanvas::getInstance();
    ASSERT_EQ(WorldSelectCanvas::pageCount(), 1);
    worlds->show(1, 0, [](int32_t) {});
    l.h.step(2);
    EXPECT_FALSE(worlds->window->find("FixedWrapper/Frame/Pager")->activeSelf());
    EXPECT_FALSE(worlds->window->find("FixedWrapper/Frame/Header/PageLabel")->activeSelf());
    // A drag that starts on a door scrolls the list, as the wheel does.
    const std::string view = "WorldSelectCanvas/Window/FixedWrapper/Frame/ScrollContainer/ScrollView";
    auto content = worlds->window->find("FixedWrapper/Frame/ScrollContainer/ScrollView/Viewport/Content")->getComponent<RectTransform>();
    // Content moves up as the list scrolls, so a larger y means later rows have come into view.
    const float before = content->anchoredPosition().y;
    ASSERT_TRUE(l.h.dragScroll(view, {0, 300}, 8));
    l.h.stepSeconds(0.5);
    // Asks for just over half of the 300 dragged, because the exact distance is not the point
    // here.
    EXPECT_GT(content->anchoredPosition().y, before + 150);
    EXPECT_FALSE(WorldDataLogic::hasOpened(2)) << "a drag is no press";
    EXPECT_FALSE(l.dialog());
    // Two pages bring the pager back.
    WorldDataLogic::addWorldData(13);
    // Shown again after the new record, since the pager is expected to follow the count at the
    // time of showing.
    worlds->show(1, 0, [](int32_t) {});
    l.h.step();
    EXPECT_TRUE(worlds->window->find("FixedWrapper/Frame/Pager")->activeSelf());
}

TEST(LobbyFlow, PageButtonsFollowTheNumberOfWorldRecords) {
    // The smallest and largest counts that give two pages of twelve: 13 leaves one world on page 2
    // and 24 fills it.
    for (int32_t records : {13, 24}) {
        Lobby l([&] {
            for (int32_t id = 1; id <= records; ++id)
                if (!WorldDataLogic::getWorldData(id)) WorldDataLogic::addWorldData(id);
        });
        auto worlds = WorldSelectCanvas::getInstance();
        EXPECT_EQ(WorldSelectCanvas::pageCount(), 2) << records;
        auto pager = worlds->window->find("FixedWrapper/Frame/Pager");
        auto pressable = [&](const char* name) { return pager->find(name)->getComponent<Button>()->interactable; };
        worlds->show(1, 0, [](int32_t) {});
        // Read without stepping a frame, so show() itself has to set the buttons. The first page
        // has nothing before it and the second nothing after it.
        EXPECT_FALSE(pressable("PrevPageButton")) << records;
        EXPECT_TRUE(pressable("NextPageButton")) << records;
        worlds->show(2, 0, [](int32_t) {});
        EXPECT_TRUE(pressable("PrevPageButton")) << records;
        EXPECT_FALSE(pressable("NextPageButton")) << records;
        World::get().unloadScene();
    }
}

TEST(LobbyFlow, ChoosingAnotherLanguageSavesAndReloadsTheLobby) {
    Lobby l;
    auto config = ConfigCanvas::getInstance();
    config->show();
    auto dropdown = config->gameObject().find("Window/Container/MainContainer/LanguageContainer/Dropdown");
    dropdown->getComponent<Dropdown>()->setValue(PlayerConfigDataLogic::getLanguage());  // the same: nothing
    // Waits as long as after the real change below, so a delayed reload would be noticed here too.
    l.h.stepSeconds(0.7);
    EXPECT_FALSE(SceneManager::hasPendingLoad());
    EXPECT_TRUE(config->gameObject().activeInHierarchy());
    dropdown->getComponent<Dropdown>()->setValue(2);
    l.h.stepSeconds(0.7);
    l.h.step(2);
    EXPECT_EQ(StringManager::Instance()->getLang(), LanguageLogic::JAPANESE);
    // The instance is fetched again because `config` belongs to the lobby that was replaced. The
    // settings window was open there, so a closed one shows that the scene is new.
    EXPECT_FALSE(ConfigCanvas::getInstance()->gameObject().find("Window")->activeSelf());  // a new lobby
    l.reload();
    EXPECT_EQ(PlayerConfigDataLogic::getLanguage(), 2);
}

TEST(LobbyFlow, AConfirmedResetFromTheSettingsBootsAsAFreshInstall) {
    // Gives the save coins and a consent, so that the loss of both can be seen after the reset.
    Lobby l([] {
        PlayerCoinDataLogic::attach(500);
        GDPRCheck::setHasAgreement(true);
    });
    BGMLogic::_last_sound_id_ = 2;  // a chosen track
    auto config = ConfigCanvas::getInstance();
    config->show();
    ASSERT_TRUE(l.press(Ref<GameObject>(&config->gameObject()), "Window/Container/MainContainer/ResetButton"));
    ASSERT_TRUE(l.pressDialog(0));
    // This value lives in a static, not only in the save, so deleting the file would not clear it.
    // It must be back to 0 at once, before the scene changes.
    EXPECT_EQ(BGMLogic::_last_sound_id_, 0) << "a reset forgets the chosen track too";
    l.h.stepSeconds(1.2);
    l.h.step(2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Boot");
    // Checked before anything here loads or saves again, so the file must have been removed by the
    // reset and not written anew while Boot started.
    EXPECT_FALSE(std::filesystem::exists(l.h.dataDir() / "SaveFile.kvs"));
    ASSERT_TRUE(l.dialog());  // consent again
    EXPECT_EQ(l.dialog()->title, StringManager::get("GDPR_TITLE"));
    World::get().unloadScene();
    DatabaseManager::i()->loadAll();
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), 0);
    EXPECT_FALSE(GDPRCheck::hasAgreement());
}

namespace {

// Counts review records whatever their state. getYetIds() would miss one that is already running.
int32_t reviewRecords() {
    int32_t n = 0;
    for (const auto& record : DatabaseManager::i()->queueDataList)
        if (record->type == QueueTypes::REVIEW) ++n;
    return n;
}

// `already` worlds cleared at earlier starts, and every art of world already + 1 cleared since.
void clearedWorldsBeforeAndOneNow(int32_t already) {
    // With already = 2, worlds 1 to 3 are opened with all arts cleared and worlds 1 and 2 are then
    // marked as clear. The lobby finds only world 3 newly cleared, as its third.
    for (int32_t w = 1; w <= already + 1; ++w) {
        openWorld(w);
        clearWorld(w, true);
    }
    for (int32_t w = 1; w <= already; ++w) WorldDataLogic::setIsClear(w);
}

// Restores the settings a test changed, also when it fails half-way.
struct SettingsRestored {
    ~SettingsRestored() { Settings::reset(); }
};

}  // namespace

TEST(LobbyFlow, TheThirdWorldClearQueuesOneReviewAndTheFourthNone) {
    struct Case {
        int32_t clearedBefore, reviews;
    };
    // The second clear asks for no review, the third for one, and the fourth for none, so the rule
    // is exactly three and not three or more.
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{3, 0}}) {
        Lobby l([&] { clearedWorldsBeforeAndOneNow(c.clearedBefore); });
        EXPECT_EQ(reviewRecords(), c.reviews) << c.clearedBefore + 1 << " worlds cleared";
        World::get().unloadScene();
    }
}

TEST(LobbyFlow, TheReviewDialogsStoreButtonOpensTheStorePageAndItsOtherButtonOnlyGoesOn) {
    // Declared before any Lobby, so the settings are put back last, after the lobby has gone.
    SettingsRestored restored;
    for (int button : {0, 1}) {
        Lobby l([] { QueueDataLogic::addQueueData(QueueTypes::REVIEW, 3); });
        Settings::set("app.store_url", "https://example.org/quillory");
        // A command that does not exist: no browser opens during the test, and the attempt can be
        // recognised by its name in the log.
        Settings::set("desktop.open_tool", "quillory-test-no-browser");
        ASSERT_TRUE(l.dialog()) << button;
        EXPECT_EQ(l.dialog()->title, StringManager::get("REVIEW_DIALOG_TITLE"));
        // Fixes the order as well as the labels, because the presses below go by index: 0 is the
        // store and 1 the other button.
        EXPECT_EQ(l.dialog()->buttons,
                  (std::vector<std::string>{StringManager::get("REVIEW_DIALOG_STORE"), StringManager::get("REVIEW_DIALOG_NG")}));
        ASSERT_TRUE(l.pressDialog(button));
        l.h.step(2);
        EXPECT_EQ(l.h.logged("quillory-test-no-browser"), button == 0) << "the store page is opened by the first button only";
        EXPECT_TRUE(l.h.logged("REMOVE QUEUE")) << button << ": either button lets the queue go on to its end";
        // Only the store button tries the browser, whose failure here is told to the player.
        if (button == 0) {
            ASSERT_TRUE(l.dialog());
            EXPECT_EQ(l.dialog()->body, HandOffNotice::message(HandOffNotice::Tool::Browser, "https://example.org/quillory"));
        } else {
            EXPECT_FALSE(l.dialog());
        }
        World::get().unloadScene();
    }
}

// The action button of an art the player holds a ticket for: an interstitial only from 180 s
// after the last one, and each one shown is counted.
TEST(LobbyFlow, TheLobbysInterstitialComesAtThreeMinutesAndIsCounted) {
    struct Case {
        float since;
        bool shown;
    };
    // 179.9 s lies just under the limit and shows nothing; 180 s is the limit itself and already
    // shows the ad.
    for (const Case& c : {Case{179.9f, false}, Case{180.f, true}}) {
        int32_t art_id = 0;
        Lobby l([&art_id] {
            art_id = MasterLogic::getArtMasterList(1).front()->art_id;
            ArtTicketDataLogic::addTicketData(art_id);
        });
        auto ads = ADService::getInstance();
        // Gives the ad service time to become ready. Without that, the case under the limit would
        // pass for the wrong reason.
        l.h.stepSeconds(1.5);
        ASSERT_TRUE(ads->canShowInterstitial());
        // The count is compared as a difference, so what was counted earlier does not matter.
        const int32_t before = StatsService::getInstance()->getStatsData()->interstitial_count;
        LobbyMainCanvas::getInstance()->selectArt(art_id);
        // Written right before the press with no frame in between, so the decision is made on
        // exactly this value.
        ads->t = c.since;
        ASSERT_TRUE(l.press(l.main(), "Window/FixedWrapper/MainContainer/ActionButton"));
        EXPECT_EQ(engine::HouseAdOverlay::active(), c.shown) << c.since;
        EXPECT_EQ(StatsService::getInstance()->getStatsData()->interstitial_count - before, c.shown ? 1 : 0) << c.since;
        // While an ad is up the game must not have begun to load; without one the press starts it
        // straight away.
        EXPECT_EQ(SceneManager::activeSceneName() == "Game" || SceneManager::hasPendingLoad(), !c.shown) << c.since;
        World::get().unloadScene();
    }
}
