/*
 * Checks what the lobby's main screen, settings and status header show and how they answer to
 * touches. `startLobby` writes a save with world 1 open, lets the test add its own records and
 * loads the scene from it; the tests then read labels, sprites and positions from the live
 * objects. Most input goes through the harness as taps and drags on object paths, so a window
 * lying on top would change the result. Some tests also take screenshots for the eye, which are
 * not compared here.
 */
#include <gtest/gtest.h>

#include "data/ArtDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/UnitLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/ConfigCanvas.h"
#include "tests/screenkit/DialogTestKit.h"
#include "lobby/LobbyMainCanvas.h"
#include "lobby/TutorialCanvas.h"
#include "screenkit/StatusHeaderCanvas.h"
#include "master/MasterLogic.h"
#include "master/StringManager.h"

using namespace engine;
using namespace Quillory;

namespace {

// The setup is called without a check, so pass an empty lambda when there is nothing to add; an
// empty std::function would throw. A failed ASSERT in here leaves only this helper, and the test
// itself goes on.
void startLobby(Harness& h, const std::function<void()>& setup) {
    auto db = DatabaseManager::i();
    db->loadAll();
    db->initializeDataList();
    WorldDataLogic::addWorldData(1);
    WorldDataLogic::toStatusOpened(1);
    // World 1 is opened and its art records made before the setup runs, so the setup can clear
    // arts and set scores directly.
    ArtDataLogic::initializeWorldArtData();
    setup();
    db->saveAll();
    World::get().unloadScene();
    ASSERT_TRUE(h.loadScene("Lobby"));
    h.step(3);
    // The tutorial is closed so that it does not cover the screen and catch the taps and drags of
    // the tests.
    TutorialCanvas::getInstance()->hide();
    h.step();
}

Ref<GameObject> mainWindow() { return LobbyMainCanvas::getInstance()->window; }

}  // namespace

TEST(LobbyMainScreens, ClearedArtsShowTheirPictureAndRankWhileOthersStayMosaics) {
    Harness h;
    int32_t goldArt = 0, openArt = 0;
    startLobby(h, [&] {
        const auto arts = MasterLogic::getArtMasterList(1);
        // Guards arts[0] to arts[2]. It leaves only the lambda, so the ids stay 0 on failure and
        // the expectations in the test fail in turn.
        ASSERT_GE(arts.size(), 3u);
        goldArt = arts[0]->art_id;
        // The third art is left alone while the first two are cleared, which makes it the first
        // one still to be solved.
        openArt = arts[2]->art_id;
        ArtDataLogic::toStatusCleared(goldArt);
        ArtDataLogic::updateHighScore(goldArt, 3);
        ArtDataLogic::toStatusCleared(arts[1]->art_id);
        ArtDataLogic::updateHighScore(arts[1]->art_id, 1);
    });
    auto main = LobbyMainCanvas::getInstance();
    EXPECT_EQ(main->selected_art_id, openArt);  // the first opened, not cleared art
    // Finds the row of an art in the list, or an empty reference when there is none, which is why
    // the row is asserted before it is used.
    auto rowOf = [&](int32_t art_id) {
        for (auto& n : main->nodeList)
            if (n.art_id == art_id) return n.sceneObject;
        return Ref<GameObject>();
    };
    ASSERT_TRUE(rowOf(goldArt));
    EXPECT_TRUE(rowOf(goldArt)->find("Badge")->activeSelf());
    // The high score of 3 set above gives this badge, and further down the same score picks the
    // picture frame whose name contains Game_artFrame_3.
    EXPECT_EQ(rowOf(goldArt)->find("Badge")->getComponent<Image>()->sprite()->name(), "UI_com_icon_rank00");
    EXPECT_FALSE(rowOf(goldArt)->find("NoClearedContainer")->activeSelf());
    EXPECT_EQ(rowOf(goldArt)->find("TitleLabel")->getComponent<Text>()->text(), MasterLogic::getArtName(goldArt));
    EXPECT_TRUE(rowOf(openArt)->find("NoClearedContainer")->activeSelf());
    // The title of an unsolved art is kept from the player, so the row shows placeholders and not
    // the name.
    EXPECT_EQ(rowOf(openArt)->find("TitleLabel")->getComponent<Text>()->text(), "???");
    EXPECT_EQ(rowOf(openArt)->find("DescriptionLabel")->getComponent<Text>()->text(), "...");
    h.saveScreenshot("lobby_world_mosaic_selected");

    main->selectArt(goldArt);
    h.step();
    auto frame = mainWindow()->find("FixedWrapper/MainContainer/Picture/PictureHorizontal/FlameImg");
    // The picture has a horizontal and a vertical layout with a frame each, and only one is
    // active. The inactive one could carry an old sprite, so the other is read when the horizontal
    // one is off.
    if (!frame->parent()->activeSelf()) frame = mainWindow()->find("FixedWrapper/MainContainer/Picture/PictureVertical/FlameImg");
    EXPECT_NE(frame->getComponent<Image>()->sprite()->name().find("Game_artFrame_3"), std::string::npos);
    h.saveScreenshot("lobby_world_gold_selected");
}

