/*
 * Plays a puzzle scene in the test harness to its final move and checks what follows: the timed
 * clear sequence, the result dialog, the payout, the saved records and the reports sent out. A
 * typical test starts an art, solves the board with one drag, steps simulated time until the
 * dialog opens about three seconds later, then presses its buttons and reads the managers and data
 * classes. Those are shared singletons, so values that a check compares are noted before the
 * action. Derived fixtures set up the ad network or local servers before the scene starts. The
 * remaining tests cover leaving by the exit dialog, the default art, the confetti pool and
 * Japanese text.
 */
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "GameSceneFixture.h"
#include "tests/screenkit/DialogTestKit.h"
#include "data/ArtDataLogic.h"
#include "data/ArtTicketDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/StatsService.h"
#include "data/PlayerStatsData.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/HouseAdOverlay.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/QueueData.h"
#include "data/WorldDataLogic.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/testing/LoopbackServer.h"
#include "engine/testing/TempFolder.h"
#include "master/LanguageLogic.h"
#include "master/StringManager.h"
#include "puzzle/GameMainCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screenkit/DialogManager.h"
#include "puzzle/ConfettiManager.h"
#include "data/UnitLogic.h"
#include "puzzle/ResultDialogCanvas.h"

using namespace Quillory;
using engine::GameObject;
using engine::Ref;
using Strings = std::vector<std::string>;

namespace {

// The dialog counts as open when this window is active in the hierarchy.
const char* RESULT = "ResultDialogCanvas/Window";
// Ends with a slash so that a child's name can be appended directly.
const char* CONTENT = "ResultDialogCanvas/Window/Frame/Content/";

// Counts the queue entries of one type whose status is 1. The clear adds one ATTACH_BONUSTICKET
// entry, so a count of 2 would mean that the clear ran twice.
int waitingQueue(const std::string& type) {
    int n = 0;
    for (const auto& q : DatabaseManager::i()->queueDataList) n += q->type == type && q->status == 1;
    return n;
}

// The dialog's buttons in display order (the hidden template excluded).
std::vector<Ref<engine::Button>> dialogButtons() {
    // Only the dialog at the front of the manager's list is read. With no dialog, or one whose
    // scene object is not there, the result is empty, so callers assert the size before they index
    // it.
    std::vector<Ref<engine::Button>> out;
    auto manager = DialogManager::getInsntace();
    if (manager->paramList.empty() || !manager->paramList.front()->sceneObject) return out;
    auto content = manager->paramList.front()->sceneObject->find("Window/Frame/Content");
    for (const auto& child : content->children())
        if (child->activeSelf())
            if (auto b = child->getComponent<engine::Button>()) out.push_back(b);
    return out;
}

}  // namespace

// Adds the shared last move and two lookups by path to the scene fixture. The tests call start()
// first, since the helpers work on the board and canvases of a running game.
class GameClear : public GameSceneFixture {
protected:
    // The board one drag from whole: tiles 9 and 10 trade places.
    void finishWithOneDrag() {
        // Every tile is at home except 9 and 10, so dragging cell 10 onto cell 9 puts both right
        // at once. Status goes from 0 in play to 1 when cleared. A failed assertion here leaves
        // only this helper, and the calling test carries on.
        arrangeSolvedBut(9, 10);
        dragCells(10, 9);
        ASSERT_EQ(data().status, 1);
    }
    // The path has to lead to an object that carries a Text, because neither lookup is checked.
    std::string text(const std::string& path) { return h.find(path)->getComponent<engine::Text>()->text(); }
    // Asks for activity through all parents, so an active child of a hidden window is not shown.
    // An unknown path also gives false, so a negative check passes for a misspelt path too.
    bool shown(const std::string& path) {
        auto o = h.find(path);
        return o && o->activeInHierarchy();
    }
};

