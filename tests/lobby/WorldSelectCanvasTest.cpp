#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/ArtDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/UnitLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/testing/Harness.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/WorldSelectCanvas.h"
#include "master/MasterLogic.h"

using namespace engine;
using namespace Quillory;
using nlohmann::json;

namespace {

// A camera and event system, and a save with worlds 1 to 3 opened (1 cleared with every art
// at gold, 2 cleared, 3 with some clears), 4 affordable and 5 beyond the coins.
struct WorldScreen {
    // Declared before screen, so it is constructed first and destroyed last; the screen reference
    // is released while the harness still exists.
    Harness h;
    Ref<WorldSelectCanvas> screen;

    WorldScreen() {
        json camera = {{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"transform", {{"position", {0, 0, -10}}}},
                       {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5.68}, {"backgroundColor", "#F4EFE6"}}})}};
        json events = {{"name", "EventSystem"}, {"components", json::array({{{"type", "EventSystem"}}})}};
        LayoutBuilder::buildAll(json::array({camera, events}), {});
        auto db = DatabaseManager::i();
        db->loadAll();
        db->initializeDataList();
        // Each world of the master table gets a save entry before any is opened, so worlds 4 and 5
        // have entries too but stay closed.
        for (const auto& master : MasterLogic::getWorldMasterList()) WorldDataLogic::addWorldData(master->world_id);
        for (int32_t id : {1, 2, 3}) WorldDataLogic::toStatusOpened(id);
        ArtDataLogic::initializeWorldArtData();
        for (int32_t id : {1, 2}) {
            WorldDataLogic::setIsClear(id);
            for (const auto& art : MasterLogic::getArtMasterList(id)) {
                ArtDataLogic::toStatusCleared(art->art_id);
                // World 1 gets a high score of 3 on each art and world 2 only 2, which is the
                // difference that gives row 0 the badge and row 1 none.
                ArtDataLogic::updateHighScore(art->art_id, id == 1 ? 3 : 2);
            }
        }
        const auto third = MasterLogic::getArtMasterList(3);
        for (size_t i = 0; i < 3 && i < third.size(); ++i) ArtDataLogic::toStatusCleared(third[i]->art_id);
        // Adds exactly the price of world 4, so its row must be affordable; the grey row expected
        // for world 5 needs that world to cost more than the coins now held.
        PlayerCoinDataLogic::attach(WorldDataLogic::makeWorldPrice(4));
        screen = WorldSelectCanvas::getInstance();
    }

    // Rows count from 0 while world ids count from 1, so row(1) is world 2. An index past the end
    // makes at() throw instead of reading outside the list.
    Ref<GameObject> row(int32_t index) { return screen->nodeList.at(size_t(index)); }
    bool shown(int32_t index, const char* path) { return row(index)->find(path)->activeSelf(); }
};

}  // namespace

TEST(WorldSelectCanvas, RowsShowPriceMeterBadgeAndDoorByTheWorldsState) {
    WorldScreen w;
    w.screen->show(1, 3, [](int32_t) {});
    w.h.step(2);
    // Stops the test here if rows are missing, since the checks below reach up to row 4.
    ASSERT_GE(w.screen->nodeList.size(), 5u);
    // Perfected and cleared: the clear door and the meter star; the badge only for all-gold.
    EXPECT_TRUE(w.shown(0, "Badge"));
    EXPECT_FALSE(w.shown(1, "Badge"));
    EXPECT_TRUE(w.shown(1, "MeterContainer/Star"));
    EXPECT_FALSE(w.shown(1, "PriceContainer"));
    // Some clears: the meter reads C / T and is filled to match.
    const auto total = MasterLogic::getArtMasterList(3).size();
    EXPECT_EQ(w.row(2)->find("MeterContainer/Label")->getComponent<Text>()->text(), "3 / " + std::to_string(total));
    // With 12 arts in world 3, for example, the label would read "3 / 12" and the fill would be
    // 0.25.
    EXPECT_NEAR(w.row(2)->find("MeterContainer/Frame/Value")->getComponent<Image>()->fillAmount(), 3.f / float(total), 1e-5);
    EXPECT_TRUE(w.shown(2, "TitleLabelUnder"));
    EXPECT_FALSE(w.shown(1, "TitleLabelUnder"));
    // Closed: the price, white when affordable and grey beyond the coins.
    EXPECT_TRUE(w.shown(3, "PriceContainer"));
    EXPECT_FALSE(w.shown(3, "MeterContainer"));
    EXPECT_EQ(w.row(3)->find("PriceContainer/PriceLabel")->getComponent<Text>()->text(),
              UnitLogic::toUnit(WorldDataLogic::makeWorldPrice(4)));
    EXPECT_EQ(w.row(3)->find("PriceContainer")->getComponent<Image>()->color, Color::white());
    EXPECT_NEAR(w.row(4)->find("PriceContainer")->getComponent<Image>()->color.r, 0.5625f, 1e-5);
    w.h.saveScreenshot("world_select_page1");
}

TEST(WorldSelectCanvas, EnteringAWorldZoomsTheDoorThenHandsOverTheWorld) {
    WorldScreen w;
    // Zero is not the id of a world in the list, so it stands for "the callback has not run".
    int32_t entered = 0;
    w.screen->show([&](int32_t id) { entered = id; });
    w.h.step(2);
    w.row(1)->getComponent<Button>()->press();
    // The two waits bracket the animation: after 0.6 seconds the callback must still be pending,
    // and after 3.6 seconds in total it has run with id 2 and the window is hidden.
    w.h.stepSeconds(0.6);
    EXPECT_EQ(entered, 0);  // the door is still zooming
    w.h.saveScreenshot("world_select_door_zoom");
    w.h.stepSeconds(3);
    EXPECT_EQ(entered, 2);
    EXPECT_FALSE(w.screen->window->activeSelf());
}

TEST(WorldSelectCanvas, CloseHidesWithoutCallingBack) {
    WorldScreen w;
    bool called = false;
    w.screen->show([&](int32_t) { called = true; });
    w.h.step();
    w.screen->window->find("CloseButton")->getComponent<Button>()->press();
    w.h.step();
    EXPECT_FALSE(w.screen->window->activeSelf());
    EXPECT_FALSE(called);
}

// Opened from the keyboard, the focus starts on the world the player came from, not on a
// header behind the panel.
TEST(WorldSelectCanvas, TheKeyboardFocusOpensOnTheMarkedWorld) {
    WorldScreen w;
    engine::FocusNavigator::ensure();
    w.h.pressKey(KeyCode::DownArrow);  // the ring shows from the first key
    w.h.step();
    w.screen->show(1, 3, [](int32_t) {});
    w.h.step(3);
    auto* nav = engine::FocusNavigator::current();
    ASSERT_TRUE(nav->ringShown());
    ASSERT_TRUE(nav->focused());
    EXPECT_EQ(&nav->focused()->gameObject(), w.row(2).get());
}
