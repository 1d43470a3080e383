/*
 * Plays the picture puzzle in its real scene under a clock set by the test. The start time decides
 * the seed, so a test can compare the running game with the stage ArtsLogic makes for that seed.
 * Drags are given as places, turned into sketch coordinates by the fixture and sent through the
 * harness as pointer input; results are read from numberList, from drag and from the text drawn.
 * The fixture's game member must be assigned before a drag by place, because the layout comes from
 * it.
 */
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/render/Sprite.h"
#include "minigames/ArtsScript.h"
#include "sketch/PSound.h"
#include "tests/minigames/MiniGameFixture.h"

using namespace engine;
using Orrin::ArtsLogic;
using Orrin::ArtsScript;

namespace {

class ArtsScriptTest : public ::testing::Test {
protected:
    // The clock is global, so it is put back here; TearDown also runs after a failed ASSERT, which
    // code at the end of a test would not.
    void TearDown() override { Clock::useSystemTime(); }

    Ref<ArtsScript> startAt(int minute, int second) {
        // The clock must be set before the scene loads, because the game takes its seed from the
        // time at the start.
        Clock::set(DateTime::fromCivil(2024, 5, 1, 9, minute, second));
        return loadGame<ArtsScript>(h, "ArtsScene", "ArtsScript");
    }

    // placeX and placeY give a corner of the square, so half its size is added to reach the
    // middle, well away from the edges that hit nothing.
    float centreX(int place) const { return ArtsLogic::placeX(game->orientation, place) + size() / 2; }
    float centreY(int place) const { return ArtsLogic::placeY(game->orientation, place) + size() / 2; }
    float size() const { return ArtsLogic::placeSize(game->orientation); }
    void dragPlace(int from, int to) { dragSketch(h, centreX(from), centreY(from), centreX(to), centreY(to)); }

    Harness h;
    Ref<ArtsScript> game;
};

// The solved order, in which each place holds its own piece.
std::vector<int> identity() {
    std::vector<int> list(24);
    for (int k = 0; k < 24; ++k) list[size_t(k)] = k;
    return list;
}

}  // namespace

TEST_F(ArtsScriptTest, AStartAtAFullMinuteUsesSeedZero) {
    game = startAt(34, 0);
    ASSERT_TRUE(game);
    auto stage = ArtsLogic::makeStage(0);
    EXPECT_EQ(game->art_name, ArtsLogic::pictureNames()[size_t(stage.picture)]);
    EXPECT_EQ(game->sound_name, ArtsLogic::musicNames()[size_t(stage.music)]);
    EXPECT_EQ(game->numberList, stage.numberList);
    EXPECT_TRUE(drew(game->art_name + " (\xE2\x99\xAA " + game->sound_name + ")"));
}

TEST_F(ArtsScriptTest, TwoStartsInTheSameMinuteAndSecondShowTheSamePuzzle) {
    game = startAt(7, 9);
    ASSERT_TRUE(game);
    std::string art = game->art_name, sound = game->sound_name;
    auto mix = game->numberList;
    // 7 x 9 = 63.
    auto stage = ArtsLogic::makeStage(63);
    EXPECT_EQ(mix, stage.numberList);
    // The swap makes the running board differ from the dealt one, so the match after the reload
    // proves a fresh deal and not leftover state.
    dragPlace(0, 1);
    ASSERT_TRUE(h.loadScene("ArtsScene"));
    h.step();
    // The reloaded scene has its own script object, so the reference must be fetched again.
    game = h.find("ArtsScript")->getComponent<ArtsScript>();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->art_name, art);
    EXPECT_EQ(game->sound_name, sound);
    EXPECT_EQ(game->numberList, mix);
}