TEST_F(GameClear, TheClearSequenceRunsOnTimeAndOpensTheResultDialog) {
    start(110, Difficulty::NORMAL);
    // Reading the sounds also empties the list, so this call drops those of the start and the next
    // one returns only what the last move caused.
    heard();
    finishWithOneDrag();
    Strings sounds = heard();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "jinglecinema"), sounds.end());
    EXPECT_FALSE(shown("GameControllerCanvas/Canvas/GameButtons"));
    auto veil = h.find("GameMainCanvas/Window/WhiteOut")->getComponent<engine::Image>();

    // The waits add up from the end of the drag: 0.45, 0.95, 1.05, 1.45, 2.0, 2.8 and 3.1 seconds.
    // Changing one step shifts every check after it. At 0.45 the veil is already active but still
    // almost clear.
    h.stepSeconds(0.45);
    EXPECT_TRUE(veil->gameObject().activeInHierarchy());
    EXPECT_LT(veil->color.a, 0.02f);
    h.stepSeconds(0.5);
    EXPECT_NEAR(veil->color.a, 0.3f, 0.04f);
    // Taken at 0.95 s and again at 1.05 s, the two counts pin the start of the confetti to about
    // one second.
    EXPECT_EQ(ConfettiManager::getInstance()->activeCount(), 0);
    h.stepSeconds(0.1);
    EXPECT_EQ(ConfettiManager::getInstance()->activeCount(), ConfettiManager::COUNT);
    h.stepSeconds(0.4);
    h.saveScreenshot("puzzle_clear_confetti");
    EXPECT_TRUE(board()->tileObjectList[0]->activeSelf());
    h.stepSeconds(0.55);  // 2.0 s in
    EXPECT_FALSE(veil->gameObject().activeInHierarchy());
    EXPECT_FALSE(board()->tileObjectList[0]->activeSelf());
    EXPECT_FALSE(board()->backgroundObject->child(1)->activeSelf());
    EXPECT_TRUE(board()->backgroundObject->child(0)->activeSelf());
    EXPECT_FALSE(shown("GameMainCanvas/Window/FixedWrapper/Header"));
    EXPECT_FALSE(shown("GameMainCanvas/Window/FixedWrapper/Footer")) << "the track's caption gives way to the description";
    EXPECT_TRUE(shown("GameClearCanvas/Canvas/Wrapper/Horizontal"));
    EXPECT_FALSE(shown("GameClearCanvas/Canvas/Wrapper/Buttons"));
    auto frame = engine::GameObject::findGlobal("FRAME_OBJECT");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getComponent<engine::SpriteRenderer>()->sortingOrder, 200);
    h.stepSeconds(0.8);
    EXPECT_FALSE(shown(RESULT)) << "the dialog waits for the frame";
    h.saveScreenshot("puzzle_clear_frame");
    // The dialog is closed at 2.8 s and open at 3.1 s, which is why other tests step 3.2 seconds
    // before they use it.
    h.stepSeconds(0.3);
    ASSERT_TRUE(shown(RESULT));
    EXPECT_NEAR(frame->getComponent<engine::SpriteRenderer>()->color.a, 1.f, 1e-4);
    EXPECT_EQ(h.find("ResultDialogCanvas/Window/ScoreFrame/Badge")->getComponent<engine::Image>()->spritePath(),
              "Sprites/Parts/UI_com_icon_rank00");
    EXPECT_EQ(text(std::string(CONTENT) + "CloseButton/Text"), StringManager::get("NO_THANKS"));
    EXPECT_TRUE(shown(std::string(CONTENT) + "MovieButton"));
    h.stepSeconds(0.5);
    h.saveScreenshot("puzzle_result_dialog");
}

