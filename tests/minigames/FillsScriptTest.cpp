/*
 * Plays the painting game through its scene and reads the script's fields after each input. A tap
 * paints the cell under the face, so most outcomes depend on when it lands; the tests first step
 * to the start of a face step and then tap. Painting a cell twice or filling the board ends the
 * stage. A later tap, once cool_t has passed its guard, starts the same stage again after a loss
 * or the next one after a win.
 */
#include <gtest/gtest.h>

#include "minigames/FillsScript.h"
#include "sketch/PSound.h"
#include "tests/minigames/MiniGameFixture.h"

using namespace engine;
using Orrin::FillsLogic;
using Orrin::FillsScript;

namespace {

// Anywhere on the screen works as the button.
void tapButton(Harness& h) { tapSketch(h, 320, 940); }

// Steps until the face has just arrived on a cell, so that a tap lands early in its step.
void toStepStart(Harness& h, FillsScript& game) {
    // A step lasts at most 14 frames, so a running clock reaches a multiple of timing well within
    // 60. The cap keeps the loop from hanging when the stage has ended and t stands still; it
    // reports nothing in that case.
    for (int i = 0; i < 60 && game.t % game.timing != 0; ++i) h.step();
}

// Every cell painted but the face's: a press is handled before the frame's clock moves on.
void leaveOneCell(FillsScript& game) {
    game.slotList.assign(25, FillsLogic::PAINTED);
    // The empty cell is chosen from the clock as it stands now. Call this right before the tap,
    // since a frame in between may move the face onto a painted cell and turn the win into a
    // failure.
    game.slotList[size_t(game.faceCell())] = FillsLogic::EMPTY;
}

}  // namespace

TEST(FillsScript, InStageOneTheFaceMovesEveryFourteenFrames) {
    Harness h;
    auto game = loadGame<FillsScript>(h, "FillsScene", "FillsScript");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->stage_id, 1);
    EXPECT_EQ(game->timing, 14);
    EXPECT_TRUE(drew("STAGE 1 / 10"));
    EXPECT_TRUE(drew("F I L L"));
    // The face walks whether or not the player taps.
    std::vector<int> changes;
    int last = game->faceCell();
    // 420 frames hold 30 steps of 14, enough to go round the 25 cells and wrap. Changes are found
    // by comparing with the previous frame, so the jump from cell 24 back to 0 counts as well.
    for (int frame = 1; frame <= 14 * 30; ++frame) {
        h.step();
        if (game->faceCell() != last) changes.push_back(frame);
        last = game->faceCell();
    }
    ASSERT_GE(changes.size(), 29u);
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 14);
    EXPECT_EQ(game->status, FillsScript::STATUS_PLAYING);
}

TEST(FillsScript, TwoTapsInOneStepPaintOnceThenFailOnTheSameCell) {
    Harness h;
    auto game = loadGame<FillsScript>(h, "FillsScene", "FillsScript");
    ASSERT_TRUE(game);
    toStepStart(h, *game);
    int cell = game->faceCell();
    tapButton(h);
    EXPECT_EQ(game->slotList[size_t(cell)], FillsLogic::PAINTED);
    EXPECT_EQ(game->status, FillsScript::STATUS_PLAYING);
    EXPECT_TRUE(game->drum->isPlaying());
    // The first tap uses up frames of the step. If the face had moved on, the second tap would
    // paint a fresh cell and the checks below would mean nothing, so the test stops here.
    ASSERT_EQ(game->faceCell(), cell);
    tapButton(h);
    EXPECT_EQ(game->slotList[size_t(cell)], FillsLogic::FAILED);
    EXPECT_EQ(game->status, FillsScript::STATUS_ENDED);
    EXPECT_TRUE(game->failedJingle->isPlaying());
    // The plus from the first tap is still alive when the failure is added behind it, which makes
    // index 1 the newer effect.
    ASSERT_EQ(game->effectList.size(), 2u);
    EXPECT_EQ(game->effectList[0].type, FillsScript::EFFECT_PLUS);
    EXPECT_EQ(game->effectList[1].type, FillsScript::EFFECT_FAILED);
    // Half of the 100-pixel pitch puts the effect at the middle of the cell.
    EXPECT_FLOAT_EQ(game->effectList[1].x, FillsLogic::cellX(cell) + 50);
    EXPECT_TRUE(drew("Failed"));
    EXPECT_TRUE(drew("N E X T"));
    // The clock of the stage has stopped with it.
    int t = game->t;
    h.step(5);
    EXPECT_EQ(game->t, t);
    h.saveScreenshot("minigames2_fills_failed");
}

