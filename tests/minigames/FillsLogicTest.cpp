/*
 * Checks the rules of the painting game as plain function calls, with no scene or harness. The
 * grid is a vector of 25 cells held by the test, which paint changes in place and isClear judges.
 * Time enters only as a frame count, so each expected cell can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "minigames/FillsLogic.h"

using Orrin::FillsLogic;
using Paint = FillsLogic::Paint;

TEST(FillsLogic, TheFaceSpeedsUpEveryStageToOneCellAFrame) {
    struct Case {
        // The cases fit 15 minus the stage with a floor of 1: stage 13 gives 2, stage 14 gives 1,
        // and stage 100 stays at 1 instead of going negative.
        int stage, timing;
    } cases[] = {{1, 14}, {2, 13}, {10, 5}, {13, 2}, {14, 1}, {15, 1}, {100, 1}};
    for (const Case& c : cases) EXPECT_EQ(FillsLogic::timing(c.stage), c.timing) << c.stage;
}

TEST(FillsLogic, TheFaceWalksRowByRowAndStartsOver) {
    struct Case {
        // The cell fits t / timing in whole numbers, modulo 25: 27 / 14 is 1, while 14 * 25 frames
        // make 25 steps and wrap to 0.
        int t, timing, cell;
    } cases[] = {{0, 14, 0}, {13, 14, 0}, {14, 14, 1}, {27, 14, 1}, {28, 14, 2},
                 {14 * 24, 14, 24}, {14 * 25, 14, 0}, {7, 1, 7}, {26, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(FillsLogic::faceCell(c.t, c.timing), c.cell) << c.t << "/" << c.timing;
}

TEST(FillsLogic, PaintingTwiceFailsAndTheLastEmptyCellClears) {
    std::vector<int> grid(25, FillsLogic::EMPTY);
    EXPECT_EQ(FillsLogic::paint(grid, 6), Paint::Painted);
    EXPECT_EQ(grid[6], FillsLogic::PAINTED);
    EXPECT_EQ(FillsLogic::paint(grid, 6), Paint::Failed);
    EXPECT_EQ(grid[6], FillsLogic::FAILED);
    EXPECT_FALSE(FillsLogic::isClear(grid));

    std::vector<int> full(25, FillsLogic::PAINTED);
    full[24] = FillsLogic::EMPTY;
    EXPECT_FALSE(FillsLogic::isClear(full));
    EXPECT_EQ(FillsLogic::paint(full, 24), Paint::Cleared);
    EXPECT_TRUE(FillsLogic::isClear(full));
}

TEST(FillsLogic, TheStageLabelCountsOnPastTen) {
    struct Case {
        int stage;
        const char* label;
    } cases[] = {{1, "STAGE 1 / 10"}, {10, "STAGE 10 / 10"}, {11, "STAGE 11 / 10"}, {123, "STAGE 123 / 10"}};
    for (const Case& c : cases) EXPECT_EQ(FillsLogic::stageLabel(c.stage), c.label);
}

TEST(FillsLogic, CellsSitOnAHundredPixelGrid) {
    EXPECT_FLOAT_EQ(FillsLogic::cellX(0), 70);
    EXPECT_FLOAT_EQ(FillsLogic::cellY(0), 300);
    EXPECT_FLOAT_EQ(FillsLogic::cellX(24), 470);
    EXPECT_FLOAT_EQ(FillsLogic::cellY(24), 700);
    // Cell 7 is row 1, column 2: x is 70 + 2 * 100 and y is 300 + 1 * 100.
    EXPECT_FLOAT_EQ(FillsLogic::cellX(7), 270);
    EXPECT_FLOAT_EQ(FillsLogic::cellY(7), 400);
}