TEST_F(GameClear, TheFinishedPictureHasNoSeams) {
    start(110, Difficulty::NORMAL);
    // Fetches the board and its tiles afresh on each call, so the same lambda measures the pieces
    // in play and again after the clear.
    auto scales = [] {
        std::vector<float> out;
        for (const auto& tile : GameBoardManager::getInstance()->tileObjectList)
            out.push_back(tile->find("RENDER_OBJECT")->transform().localScale().x);
        return out;
    };
    for (float s : scales()) EXPECT_LT(s, 1.f) << "resting pieces keep a hairline apart while in play";
    finishWithOneDrag();
    h.stepSeconds(0.3);
    for (float s : scales()) EXPECT_FLOAT_EQ(s, 1.f) << "the pieces close up at the clear";
}

TEST_F(GameClear, ClosingTheResultDialogPaysRecordsTheClearAndShowsTheClearScreen) {
    start(110, Difficulty::NORMAL);
    // The art gets a record in the opened state and a ticket, so that the later checks can see the
    // status move to cleared and the ticket disappear.
    ArtDataLogic::addArtData(110);
    ArtDataLogic::toStatusOpened(110);
    ArtTicketDataLogic::addTicketData(110);
    double before = PlayerCoinDataLogic::getAmount();
    finishWithOneDrag();
    EXPECT_FALSE(ArtTicketDataLogic::getTicketData(110)) << "the clear uses up the ticket before the dialog";
    EXPECT_EQ(waitingQueue("ATTACH_BONUSTICKET"), 1);
    h.stepSeconds(3.2);
    ASSERT_TRUE(shown(RESULT));
    // The expected reward comes from the art's world, 3, and the score, 3, then is adjusted for
    // the difficulty. Using the game's own reward functions keeps the test valid when the amounts
    // are retuned.
    double reward = WorldDataLogic::makeDifficutyReward(WorldDataLogic::makeWorldReward(3, 3), Difficulty::NORMAL);
    EXPECT_DOUBLE_EQ(game()->attachCoin, reward);
    EXPECT_EQ(text(std::string(CONTENT) + "RewardContainer/CoinLabel"), UnitLogic::toUnit(reward) + " Coin");
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), before) << "nothing is paid before the dialog closes";

    // Closing the dialog is what pays. The balance, the cleared status and the high score are all
    // checked after this tap, while the ticket was already gone at the last move.
    ASSERT_TRUE(h.tapUI(std::string(CONTENT) + "CloseButton"));
    EXPECT_FALSE(shown(RESULT));
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), before + reward);
    EXPECT_EQ(ArtDataLogic::getArtStatus(110), ArtDataLogic::STATUS_CLEARED);
    EXPECT_EQ(ArtDataLogic::getHighScore(110), 3);
    EXPECT_TRUE(shown("GameClearCanvas/Canvas/Wrapper/Buttons"));
    h.stepSeconds(2.5);
    h.saveScreenshot("puzzle_clear_screen");

    // All of it was saved: a new visit reads it back.
    ASSERT_TRUE(h.loadScene("Game"));
    h.step(2);
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), before + reward);
    EXPECT_EQ(ArtDataLogic::getHighScore(110), 3);
    EXPECT_FALSE(ArtTicketDataLogic::getTicketData(110));
}

TEST_F(GameClear, ASixtyOneSecondClearOnEasyIsSilverAndPaysTheEasyReward) {
    start(110, Difficulty::EASY);
    ArtDataLogic::addArtData(110);
    ArtDataLogic::toStatusOpened(110);
    // A best score of 3 is stored first, so the score of 2 earned below has something better to
    // leave in place.
    ArtDataLogic::updateHighScore(110, 3);
    // Set before the last move because the score is worked out at the clear. At just over 61
    // seconds the score is 2, where a quick clear gets 3.
    data().t = 61.f;
    finishWithOneDrag();
    EXPECT_EQ(game()->score, 2);
    double reward = WorldDataLogic::makeDifficutyReward(WorldDataLogic::makeWorldReward(3, 2), Difficulty::EASY);
    EXPECT_DOUBLE_EQ(game()->attachCoin, reward);
    h.stepSeconds(3.2);
    // Badge numbers run against the score: a score of 3 shows rank00 and a score of 2 shows
    // rank01.
    EXPECT_EQ(h.find("ResultDialogCanvas/Window/ScoreFrame/Badge")->getComponent<engine::Image>()->spritePath(),
              "Sprites/Parts/UI_com_icon_rank01");
    // The clock keeps running during the drag, so only the whole seconds and the decimal point are
    // compared.
    EXPECT_EQ(text(std::string(CONTENT) + "StatsContainer/Label").substr(0, 3), "61.");
    EXPECT_FALSE(shown(std::string(CONTENT) + "MovieButton/Recommended"));
    ASSERT_TRUE(h.tapUI(std::string(CONTENT) + "CloseButton"));
    EXPECT_EQ(ArtDataLogic::getHighScore(110), 3) << "a worse rank keeps the best one";
}