TEST(FillsScript, ALostStageIsReplayedAtTheSameSpeedAfterTenFrames) {
    Harness h;
    auto game = loadGame<FillsScript>(h, "FillsScene", "FillsScript");
    ASSERT_TRUE(game);
    game->stage_id = 4;
    // reset works out timing from stage_id, so it has to follow the assignment; stage 4 gives 15 -
    // 4 = 11.
    game->reset();
    toStepStart(h, *game);
    tapButton(h);
    tapButton(h);
    ASSERT_EQ(game->status, FillsScript::STATUS_ENDED);
    // Two frames of the second tap have passed; the guard holds through frame 10.
    h.step(8);
    ASSERT_EQ(game->cool_t, 10);
    // At cool_t 10 the tap is still ignored, but its own frames carry the count past the guard, so
    // the same tap repeated straight after is accepted.
    tapButton(h);
    EXPECT_EQ(game->status, FillsScript::STATUS_ENDED);
    tapButton(h);
    EXPECT_EQ(game->status, FillsScript::STATUS_PLAYING);
    EXPECT_EQ(game->stage_id, 4);
    EXPECT_EQ(game->timing, 11);
    EXPECT_EQ(game->slotList, std::vector<int>(25, FillsLogic::EMPTY));
    EXPECT_TRUE(game->effectList.empty());
}

TEST(FillsScript, PaintingTheLastCellWinsAndTheNextTapStartsAFasterStage) {
    Harness h;
    auto game = loadGame<FillsScript>(h, "FillsScene", "FillsScript");
    ASSERT_TRUE(game);
    toStepStart(h, *game);
    leaveOneCell(*game);
    int cell = game->faceCell();
    tapButton(h);
    EXPECT_EQ(game->slotList[size_t(cell)], FillsLogic::PAINTED);
    EXPECT_TRUE(game->isWon());
    EXPECT_TRUE(game->clearJingle->isPlaying());
    EXPECT_EQ(game->itemList.size(), 200u);
    EXPECT_EQ(game->effectList.back().type, FillsScript::EFFECT_CLEAR);
    EXPECT_TRUE(drew("CLEAR!"));
    h.step(8);
    h.saveScreenshot("minigames2_fills_clear");
    // With the 8 frames above this makes 12 since the winning tap, which is past the ten-frame
    // guard.
    h.step(4);
    tapButton(h);
    EXPECT_EQ(game->stage_id, 2);
    EXPECT_EQ(game->timing, 13);
    EXPECT_EQ(game->status, FillsScript::STATUS_PLAYING);
    // Only the size is checked here, because the fixed colour order is a promise of the first
    // stage alone.
    EXPECT_EQ(game->palette.size(), 5u);
    EXPECT_TRUE(drew("STAGE 2 / 10"));
}

TEST(FillsScript, WinningStageTenLeadsToStageEleven) {
    Harness h;
    auto game = loadGame<FillsScript>(h, "FillsScene", "FillsScript");
    ASSERT_TRUE(game);
    game->stage_id = 10;
    game->reset();
    EXPECT_EQ(game->timing, 5);
    h.step();
    toStepStart(h, *game);
    leaveOneCell(*game);
    tapButton(h);
    ASSERT_TRUE(game->isWon());
    h.step(12);
    // Ten is the number on the label, not a limit: the stage goes on to 11 and timing drops from 5
    // to 4.
    tapButton(h);
    EXPECT_EQ(game->stage_id, 11);
    EXPECT_EQ(game->timing, 4);
    EXPECT_TRUE(drew("STAGE 11 / 10"));
}

TEST(FillsScript, TheFirstStageUsesTheFirstPaletteUnshuffled) {
    Harness h;
    auto game = loadGame<FillsScript>(h, "FillsScene", "FillsScript");
    ASSERT_TRUE(game);
    ASSERT_EQ(game->palette.size(), 5u);
    EXPECT_EQ(game->palette[0], Brakken::Processing::color("b8336a"));
    EXPECT_EQ(game->palette[1], Brakken::Processing::color("726da8"));
    EXPECT_EQ(game->palette[4], Brakken::Processing::color("c490d1"));
}

TEST(FillsScript, TheButtonShowsThePressUntilRelease) {
    Harness h;
    auto game = loadGame<FillsScript>(h, "FillsScene", "FillsScript");
    ASSERT_TRUE(game);
    // Press and release are sent apart so that frames can run while the pointer is held. The point
    // lies above the grid, whose first row starts at y 300, and still counts as the button.
    h.pointerDownWorld(sketchPoint(100, 200));
    h.step();
    EXPECT_EQ(game->button, 1);
    h.step(3);
    h.saveScreenshot("minigames2_fills_play");
    h.pointerUpWorld(sketchPoint(100, 200));
    h.step();
    EXPECT_EQ(game->button, 0);
}
