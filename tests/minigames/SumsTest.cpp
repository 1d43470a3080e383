/*
 * Exercises the number-balancing puzzle: 50 slots in two grids of 25, where 0 is an empty slot and
 * the board is clear once both grids have the same sum. Tests mostly write a known board into
 * slotList and then move numbers with pointer events, stepping the harness so the script sees each
 * one. While the board is unbalanced, a press picks up a number and a release over a slot drops
 * it; once balanced, moves are ignored and a tap deals the next level. Dealing and the confetti
 * are also tested by calling the script directly.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/SumsScript.h"
#include "sketch/PSound.h"
#include "sketch/SpriteObject.h"
#include "tests/minigames/MiniGameFixture.h"

using namespace engine;
using Orrin::SumsScript;

namespace {

// The scene is loaded afresh for each test. The step after loading lets the script run once before
// it is looked up.
struct SumsFixture : ::testing::Test {
    Harness h;
    Ref<SumsScript> sums;
    void SetUp() override {
        ASSERT_TRUE(h.loadScene("SumsScene"));
        h.step();
        sums = sketchIn<SumsScript>(h, "SumsScript");
        ASSERT_TRUE(sums);
    }
    // Slots are 80 wide and high, so 40 reaches the middle.
    Vec3 slotCentre(int i) const { return sketchPoint(SumsScript::slotX(i) + 40, SumsScript::slotY(i) + 40); }
    // Slots not listed become empty. Only slotList changes: level, selected and the confetti keep
    // their values.
    void setBoard(std::vector<std::pair<int, int>> values) {
        std::fill(sums->slotList.begin(), sums->slotList.end(), 0);
        for (auto [slot, v] : values) sums->slotList[size_t(slot)] = v;
    }
    // Each event gets a step of its own, so that press, move and release are handled in that order
    // and not within one frame.
    void drag(int from, int to) {
        h.pointerDownWorld(slotCentre(from));
        h.step();
        h.pointerMoveWorld(slotCentre(to));
        h.step();
        h.pointerUpWorld(slotCentre(to));
        h.step();
    }
};

}  // namespace

TEST_F(SumsFixture, DealtBoardsAreNeverBalancedAndAlwaysSplittable) {
    // Each level is dealt from 60 fixed seeds, so a failing board can be dealt again from the
    // level and seed in the trace.
    for (int level = 1; level <= SumsScript::MAX_LEVEL; ++level) {
        for (int seed = 0; seed < 60; ++seed) {
            SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
            Random::initState(seed);
            auto& board = sums->createSlotList(level);
            EXPECT_FALSE(SumsScript::isClear(board));
            int total = SumsScript::getSum(board, 0, 50);
            // An odd total could never be split into two equal sums of whole numbers.
            EXPECT_EQ(total % 2, 0);
            int filled = int(std::count_if(board.begin(), board.end(), [](int v) { return v > 0; }));
            EXPECT_EQ(filled, 3 * level);
            int largest = *std::max_element(board.begin(), board.end());
            // Level 1 allows values up to 4, since 3 * 1 - 1 is only 2; from level 2 the second
            // term takes over, with 5 there and 8 at level 3.
            EXPECT_LE(largest, std::max(4, 3 * level - 1));
        }
    }
}

TEST_F(SumsFixture, SlotsLieOnTwoGridsOf80) {
    // Five slots to a row: slot 24 is column 4, row 4 of the upper grid, so x = 120 + 4 * 80 = 440
    // and y = 50 + 4 * 80 = 370. Slot 25 starts the lower grid at y 600.
    const std::tuple<int, float, float> cases[] = {{0, 120, 50}, {4, 440, 50}, {24, 440, 370}, {25, 120, 600}, {49, 440, 920}};
    for (auto [i, x, y] : cases) {
        EXPECT_FLOAT_EQ(SumsScript::slotX(i), x) << i;
        EXPECT_FLOAT_EQ(SumsScript::slotY(i), y) << i;
    }
}

TEST_F(SumsFixture, DroppingOnAnOccupiedSlotSwapsTheTwoNumbers) {
    // The upper grid holds 8 and the lower 1, so the board is unbalanced and accepts moves.
    setBoard({{0, 5}, {1, 3}, {30, 1}});
    drag(0, 1);
    EXPECT_EQ(sums->slotList[0], 3);
    EXPECT_EQ(sums->slotList[1], 5);
    EXPECT_EQ(sums->selected, -1);
}

TEST_F(SumsFixture, DroppingBackOnItsOwnSlotChangesNothingButClicks) {
    setBoard({{0, 5}, {1, 3}, {30, 1}});
    auto before = sums->slotList;
    h.pointerDownWorld(slotCentre(0));
    h.step();
    // Silences the sound so that the check below can only be met by the release.
    sums->click->stop();
    h.pointerUpWorld(slotCentre(0));
    h.step();
    EXPECT_EQ(sums->slotList, before);
    EXPECT_EQ(sums->selected, -1);
    EXPECT_TRUE(sums->click->isPlaying());
}

TEST_F(SumsFixture, ANumberReleasedOutsideEverySlotStaysInHand) {
    setBoard({{0, 5}, {1, 3}, {30, 1}});
    h.pointerDownWorld(slotCentre(0));
    h.step();
    EXPECT_EQ(sums->selected, 0);
    // Left of the grids, which start at x 120, and in the gap between them from y 450 to 600.
    h.pointerUpWorld(sketchPoint(20, 520));
    h.step();
    EXPECT_EQ(sums->selected, 0);
    // It follows the pointer, drawn as the orange tile under it.
    h.pointerMoveWorld(sketchPoint(600, 560));
    h.step();
    EXPECT_TRUE(drew("5"));
    // The number is still held, so this tap drops it: slot 40 gets the 5 and slot 0 is emptied
    // only now.
    h.tapWorld(slotCentre(40));
    EXPECT_EQ(sums->slotList[40], 5);
    EXPECT_EQ(sums->slotList[0], 0);
}

TEST_F(SumsFixture, EmptySlotsAndSlotBordersCannotBePickedUp) {
    setBoard({{0, 5}, {1, 3}, {30, 1}});
    h.pointerDownWorld(slotCentre(2));
    h.step();
    EXPECT_EQ(sums->selected, -1);
    h.pointerUpWorld(slotCentre(2));
    h.step();
    // Exactly on the line between slots 0 and 1: strictly inside neither.
    h.pointerDownWorld(sketchPoint(200, 90));
    h.step();
    EXPECT_EQ(sums->selected, -1);
    h.pointerUpWorld(sketchPoint(200, 90));
    h.step();
}

TEST_F(SumsFixture, TheWinningMoveShowsEqualsPlaysTheJingleAndThrowsConfetti) {
    setBoard({{0, 4}, {1, 2}, {2, 2}});
    h.step();
    EXPECT_TRUE(drew("\xE2\x89\xA0"));
    // 4 + 2 + 2 above, nothing below: moving the 4 down balances 4 against 4.
    drag(0, 27);
    EXPECT_TRUE(SumsScript::isClear(sums->slotList));
    EXPECT_TRUE(sums->jingle->isPlaying());
    EXPECT_EQ(sums->itemList.size(), 100u);
    h.step();
    EXPECT_TRUE(drew("\xEF\xBC\x9D"));
    // Every slot turns cyan once the grids balance.
    auto pool = Brakken::Pooler::getInstance();
    auto* slot = pool->spriteObjects().at(0)->getComponent<Brakken::SpriteObject>()->spritePart();
    EXPECT_EQ(slot->color, (Color{0, 220 / 255.f, 220 / 255.f, 1}));
    h.step(20);
    h.saveScreenshot("minigames_SumsScene_cleared");
    // Moves are ignored while balanced.
    auto board = sums->slotList;
    // Only a release is sent, because a whole tap on a balanced board would deal a new level and
    // change the list anyway.
    h.pointerUpWorld(slotCentre(0));
    h.step();
    EXPECT_EQ(sums->slotList, board);
}

TEST_F(SumsFixture, ATapOnABalancedBoardDealsTheNextLevelUpToTen) {
    const std::pair<int, int> steps[] = {{1, 2}, {8, 9}, {9, 10}, {10, 10}};
    for (auto [from, to] : steps) {
        SCOPED_TRACE(from);
        sums->level = from;
        // 4 against 4 is balanced. It has to be set in every round, since the deal that follows
        // leaves an unbalanced board.
        setBoard({{0, 4}, {25, 4}});
        // The gap between the grids, so the tap touches no slot.
        h.tapWorld(sketchPoint(320, 530));
        EXPECT_EQ(sums->level, to);
        EXPECT_FALSE(SumsScript::isClear(sums->slotList));
        int filled = int(std::count_if(sums->slotList.begin(), sums->slotList.end(), [](int v) { return v > 0; }));
        EXPECT_EQ(filled, 3 * to);
        EXPECT_EQ(sums->selected, -1);
    }
    h.step();
    EXPECT_TRUE(drew("Level MAX"));
    sums->level = 9;
    h.step();
    EXPECT_TRUE(drew("Level 9"));
}

TEST_F(SumsFixture, ConfettiFallsUnderAConstantPullToATerminalSpeedAndLeavesBelowTheBottom) {
    sums->itemList.clear();
    SumsScript::Item piece;
    piece.x = 100;
    piece.y = 100;
    piece.dx = 2;
    piece.dy = -3;
    sums->itemList.push_back(piece);
    sums->updateItemList();
    // One update changes the speed first and then moves the piece: dy goes from -3 to -2.9, dx
    // shrinks to 2 * 0.99, and y becomes 100 - 2.9 = 97.1.
    EXPECT_NEAR(sums->itemList[0].dy, -2.9f, 1e-5);
    EXPECT_NEAR(sums->itemList[0].dx, 1.98f, 1e-5);
    EXPECT_NEAR(sums->itemList[0].y, 97.1f, 1e-4);
    EXPECT_EQ(sums->itemList[0].t, 1);
    // Gaining 0.1 an update, dy needs 80 updates to climb from -3 to 5, so 200 are ample to show
    // that it stops there.
    for (int i = 0; i < 200; ++i) sums->updateItemList();
    ASSERT_EQ(sums->itemList.size(), 1u);
    EXPECT_FLOAT_EQ(sums->itemList[0].dy, 5);
    // At speed 5 the next update carries the piece to 1142, where it is removed from the list.
    sums->itemList[0].y = 1137;
    sums->updateItemList();
    EXPECT_TRUE(sums->itemList.empty());
}

TEST_F(SumsFixture, ConfettiPiecesStartUpwardsWithinTheirRanges) {
    Random::initState(3);
    sums->itemList.clear();
    for (int i = 0; i < 200; ++i) sums->addItem(320, 568);
    for (const auto& p : sums->itemList) {
        float speed = std::hypot(p.dx, p.dy);
        EXPECT_GE(speed, 5 - 1e-3);
        EXPECT_LE(speed, 20 + 1e-3);
        EXPECT_LT(p.dy, 0);
        // At most half the speed goes sideways, which keeps each piece within 30 degrees of
        // straight up; at speed 20, dx stays within 10 either way.
        EXPECT_LE(std::abs(p.dx), speed * 0.5f + 1e-3);
        EXPECT_GE(p.t, 0);
        EXPECT_LE(p.t, 100);
        EXPECT_GE(p.red, 150);
        EXPECT_LE(p.blue, 255);
        EXPECT_GE(p.alpha, 0.3f);
        EXPECT_LE(p.alpha, 0.8f);
    }
}

TEST_F(SumsFixture, ScreenWhilePlayingAndDragging) {
    h.step();
    h.saveScreenshot("minigames_SumsScene");
    // The scene deals its own board, so the first filled slot is searched for instead of assumed.
    int from = int(std::find_if(sums->slotList.begin(), sums->slotList.end(), [](int v) { return v > 0; }) - sums->slotList.begin());
    h.pointerDownWorld(slotCentre(from));
    h.step();
    h.pointerMoveWorld(slotCentre(12));
    h.step(2);
    EXPECT_EQ(sums->selected, from);
    h.saveScreenshot("minigames_SumsScene_dragging");
    EXPECT_TRUE(h.warnings().empty());
}