TEST_F(GameClear, TheClearHappensOnceAndTheBoardTakesNoMoreMoves) {
    start(110, Difficulty::NORMAL);
    finishWithOneDrag();
    int moves = data().hand_count;
    // Dragging the same two cells again would undo the solution if the board still accepted moves.
    // The press on cell 3 then checks that a tile cannot even be picked up, 0 meaning no
    // selection.
    dragCells(9, 10);
    h.pointerDownWorld(cell(3));
    h.step(3);
    EXPECT_EQ(board()->selected_tile_id, 0);
    h.pointerUpWorld(cell(3));
    h.step();
    EXPECT_EQ(data().hand_count, moves);
    EXPECT_TRUE(board()->isClear());
    EXPECT_EQ(waitingQueue("ATTACH_BONUSTICKET"), 1);
    // Calls the clear directly a second time. The queue count must stay at 1, or the bonus would
    // be handed out twice.
    game()->clear();
    EXPECT_EQ(waitingQueue("ATTACH_BONUSTICKET"), 1);
    h.stepSeconds(4);
    ASSERT_TRUE(shown(RESULT));
    ASSERT_TRUE(h.tapUI(std::string(CONTENT) + "CloseButton"));
    // Leaves time for a second dialog to appear, in case the repeated clear had scheduled one.
    h.stepSeconds(1);
    EXPECT_FALSE(shown(RESULT)) << "one dialog per clear";
}

TEST_F(GameClear, TheExitDialogKeepsTheTicketAndCancellingKeepsPlaying) {
    start(110, Difficulty::NORMAL);
    ArtTicketDataLogic::addTicketData(110);
    ASSERT_TRUE(h.tapUI("GameControllerCanvas/Canvas/GameButtons/BackButton"));
    h.step(2);
    auto buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 2u);
    h.saveScreenshot("puzzle_exit_dialog");
    float t = data().t;
    h.stepSeconds(1);
    EXPECT_GT(data().t, t + 0.9f) << "the clock runs under the dialog";
    // Button 1 cancels and button 0 leaves the game. Cancelling keeps the Game scene active and
    // the status at 0.
    buttons[1]->press();
    h.step(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game");
    EXPECT_EQ(data().status, 0);

    ASSERT_TRUE(h.tapUI("GameControllerCanvas/Canvas/GameButtons/BackButton"));
    h.step(2);
    // Collected again because the back button has opened the dialog anew, and the earlier list was
    // read from the previous one.
    buttons = dialogButtons();
    ASSERT_EQ(buttons.size(), 2u);
    buttons[0]->press();
    // The press only requests the scene change. The load is still pending here and gets the next
    // frames to run.
    EXPECT_TRUE(engine::SceneManager::hasPendingLoad());
    h.step(2);

    // Back in the puzzle scene, the save file still holds the art's ticket.
    ASSERT_TRUE(h.loadScene("Game"));
    h.step(2);
    EXPECT_TRUE(ArtTicketDataLogic::getTicketData(110));
}