TEST(LobbyMainScreens, SettingsInEnglishAndJapanese) {
    // A new harness and save for each language. The expected text comes from StringManager, so it
    // follows the language chosen in the save.
    for (int32_t language : {0, 2}) {
        Harness h;
        startLobby(h, [&] { PlayerConfigDataLogic::setLanguage(language); });
        ConfigCanvas::getInstance()->show();
        h.step(2);
        auto reset = ConfigCanvas::getInstance()->gameObject().find("Window/Container/MainContainer/ResetButton/Text");
        EXPECT_EQ(reset->getComponent<Text>()->text(), StringManager::get("CONFIG_RESET"));
        h.saveScreenshot(language == 2 ? "settings_ja" : "settings_en");
    }
}

TEST(LobbyMainScreens, TheArtListScrollsSidewaysByDragAndKeepsItsFling) {
    Harness h;
    startLobby(h, [] {});
    auto content = mainWindow()->find("ScrollContainer/ScrollView/Viewport/Content")->getComponent<RectTransform>();
    const float before = content->anchoredPosition().x;
    ASSERT_TRUE(h.dragScroll("LobbyMainCanvas/Window/ScrollContainer/ScrollView", {-260, 0}, 6));
    // Taken right at the release, so that the drag and the glide after it can be judged apart.
    const float released = content->anchoredPosition().x;
    // Dragging left makes x smaller. More than 100 of the 260 is enough, as the exact distance is
    // not tested.
    EXPECT_LT(released, before - 100);
    h.stepSeconds(0.3);
    EXPECT_LT(content->anchoredPosition().x, released);  // it glides on after the release
}

TEST(LobbyMainScreens, TapsOnTheSettingsLabelFlipTheDeveloperSwitch) {
    Harness h;
    startLobby(h, [] {});
    ConfigCanvas::getInstance()->show();
    h.step(2);
    const std::string label = "ConfigCanvas/Window/Container/Label";
    // Stops one tap short of the limit: with a count of 5 it would tap four times, and the switch
    // must still be off with no dialog. The tap after the loop is the one that flips it.
    for (int tap = 1; tap < ConfigCanvas::DEBUG_UNLOCK_COUNT; ++tap) {
        ASSERT_TRUE(h.tapUI(label));
        h.step();
    }
    EXPECT_FALSE(PlayerConfigDataLogic::isDeveloper());
    EXPECT_FALSE(DialogTestKit::shown());
    ASSERT_TRUE(h.tapUI(label));
    h.step(2);
    EXPECT_TRUE(PlayerConfigDataLogic::isDeveloper());
    auto dialog = DialogTestKit::shown();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "INFO");
    EXPECT_EQ(dialog->body, "Developer ON. 再起動してください。");
    // The dialog has to be closed first, or it would lie over the label for the next tap.
    ASSERT_TRUE(DialogTestKit::press(h, 0));
    // Saved at once: the switch holds when the lobby is loaded again.
    DatabaseManager::i()->loadAll();
    EXPECT_TRUE(PlayerConfigDataLogic::isDeveloper());
    // Once the switch is on, a single tap turns it off again; the count applies only to turning it
    // on.
    ASSERT_TRUE(h.tapUI(label));
    h.step(2);
    EXPECT_FALSE(PlayerConfigDataLogic::isDeveloper());
    ASSERT_TRUE(DialogTestKit::shown());
    EXPECT_EQ(DialogTestKit::shown()->body, "Developer OFF. 再起動してください。");
}