TEST_F(ArtsScriptTest, ThePictureIsCutIntoTwentyFourSquaresAndItsMusicLoops) {
    game = startAt(3, 20);
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->photo.sprite) << game->photo.path;
    EXPECT_EQ(game->photo.path, "Sprites/Arts/" + game->art_name);
    EXPECT_FLOAT_EQ(game->photo.sprite->rect().width, 600);
    EXPECT_FLOAT_EQ(game->photo.sprite->rect().height, 400);
    ASSERT_EQ(game->cutList.size(), 24u);
    // Piece 7 is column 1 of row 1, counted from the top; sprite rows count from the bottom.
    Rect r = game->cutList[7].sprite->rect();
    EXPECT_FLOAT_EQ(r.x, 100);
    // The lower edge of row 1 is two squares below the top: 400 - 2 x 100 = 200.
    EXPECT_FLOAT_EQ(r.y, 200);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 100);
    ASSERT_TRUE(game->bgm);
    EXPECT_TRUE(game->bgm->isLooping());
    EXPECT_EQ(game->orientation, ArtsLogic::ORIENTATION_ROTATED);
}

TEST_F(ArtsScriptTest, DraggingAPieceOntoAnotherSwapsThemAndOntoItselfChangesNothing) {
    game = startAt(5, 5);
    ASSERT_TRUE(game);
    auto before = game->numberList;
    // Picks the piece up and lays it down in its own place: the list stays the same and drag
    // returns to -1, meaning an empty hand.
    dragPlace(4, 4);
    EXPECT_EQ(game->numberList, before);
    EXPECT_EQ(game->drag, -1);
    dragPlace(4, 17);
    EXPECT_EQ(game->numberList[4], before[17]);
    EXPECT_EQ(game->numberList[17], before[4]);
    EXPECT_EQ(game->drag, -1);
}

TEST_F(ArtsScriptTest, APieceReleasedOffThePictureStaysInHand) {
    game = startAt(5, 6);
    ASSERT_TRUE(game);
    auto before = game->numberList;
    // y 1090 is beyond the board, whose upper edge on its side is at 1000, so the release finds no
    // place.
    dragSketch(h, centreX(9), centreY(9), 320, 1090);
    EXPECT_EQ(game->drag, 9);
    EXPECT_EQ(game->numberList, before);
    // It follows the pointer; the next release over a place drops it there.
    h.pointerMoveWorld(sketchPoint(centreX(2), centreY(2)));
    h.step();
    h.saveScreenshot("minigames2_arts_play");
    h.pointerDownWorld(sketchPoint(centreX(2), centreY(2)));
    h.step();
    // Pressing over place 2 while place 9's piece is in hand must not pick up another; the release
    // then swaps places 2 and 9.
    EXPECT_EQ(game->drag, 9);
    h.pointerUpWorld(sketchPoint(centreX(2), centreY(2)));
    h.step();
    EXPECT_EQ(game->drag, -1);
    EXPECT_EQ(game->numberList[2], before[9]);
    EXPECT_EQ(game->numberList[9], before[2]);
}

TEST_F(ArtsScriptTest, TheThankYouBandShowsWhileThePictureIsWhole) {
    game = startAt(10, 10);
    ASSERT_TRUE(game);
    h.step();
    EXPECT_FALSE(drew(ArtsScript::THANK_YOU));
    auto nearly = identity();
    // One swap away from solved, so a single drag from place 0 to 13 completes the picture.
    std::swap(nearly[0], nearly[13]);
    game->numberList = nearly;
    dragPlace(0, 13);
    EXPECT_TRUE(game->isClear());
    EXPECT_TRUE(drew(ArtsScript::THANK_YOU));
    h.saveScreenshot("minigames2_arts_clear");
    // Pieces can still be moved, and the band goes with the whole picture.
    dragPlace(2, 3);
    EXPECT_FALSE(game->isClear());
    EXPECT_FALSE(drew(ArtsScript::THANK_YOU));
}

TEST_F(ArtsScriptTest, TheUprightLayoutHitsItsOwnSquares) {
    game = startAt(10, 11);
    ASSERT_TRUE(game);
    // The layout is switched on the running game. The drag uses literal points, the middles of
    // places 0 and 23 in the upright layout, so it does not lean on the position functions.
    game->orientation = ArtsLogic::ORIENTATION_UPRIGHT;
    auto before = game->numberList;
    dragSketch(h, 70, 450, 570, 750);
    EXPECT_EQ(game->numberList[0], before[23]);
    EXPECT_EQ(game->numberList[23], before[0]);
    h.saveScreenshot("minigames2_arts_upright");
}