TEST_F(GameClear, WithoutTheLobbyTheSceneStartsArt110OnVeryEasy) {
    // Art 0 stands for no choice made in the lobby. The NORMAL passed along is replaced as well,
    // as the difficulty check shows.
    start(0, Difficulty::NORMAL);
    EXPECT_EQ(data().art_id, 110);
    EXPECT_EQ(data().difficulty, Difficulty::VERY_EASY);
    int fixed = 0;
    // Adds the flags up as numbers, which gives the count of tiles that are fixed in place.
    for (const auto& t : board()->tileDataList) fixed += t->is_fixed;
    EXPECT_EQ(fixed, 16);
    EXPECT_EQ(text("GameMainCanvas/Window/FixedWrapper/Footer/SoundContainer/SoundLabel"), "");  // no track: no caption
    EXPECT_EQ(text("GameMainCanvas/Window/FixedWrapper/Header/TitleLabel"), "Tulip Fields");
    h.saveScreenshot("puzzle_tile_mode");
}

// Gives the ad network short, known timings. Its state is static and outlives a test, so it is
// reset both before and after.
class GameClearVideo : public GameClear {
protected:
    // Runs before the test body calls start(), so the scene meets these outcomes from its first
    // frame. Both 0.1 second delays are well over by the time the dialog opens, and the video
    // itself lasts one second.
    void SetUp() override {
        engine::AdNetwork::reset();
        engine::AdOutcomes o;
        o.initializeDelay = 0.1;
        o.loadDelay = 0.1;
        o.rewardedSeconds = 1;
        engine::AdNetwork::setOutcomes(o);
    }
    void TearDown() override { engine::AdNetwork::reset(); }
};

TEST_F(GameClearVideo, TheRewardedVideoTriplesTheCoinsShownAndGranted) {
    start(110, Difficulty::NORMAL);
    double before = PlayerCoinDataLogic::getAmount();
    // Noted before the video so that the check can ask for exactly one more, whatever the count
    // was.
    int rewards = StatsService::getInstance()->getStatsData()->reward_coin_count;
    finishWithOneDrag();
    h.stepSeconds(3.2);
    ASSERT_TRUE(shown(RESULT));
    double reward = game()->attachCoin;
    ASSERT_TRUE(h.tapUI(std::string(CONTENT) + "MovieButton"));
    h.step(2);
    ASSERT_TRUE(engine::HouseAdOverlay::active()) << "the video plays";
    EXPECT_DOUBLE_EQ(ResultDialogCanvas::getInsntace()->response.result_coin, reward) << "nothing before the video has run";
    // Half a second longer than the video, so the reward is earned before the overlay is closed.
    // The overlay may already be gone by then, hence the test for it below.
    h.stepSeconds(1.5);
    if (auto overlay = engine::HouseAdOverlay::current()) overlay->close();
    h.step(2);
    auto& response = ResultDialogCanvas::getInsntace()->response;
    EXPECT_TRUE(response.used_movie);
    // The tripled amount replaces the base reward and is not added to it: a reward of 100 becomes
    // 300 in the response, on the label and in the balance.
    EXPECT_DOUBLE_EQ(response.result_coin, reward * 3);
    EXPECT_EQ(text(std::string(CONTENT) + "RewardContainer/CoinLabel"), UnitLogic::toUnit(reward * 3) + " Coin");
    EXPECT_FALSE(shown(std::string(CONTENT) + "MovieButton"));
    EXPECT_EQ(text(std::string(CONTENT) + "CloseButton/Text"), "OK");
    EXPECT_EQ(StatsService::getInstance()->getStatsData()->reward_coin_count, rewards + 1);
    h.saveScreenshot("puzzle_result_after_video");
    ASSERT_TRUE(h.tapUI(std::string(CONTENT) + "CloseButton"));
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), before + reward * 3) << "the dialog's coins are granted, not the base reward";
    h.stepSeconds(0.6);
    h.saveScreenshot("puzzle_coins_fly");
}

