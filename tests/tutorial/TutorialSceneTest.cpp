/*
 * Drives the tutorial scene from start to finish through a headless-style test harness and checks
 * it by its labels, state objects and tile data. A small fixture loads the scene and finds its
 * manager, and the tests then move time on by frames or seconds and send taps and drags. Control
 * runs through the manager's current state: two tapped messages, an assembly that plays by itself,
 * the player's swap, then the warp to the lobby. Timing matters throughout, because a tap sent too
 * early is ignored and a drag counts only once the actionable state is reached.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/DatabaseManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "master/MasterManager.h"
#include "master/StringManager.h"
#include "tutorial/ActionableState.h"
#include "tutorial/StartState.h"
#include "tutorial/TutorialSceneManager.h"
#include "tutorial/WarpState.h"

using namespace engine;
using namespace Quillory;

namespace {

// Members are destroyed in reverse order, so the manager reference is released before the harness
// it came from. Keep h declared first.
struct Tutorial {
    Harness h;
    Ref<TutorialSceneManager> manager;

    // A constructor cannot use the ASSERT macros, which return from the function, hence EXPECT.
    // The two frames run before the manager is looked up.
    Tutorial() {
        EXPECT_TRUE(h.loadScene("Tutorial"));
        h.step(2);
        manager = h.find("TutorialSceneManager")->getComponent<TutorialSceneManager>();
    }

    std::string message() { return manager->getMessageLabel()->text(); }
    std::string footer() { return manager->getFooterLabel()->text(); }
    // Gives null once the manager has left StartState, so tests may dereference it only during the
    // two opening messages.
    StartState* start() { return dynamic_cast<StartState*>(manager->state.get()); }
    bool actionable() { return dynamic_cast<ActionableState*>(manager->state.get()) != nullptr; }

    // Returns a reference into the manager's own list, so callers see the live box and fixed flag.
    // An unknown id throws, which gtest reports as a failure.
    TileParam& tile(int32_t id) {
        for (auto& t : manager->tileParamList)
            if (t.tileData->tile_id == id) return t;
        throw std::runtime_error("no tile");
    }
    // Turns a box's column and row into the world point to drag from or to. Rows count downwards
    // while world y goes up, hence the minus: x 0, y 0 gives (-2.5, 1.5) and x 1, y 2 gives (-1.5,
    // -0.5).
    Vec3 cell(int32_t box_id) {
        for (auto& box : manager->boxDataList)
            if (box->box_id == box_id) return {float(box->x) - 2.5f, float(-box->y) + 1.5f, 0};
        return {};
    }

    // Taps through the two messages (after their guards) and waits out the assembly.
    void toActionable() {
        h.stepSeconds(0.6);
        h.tap({320, 568});
        h.stepSeconds(0.6);
        h.tap({320, 568});
        // Adds up to 4.9 seconds after the second tap.
        h.stepSeconds(24 * 0.1 + 1 + 1 + 0.5);
    }
};

}  // namespace

TEST(TutorialScene, TapsInTheFirstHalfSecondOfAMessageAreIgnored) {
    Tutorial t;
    EXPECT_EQ(t.message(), StringManager::get("TUTORIAL_MESSAGE_01"));
    t.h.tap({320, 568});
    EXPECT_EQ(t.start()->faze, StartState::START);
    t.h.stepSeconds(0.6);
    t.h.tap({320, 568});
    EXPECT_EQ(t.start()->faze, StartState::START02);
    EXPECT_EQ(t.message(), StringManager::get("TUTORIAL_MESSAGE_02"));
    EXPECT_EQ(t.footer(), "");
    t.h.saveScreenshot("tutorial_message_02");
    // The guard starts afresh with each message, so this tap, sent right after the second message
    // appeared, must not advance the state.
    t.h.tap({320, 568});
    EXPECT_EQ(t.start()->faze, StartState::START02);
    t.h.stepSeconds(2.2);
    EXPECT_EQ(t.footer(), StringManager::get("TUTORIAL_TAP_TO_NEXT"));
}

TEST(TutorialScene, TheAssemblyLeavesTilesSixAndEighteenSwappedAndEverythingElseFixed) {
    Tutorial t;
    t.h.saveScreenshot("tutorial_message_01");
    t.h.stepSeconds(0.6);
    t.h.tap({320, 568});
    t.h.stepSeconds(0.6);
    t.h.tap({320, 568});
    t.h.stepSeconds(1.2);
    t.h.saveScreenshot("tutorial_assembling");
    // With the 1.2 seconds above, 5.1 seconds have passed since the second tap.
    t.h.stepSeconds(24 * 0.1 + 1 + 0.5);
    ASSERT_TRUE(t.actionable());
    EXPECT_EQ(t.message(), StringManager::get("TUTORIAL_MESSAGE_04"));
    for (auto& tile : t.manager->tileParamList) {
        const int32_t id = tile.tileData->tile_id;
        // A tile's home box has the same number as the tile, except for the swapped pair: tile 6
        // is expected in box 18, tile 18 in box 6, and tile 7 in box 7.
        const int32_t home = id == 6 ? 18 : id == 18 ? 6 : id;
        EXPECT_EQ(tile.tileData->box_id, home) << id;
        EXPECT_EQ(tile.tileData->is_fixed, id != 6 && id != 18) << id;
    }
    EXPECT_FALSE(t.manager->isClear());
}

// The message above the board has room for two lines: a third would run into the board.
TEST(TutorialScene, TheSwapMessageFitsTwoLinesInBothLanguages) {
    for (int32_t lang : {LanguageLogic::ENGLISH, LanguageLogic::JAPANESE}) {
        SCOPED_TRACE(lang);
        Tutorial t;
        // Set before the taps, so that the fourth message, the one measured here, is shown in the
        // language under test.
        StringManager::Instance()->setLang(lang);
        t.toActionable();
        ASSERT_TRUE(t.actionable());
        t.h.step(1);
        EXPECT_EQ(t.message(), StringManager::get("TUTORIAL_MESSAGE_04"));
        EXPECT_EQ(t.manager->getMessageLabel()->lineGlyphSizes().size(), 2u);
        if (lang == LanguageLogic::JAPANESE) t.h.saveScreenshot("tutorial_swapped_ja");
    }
    // The language belongs to the shared StringManager and outlives the scene, so it is put back
    // for the tests that follow.
    StringManager::Instance()->setLang(LanguageLogic::ENGLISH);
}

TEST(TutorialScene, TilesDoNotMoveBeforeThePlayersTurnAndFixedTilesNever) {
    Tutorial t;
    // The tile's box is looked up rather than taken to be 1, since the assembly has not yet run.
    t.h.dragWorld(t.cell(t.tile(1).tileData->box_id), t.cell(2));
    EXPECT_LE(t.manager->selected_tile_id, 0);
    t.toActionable();
    // Box 6 holds tile 18 at this point, so a wrongly accepted drag would show in either of the
    // two tiles checked below.
    t.h.dragWorld(t.cell(1), t.cell(6));
    EXPECT_EQ(t.tile(1).tileData->box_id, 1);
    EXPECT_EQ(t.tile(18).tileData->box_id, 6);
}

TEST(TutorialScene, DroppingTileSixAnywhereButItsCellPutsItBack) {
    Tutorial t;
    t.toActionable();
    // After the assembly tile 6 lies in box 18, so the drag starts there and ends on a box that is
    // not its own.
    t.h.dragWorld(t.cell(18), t.cell(2));
    EXPECT_EQ(t.tile(6).tileData->box_id, 18);
    EXPECT_FALSE(t.manager->isClear());
}

TEST(TutorialScene, SwappingTheTwoTilesWhitesOutAndGoesToTheLobby) {
    Tutorial t;
    t.toActionable();
    t.h.saveScreenshot("tutorial_swapped");
    t.h.dragWorld(t.cell(18), t.cell(6), 12);
    EXPECT_TRUE(t.manager->isClear());
    t.h.step();
    EXPECT_EQ(t.message(), StringManager::get("TUTORIAL_MESSAGE_05"));
    t.h.stepSeconds(0.5);
    t.h.saveScreenshot("tutorial_whiteout");
    t.h.stepSeconds(0.6);
    EXPECT_TRUE(dynamic_cast<WarpState*>(t.manager->state.get()));
    t.h.stepSeconds(1.0);
    t.h.saveScreenshot("tutorial_flying_arts");
    t.h.stepSeconds(15 * 0.2 + 1 + 1 + 0.5);
    // Either answer counts as arrival, since the load of the lobby may still be waiting when the
    // time runs out.
    EXPECT_TRUE(SceneManager::activeSceneName() == "Lobby" || SceneManager::hasPendingLoad());
}

TEST(TutorialScene, ANewPlayerIsSavedAtOnceSoAnUnfinishedTutorialLeadsToTheLobby) {
    Tutorial t;
    EXPECT_TRUE(std::filesystem::exists(t.h.dataDir() / "SaveFile.kvs"));
    // The running scene goes first, so that the player checked below comes from loadAll and not
    // from the tutorial still in memory.
    World::get().unloadScene();
    auto db = DatabaseManager::i();
    db->loadAll();
    ASSERT_TRUE(db->playerData);
    EXPECT_FALSE(db->playerData->uid.empty());
}

TEST(TutorialScene, TheArtBurstShowsAsManyArtsAsWorldsFourAndFiveHave) {
    Tutorial t;
    auto masters = MasterManager::getInstance();
    // Keep two arts of world 4 and none of world 5.
    int kept = 0;
    // The predicate captures kept by reference, so the count survives if the algorithm copies it.
    // Arts of other worlds stay; in world 4 the count reaches 1, 2, 3 and only the third and later
    // are removed.
    std::erase_if(masters->artMasterList, [&](const auto& a) {
        if (a->world_id != 4 && a->world_id != 5) return false;
        return a->world_id == 5 || ++kept > 2;
    });
    // Serves as both counter and end signal: the callback overwrites it with -1, so it must not
    // fire before the count is checked.
    int flown = 0;
    t.manager->artEffect([&] { flown = -1; });
    t.h.step();
    for (auto* root : World::get().roots())
        if (root->name() == "ART_OBJECT") ++flown;
    t.h.stepSeconds(0.25);
    for (auto* root : World::get().roots())
        if (root->name() == "ART_OBJECT") ++flown;
    // The first count finds one art and the second finds two, the first art being counted again,
    // which makes 3.
    EXPECT_EQ(flown, 1 + 2);  // the first, then both in flight
    t.h.stepSeconds(2.5);
    EXPECT_EQ(flown, -1);
}

TEST(TutorialScene, InstallIsReportedOnlyForAPlayerWithoutAnIdentity) {
    Tutorial first;
    EXPECT_TRUE(first.h.logged("INSTALL"));
    // Warnings pile up over both loads, so the first load's INSTALL line is still there. Only
    // entries from this index on belong to the second load.
    const size_t before = first.h.warnings().size();
    ASSERT_TRUE(first.h.loadScene("Tutorial"));  // the player now has an id
    first.h.step(2);
    for (size_t i = before; i < first.h.warnings().size(); ++i)
        EXPECT_EQ(first.h.warnings()[i].find("INSTALL"), std::string::npos) << first.h.warnings()[i];
}