TEST(LobbyMainScreens, ABrowserOrMailProgramThatCannotBeOpenedIsToldWithTheAddress) {
    engine::Settings::reset();
    engine::Settings::set("app.privacy_url", "https://quillory.example/privacy");
    engine::Settings::set("app.support_mail", "help@quillory.example");
    // Neither tool exists, so both hand-offs fail on any machine and no real browser or mail
    // program opens.
    engine::Settings::set("desktop.open_tool", "quillory-no-such-browser");
    engine::Settings::set("desktop.mail_tool", "quillory-no-such-mailer");
    Harness h;
    startLobby(h, [] {});
    ConfigCanvas::getInstance()->show();
    h.step(2);
    struct Case {
        const char* button;
        const char* says;
        const char* address;
    };
    // Each button has its own failure text and address, so a mix-up between browser and mail would
    // show.
    for (const Case& c : {Case{"PrivacyButton", "HANDOFF_BROWSER_FAILED", "https://quillory.example/privacy"},
                          Case{"FeedbackButton", "HANDOFF_MAIL_FAILED", "help@quillory.example"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(h.tapUI(std::string("ConfigCanvas/Window/Container/MainContainer/") + c.button));
        h.step(2);
        auto notice = DialogTestKit::shown();
        ASSERT_TRUE(notice);
        // The message and the address are looked for separately, so the wording around them may
        // change.
        EXPECT_NE(notice->body.find(StringManager::get(c.says)), std::string::npos) << notice->body;
        EXPECT_NE(notice->body.find(c.address), std::string::npos) << notice->body;
        ASSERT_TRUE(DialogTestKit::press(h, 0));
        EXPECT_FALSE(DialogTestKit::shown());
    }
    // A tool that starts says nothing.
    engine::Settings::set("desktop.open_tool", "true");
    // The tool is now `true`, the standard command that does nothing and reports success, so the
    // same button must bring no notice.
    ASSERT_TRUE(h.tapUI("ConfigCanvas/Window/Container/MainContainer/PrivacyButton"));
    h.step(2);
    EXPECT_FALSE(DialogTestKit::shown());
    engine::Settings::reset();
}

TEST(LobbyMainScreens, AConfirmedResetShowsNoOldCoinsBeforeTheRestart) {
    Harness h;
    startLobby(h, [] { PlayerCoinDataLogic::attach(4321); });
    auto header = StatusHeaderCanvas::getInstance();
    header->show();
    h.step();
    // Looks the label up on every call, so it reads what is on screen at that moment.
    auto coins = [&] { return header->gameObject().find("Window/Header/CoinContainer/Label")->getComponent<Text>()->text(); };
    EXPECT_EQ(coins(), UnitLogic::toUnit(4321));
    ConfigCanvas::getInstance()->show();
    h.step(2);
    ASSERT_TRUE(h.tapUI("ConfigCanvas/Window/Container/MainContainer/ResetButton"));
    ASSERT_TRUE(DialogTestKit::press(h, 0));
    // The header still belongs to the old lobby here, so the reset has to refresh it at once and
    // not leave 4321 up until the restart.
    EXPECT_EQ(coins(), "0");
    // Half a second later nothing may have drawn the old amount back.
    h.stepSeconds(0.5);
    EXPECT_EQ(coins(), "0");
}