TEST_F(GameClearVideo, AGoldClearInTheNewestOpenWorldRecommendsTheVideo) {
    start(110, Difficulty::NORMAL);
    // Art 110 belongs to world 3; with worlds 1 to 3 open it is the newest.
    for (int world = 1; world <= 3; ++world) {
        // A world that already has a record is only opened, so no second record is added for it.
        if (!WorldDataLogic::getWorldData(world)) WorldDataLogic::addWorldData(world);
        WorldDataLogic::toStatusOpened(world);
    }
    // The worlds are opened before this move because the dialog decides on the recommendation when
    // it is drawn.
    finishWithOneDrag();
    h.stepSeconds(3.2);
    EXPECT_TRUE(shown(std::string(CONTENT) + "MovieButton/Recommended"));
    auto movie = h.find(std::string(CONTENT) + "MovieButton");
    h.stepSeconds(1.1);
    EXPECT_GT(movie->transform().localScale().x, 1.01f) << "the button pulses";
    h.saveScreenshot("puzzle_result_recommended");
    WorldDataLogic::addWorldData(4);
    WorldDataLogic::toStatusOpened(4);
    // Opening world 4 does not redraw the dialog, so it is rendered again by hand to judge the art
    // against the new newest world.
    ResultDialogCanvas::getInsntace()->render();
    EXPECT_FALSE(shown(std::string(CONTENT) + "MovieButton/Recommended")) << "an older world's art";
}

// Points the analytics, chat and mail settings at a local server and a small script, so the tests
// can read what the game sends out. The settings are global and are reset around each test.
class GameClearReports : public GameClear {
protected:
    engine::LoopbackServer server;
    TempFolder folder;
    // Built from the folder above, so it has to stay declared after it: members are initialised in
    // the order of declaration.
    std::filesystem::path record = folder / "args.txt";

    void SetUp() override {
        engine::Settings::reset();
        server.reply("/api", 200, R"({"result":"ok"})");
        server.reply("/chat", 200, "ok", "text/plain");
        // These addresses are set before start(), since the start of a puzzle is itself reported.
        engine::Settings::set("analytics.url", server.url("/api"));
        engine::Settings::set("slack_push_url", server.url("/chat"));
        // The mail composer's stand-in writes its arguments to a file.
        auto tool = folder / "fake-xdg-email";
        // The script writes one argument per line to a .part file and then renames it, so the
        // record appears under its final name only when complete. That lets the test wait for mere
        // existence. The temporary stream is closed at the end of this statement, before the
        // script is made executable and run.
        std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.string() + ".part\"\n"
                               "mv \"" + record.string() + ".part\" \"" + record.string() + "\"\n";
        ::chmod(tool.c_str(), 0755);
        engine::Settings::set("desktop.mail_tool", tool.string());
    }
    void TearDown() override { engine::Settings::reset(); }

    // Frames until the outside requests are answered.
    void settle() {
        // The deadline uses real time because the server answers in real time, while a step only
        // advances the game. The loop steps at least once, which gives requests made just before a
        // frame to go out. On a timeout it simply returns, and the request counts then show what
        // did not arrive.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        do {
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (engine::WebRequestSystem::get().inFlight() > 0 && std::chrono::steady_clock::now() < until);
    }
    int requestsWith(const std::string& fragment) {
        int n = 0;
        // Joins target and body so that a fragment is found in a query string or in posted data.
        // Each matching request adds 1 however often it contains the fragment. Fragments are
        // written as sent, with %3D for the equals sign.
        for (const auto& r : server.requests()) n += (r.target + r.body).find(fragment) != std::string::npos;
        return n;
    }
    // Closing the dialog belongs to the helper because the clear is recorded only then. Settling
    // afterwards lets the resulting reports reach the server before they are counted.
    void clearAndClose() {
        finishWithOneDrag();
        h.stepSeconds(3.2);
        ASSERT_TRUE(h.tapUI(std::string(CONTENT) + "CloseButton"));
        settle();
    }
};

