/*
 * Drives the game list and the sketches behind it through simulated taps, keys and pad buttons,
 * and checks scene changes, the shared header and the rising message texts. Sketch y grows
 * downwards while world y is its negative, which is why pointer and text positions are read with a
 * minus sign. Input leads to a scene load that needs a stepped frame to take effect, and a script
 * reference from the old scene has to be fetched again afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "minigames/CommonHeaderCanvas.h"
#include "minigames/LobbyScript.h"
#include "minigames/MessageEffectManager.h"
#include "minigames/SumsScript.h"
#include "tests/minigames/MiniGameFixture.h"

using namespace engine;
using Orrin::CommonHeaderCanvas;
using Orrin::LobbyScript;

namespace {

struct LobbyFixture : ::testing::Test {
    Harness h;
    Ref<LobbyScript> lobby;
    void SetUp() override {
        ASSERT_TRUE(h.loadScene("LobbyScene"));
        // One frame lets the sketch start before its script is fetched. An ASSERT that fails in
        // SetUp keeps the test body from running.
        h.step();
        lobby = sketchIn<LobbyScript>(h, "LobbyScript");
        ASSERT_TRUE(lobby);
    }
};

}  // namespace

TEST_F(LobbyFixture, ListsTheSixGamesOneEvery180) {
    const std::pair<const char*, const char*> expected[] = {
        {"colors", "ColorsScene"}, {"make TEN", "MaketenScene"}, {"sums", "SumsScene"},
        {"fills", "FillsScene"},   {"sames", "SamesScene"},      {"arts", "ArtsScene"},
    };
    ASSERT_EQ(lobby->itemList.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(lobby->itemList[i].title, expected[i].first);
        EXPECT_EQ(lobby->itemList[i].scene, expected[i].second);
        EXPECT_FLOAT_EQ(lobby->itemList[i].x, 20);
        EXPECT_FLOAT_EQ(lobby->itemList[i].y, 50 + 180 * float(i));
        EXPECT_EQ(lobby->itemList[i].order, 1);
        EXPECT_TRUE(drew(expected[i].first));
    }
    // The sixth button ends at 1100, inside the 1136-high sketch.
    EXPECT_FLOAT_EQ(lobby->itemList[5].y + 150, 1100);
    EXPECT_TRUE(h.warnings().empty());
    h.saveScreenshot("minigames_LobbyScene");
}

TEST_F(LobbyFixture, EachEntryOpensItsGameAndTheHeaderComesBack) {
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto& item = lobby->itemList[i];
        // Copied, because item refers into the lobby's list and the lobby goes away once the
        // game's scene loads.
        std::string scene = item.scene;
        // The middle of a 600 x 150 entry: for the first, at (20, 50), that is (320, 125).
        h.tapWorld(sketchPoint(item.x + 300, item.y + 75));
        h.step();
        EXPECT_EQ(SceneManager::activeSceneName(), scene);
        h.step(2);
        h.saveScreenshot("minigames_" + scene);
        auto header = CommonHeaderCanvas::getInstance();
        ASSERT_TRUE(header);
        EXPECT_TRUE(header->isShown());
        ASSERT_TRUE(h.tapUI("CommonHeaderCanvas/Header/CloseButton"));
        h.step();
        EXPECT_EQ(SceneManager::activeSceneName(), "LobbyScene");
        h.step();
        lobby = sketchIn<LobbyScript>(h, "LobbyScript");
        ASSERT_TRUE(lobby);
    }
    // Every scene, the placeholders with their header placed by the layout, built cleanly.
    EXPECT_TRUE(h.warnings().empty());
}

TEST_F(LobbyFixture, ATapOnAnEntrysBorderLineDoesNothing) {
    // The first entry spans x 20 to 620 and y 50 to 200. Four points lie exactly on its left,
    // right, top and bottom lines; the fifth, at y 215, is in the 30-high gap before the second
    // entry at 230. So the hit test has to exclude the borders.
    const Vec3 edges[] = {sketchPoint(20, 100), sketchPoint(620, 100), sketchPoint(300, 50), sketchPoint(300, 200),
                          sketchPoint(300, 215)};
    for (Vec3 p : edges) {
        h.tapWorld(p);
        EXPECT_FALSE(SceneManager::hasPendingLoad());
        EXPECT_EQ(SceneManager::activeSceneName(), "LobbyScene");
    }
}

TEST(CommonHeaderCanvas, InitHidesShowShowsOtherButtonsDoNothing) {
    Harness h;
    ASSERT_TRUE(h.loadScene("SumsScene"));
    h.step();
    auto header = CommonHeaderCanvas::getInstance();
    ASSERT_TRUE(header);
    EXPECT_EQ(CommonHeaderCanvas::getInstance(), header);
    EXPECT_TRUE(header->isShown());
    header->init();
    EXPECT_FALSE(header->isShown());
    EXPECT_FALSE(h.find("CommonHeaderCanvas/Header")->activeSelf());
    header->show();
    EXPECT_TRUE(header->isShown());
    auto other = GameObject::create("OtherButton");
    header->onClickButton(*other);
    h.step();
    EXPECT_EQ(SceneManager::activeSceneName(), "SumsScene");
    // The header belongs to the game's scene.
    h.loadScene("MaketenScene");
    EXPECT_FALSE(header);
}

TEST(MessageEffectManager, TextsRiseHalfAPixelAFrameFadeAndLive60Frames) {
    Harness h;
    ASSERT_TRUE(h.loadScene("SumsScene"));
    h.step();
    auto sums = sketchIn<Orrin::SumsScript>(h, "SumsScript");
    Orrin::MessageEffectManager effects;
    effects.add(100, 200, "+50");
    effects.update(*sums);
    // Added one update later than the first text, so after frame 60 the ages are 60 and 59.
    effects.add(300, 400, "+250");
    for (int frame = 2; frame <= 60; ++frame) effects.update(*sums);
    ASSERT_EQ(effects.itemList.size(), 2u);
    EXPECT_FLOAT_EQ(effects.itemList[0].t, 60);
    EXPECT_FLOAT_EQ(effects.itemList[1].t, 59);
    auto pool = Brakken::Pooler::getInstance();
    auto last = pool->canvasObjects().back();
    // Age 59 at half a pixel a frame is 29.5 up from 400, so y is -370.5; the alpha left is 1/60.
    EXPECT_NEAR(last->transform().localPosition().y, -(400 - 59 * 0.5f), 1e-3);
    auto* label = last->getComponent<Brakken::CanvasObject>()->text();
    EXPECT_NEAR(label->color.a, 1 - 59.f / 60, 1e-5);
    EXPECT_EQ(label->fontSize, 240);
    // The 61st update: a text is still kept at age 60 and goes on the next, so the first leaves
    // now and the second one update later.
    effects.update(*sums);
    EXPECT_EQ(effects.itemList.size(), 1u);
    effects.update(*sums);
    EXPECT_TRUE(effects.itemList.empty());
}

TEST(MessageEffectManager, TwoTextsAddedInOneFrameLeaveInOneFrame) {
    Harness h;
    ASSERT_TRUE(h.loadScene("SumsScene"));
    h.step();
    auto sums = sketchIn<Orrin::SumsScript>(h, "SumsScript");
    Orrin::MessageEffectManager effects;
    effects.add(100, 200, "a");
    effects.add(100, 200, "b");
    for (int frame = 1; frame <= 60; ++frame) effects.update(*sums);
    EXPECT_EQ(effects.itemList.size(), 2u);
    // Both expire in the same pass, which would catch a removal loop that skips the neighbour of
    // an erased item.
    effects.update(*sums);
    EXPECT_TRUE(effects.itemList.empty());
}

// A game controller plays the sketches as a finger: the D-pad moves a pointer drawn over the
// sketch, A taps where it is, and B closes the game by its header's close button.
TEST_F(LobbyFixture, AControllerPointsAndTapsAndBClosesTheGame) {
    h.pressKey(KeyCode::PadUp);  // the pointer shows in the middle of the sketch and moves
    auto pointer = h.find("PAD_POINTER");
    ASSERT_TRUE(pointer && pointer->activeSelf());
    EXPECT_NEAR(-pointer->transform().position().y, 568, 20) << "from the middle";
    // Up to the third entry ("sums", 150 high from 50 + 360).
    for (int i = 0; i < 30 && -pointer->transform().position().y > 50 + 360 + 120; ++i) {
        // Each pass moves the pointer up by one frame until y is at most 530, inside the third
        // entry's 410 to 560. The cap of 30 ends the loop if it never gets there.
        h.keyDown(KeyCode::PadUp);
        h.step();
    }
    h.keyUp(KeyCode::PadUp);
    h.step();
    float y = -pointer->transform().position().y;
    ASSERT_GT(y, 50 + 360);
    ASSERT_LT(y, 50 + 360 + 150);
    h.saveScreenshot("minigames_pad_pointer");
    h.pressKey(KeyCode::PadA);
    h.step(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "SumsScene");
    // The mouse takes over again when it moves: the pointer goes.
    h.pressKey(KeyCode::PadA);
    // The pad button brought the pointer back in the new scene, so its hiding below is due to the
    // mouse.
    ASSERT_TRUE(h.find("PAD_POINTER") && h.find("PAD_POINTER")->activeSelf());
    h.pointerMove({100, 100});
    h.step();
    EXPECT_FALSE(h.find("PAD_POINTER")->activeSelf());
    h.pressKey(KeyCode::PadB);
    h.step(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "LobbyScene");
}

// The keyboard does the same with the arrows and Space, and Escape closes the game.
TEST_F(LobbyFixture, TheArrowsAndSpacePointAndTapAndEscapeClosesTheGame) {
    // From the middle, 568, fourteen frames have to carry the pointer more than 22 and less than
    // 172 down, to land between 590 and 740.
    for (int i = 0; i < 14; ++i) {
        h.keyDown(KeyCode::DownArrow);
        h.step();
    }
    h.keyUp(KeyCode::DownArrow);
    h.step();
    auto pointer = h.find("PAD_POINTER");
    ASSERT_TRUE(pointer && pointer->activeSelf());
    float y = -pointer->transform().position().y;
    ASSERT_GT(y, 50 + 540) << "on the fourth entry, fills";
    ASSERT_LT(y, 50 + 540 + 150);
    h.pressKey(KeyCode::Space);
    h.step(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "FillsScene");
    h.pressKey(KeyCode::Escape);
    h.step(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "LobbyScene");
}