TEST_F(GameClearReports, StartAndClearAreReportedAndOnlyTheFirstClearCountsForAnalytics) {
    start(110, Difficulty::NORMAL);
    ArtDataLogic::addArtData(110);
    ArtDataLogic::toStatusOpened(110);
    settle();
    EXPECT_EQ(requestsWith("PUZZLE_START.art_id%3D110"), 1);
    clearAndClose();
    EXPECT_EQ(requestsWith("PUZZLE_CLEAR.art_id%3D110"), 1);
    EXPECT_EQ(requestsWith("label=ART_CLEAR"), 1);
    EXPECT_EQ(requestsWith("value=110"), 1);

    // The same art again: cleared before, so no first-clear event.
    ASSERT_TRUE(h.loadScene("Game"));
    h.step(2);
    // The art must come back from the save as cleared, or the unchanged ART_CLEAR count below
    // would prove nothing. The server keeps all its requests, so PUZZLE_CLEAR goes from 1 to 2
    // while ART_CLEAR stays at 1.
    ASSERT_EQ(ArtDataLogic::getArtStatus(110), ArtDataLogic::STATUS_CLEARED);
    clearAndClose();
    EXPECT_EQ(requestsWith("PUZZLE_CLEAR.art_id%3D110"), 2);
    EXPECT_EQ(requestsWith("label=ART_CLEAR"), 1);
}

TEST_F(GameClearReports, TheClearScreenSharesTogglesItsTextAndGoesOn) {
    start(110, Difficulty::NORMAL);
    clearAndClose();
    h.stepSeconds(3);  // the coins have landed
    const std::string buttons = "GameClearCanvas/Canvas/Wrapper/Buttons/";
    const std::string area = "GameClearCanvas/Canvas/Wrapper/Horizontal/DescriptionArea";
    // Discards the sounds of the clear, so that the exact comparison below sees only the two taps:
    // the first hides the text, the second brings it back.
    heard();
    ASSERT_TRUE(h.tapUI(buttons + "InfoButton"));
    EXPECT_FALSE(shown(area));
    ASSERT_TRUE(h.tapUI(buttons + "InfoButton"));
    EXPECT_TRUE(shown(area));
    EXPECT_EQ(heard(), (Strings{"percussion_negative_1", "percussion_positive_1"}));

    ASSERT_TRUE(h.tapUI(buttons + "CameraButton"));
    EXPECT_EQ(heard(), Strings{"camera_1"});
    h.stepSeconds(1.0);
    // The mail tool is a separate process, so stepping frames does not hurry it. The wait is in
    // real time, up to five seconds, and ends as soon as the record exists.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(record);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. If no record was written, the string stays empty and both searches below fail.
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(args.find(StringManager::get("SHARE_MESSAGE")), std::string::npos) << args;
    EXPECT_NE(args.find("screenShotNormal.png"), std::string::npos) << args;

    ASSERT_TRUE(h.tapUI(buttons + "NextButton"));
    // Either result shows that the button asked for the lobby: the scene is active, or the log
    // says that it was not found.
    EXPECT_TRUE(engine::SceneManager::activeSceneName() == "Lobby" || h.logged("Scene not found: Lobby"))
        << "the next button leaves for the lobby";
}

TEST_F(GameClearReports, AShareToolThatCannotBeOpenedIsToldToThePlayer) {
    // Replaces the working script from SetUp with a command that does not exist, before the share
    // button is used.
    engine::Settings::set("desktop.mail_tool", "quillory-no-such-mailer");
    start(110, Difficulty::NORMAL);
    clearAndClose();
    h.stepSeconds(3);
    ASSERT_TRUE(h.tapUI("GameClearCanvas/Canvas/Wrapper/Buttons/CameraButton"));
    h.stepSeconds(1.0);
    auto notice = DialogTestKit::shown();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->body, StringManager::get("HANDOFF_SHARE_FAILED"));
    ASSERT_TRUE(DialogTestKit::press(h, 0));
    EXPECT_FALSE(DialogTestKit::shown());
}

TEST_F(GameClear, ASecondConfettiShowerReusesOnlyFallenPieces) {
    start(110, Difficulty::NORMAL);
    auto confetti = ConfettiManager::getInstance();
    ASSERT_TRUE(confetti);
    EXPECT_FALSE(confetti->gameObject().child(0)->activeSelf()) << "the piece template stays hidden";
    confetti->show();
    EXPECT_EQ(confetti->itemList.size(), size_t(ConfettiManager::COUNT));
    for (const auto& item : confetti->itemList) {
        auto p = item.sceneObject->transform().localPosition();
        // Checked before any frame runs, because the pieces start to fall at the first step. They
        // begin in a box 10 wide and 20 high, and all of them move downwards.
        EXPECT_TRUE(p.x >= -5 && p.x <= 5 && p.y >= 10 && p.y <= 30);
        EXPECT_TRUE(item.velocity.x >= -1.5f && item.velocity.x <= 0 && item.velocity.y >= -3 && item.velocity.y <= -2);
    }
    // Fifty pieces have fallen out of sight.
    for (size_t i = 0; i < 50; ++i) confetti->itemList[i].sceneObject->transform().setLocalPosition({0, -98.99f, 0});
    // Two frames of falling carry the pieces placed at -98.99 past the height where they are
    // switched off and become free for reuse.
    h.step(2);
    EXPECT_EQ(confetti->activeCount(), ConfettiManager::COUNT - 50);
    confetti->show();
    // With a COUNT of 200, 150 pieces are still falling, so the second shower takes the 50 free
    // ones and clones 150. The pool grows from 200 to 350, all of them active.
    EXPECT_EQ(confetti->itemList.size(), size_t(ConfettiManager::COUNT + ConfettiManager::COUNT - 50));
    EXPECT_EQ(confetti->activeCount(), 2 * ConfettiManager::COUNT - 50) << "150 still falling and 200 new";
    confetti->hide();
    EXPECT_EQ(confetti->activeCount(), 0);
    // After hiding, all 350 pieces are free, so the 200 needed come from the pool and its size
    // stays the same.
    confetti->show();
    EXPECT_EQ(confetti->itemList.size(), size_t(2 * ConfettiManager::COUNT - 50)) << "a full pool clones nothing";
}

TEST_F(GameClear, InJapaneseTheTitleAndTheDialogReadJapaneseInTheSameBoxes) {
    start(110, Difficulty::NORMAL);
    StringManager::Instance()->setLang(LanguageLogic::JAPANESE);
    // The title was drawn in English at the start, and the canvas has to be rendered again to pick
    // up the new language.
    GameMainCanvas::getInstance()->render();
    EXPECT_EQ(text("GameMainCanvas/Window/FixedWrapper/Header/TitleLabel"), "チューリップ畑");
    finishWithOneDrag();
    h.stepSeconds(3.2);
    EXPECT_EQ(text(std::string(CONTENT) + "CloseButton/Text"), StringManager::get("NO_THANKS"));
    // Guards the check above, which would also pass if the Japanese table simply returned the
    // English words.
    EXPECT_NE(StringManager::get("NO_THANKS"), "No thanks");
    h.saveScreenshot("puzzle_result_dialog_ja");
    ASSERT_TRUE(h.tapUI(std::string(CONTENT) + "CloseButton"));
    h.stepSeconds(3);
    // Looks for the title within the label, so the description around it can change freely.
    EXPECT_NE(text("GameClearCanvas/Canvas/Wrapper/Horizontal/DescriptionArea/Label").find("チューリップ畑"), std::string::npos);
    h.saveScreenshot("puzzle_clear_screen_ja");
}
