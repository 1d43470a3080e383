/*
 * Plays the make TEN card game in its real scene. Most tests write cards straight into slotList,
 * set target as the card in hand, tap a cell, and then read the board, the score and the effects.
 * The placed card and its four direct neighbours are summed, and a total of exactly ten clears
 * them. Other tests cover the deck, dragging, the running score display and how long the effects
 * last. Indices belong to a 7x7 grid whose outer ring is wall.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "minigames/MaketenScript.h"
#include "sketch/PSound.h"
#include "tests/minigames/MiniGameFixture.h"

using namespace engine;
using Orrin::MaketenScript;

namespace {

// Interior cell at row r, column c, both 1..5.
constexpr int cell(int r, int c) { return 7 * r + c; }

struct MaketenFixture : ::testing::Test {
    Harness h;
    Ref<MaketenScript> game;
    void SetUp() override {
        ASSERT_TRUE(h.loadScene("MaketenScene"));
        h.step();
        game = sketchIn<MaketenScript>(h, "MaketenScript");
        ASSERT_TRUE(game);
    }
    Vec3 cellCentre(int i) const { return sketchPoint(MaketenScript::cellX(i) + 50, MaketenScript::cellY(i) + 50); }
    // Writes cards without playing them: nothing is summed, scored or checked for a full board
    // until a card is placed. Cells not named keep what they hold.
    void put(std::vector<std::pair<int, int>> cards) {
        for (auto [i, v] : cards) game->slotList[size_t(i)] = v;
    }
    // Plays `card` onto cell i by a plain tap: the release alone decides.
    void place(int card, int i) {
        // Replaces the card that was dealt, so the result does not hang on the shuffle.
        game->target = card;
        h.tapWorld(cellCentre(i));
    }
    int cardsOnBoard() const {
        // The range 1 to 6 leaves out both empty cells and walls.
        return int(std::count_if(game->slotList.begin(), game->slotList.end(), [](int v) { return v >= 1 && v <= 6; }));
    }
};

}  // namespace

TEST_F(MaketenFixture, TheBoardIsA5x5InteriorInsideAWallRing) {
    int walls = 0, empty = 0;
    // 7 * 7 is 49 cells, and 49 less the 25 inside leaves 24 walls.
    for (int i = 0; i < 49; ++i) {
        int v = game->slotList[size_t(i)];
        if (v == MaketenScript::WALL) ++walls;
        if (v == 0) ++empty;
    }
    EXPECT_EQ(walls, 24);
    EXPECT_EQ(empty, 25);
    EXPECT_FLOAT_EQ(MaketenScript::cellX(cell(1, 1)), 70);
    EXPECT_FLOAT_EQ(MaketenScript::cellY(cell(1, 1)), 300);
    EXPECT_FLOAT_EQ(MaketenScript::cellX(cell(5, 5)) + 100, 570);
    EXPECT_FLOAT_EQ(MaketenScript::cellY(cell(5, 5)) + 100, 800);
    // In a grid 7 wide these offsets are the cell itself, then above, right, below and left, with
    // no diagonals. The wall ring keeps them inside the array for interior cells: cell(5, 5) is
    // 40, and 40 + 7 = 47 is still below 49.
    EXPECT_EQ(MaketenScript::getAround(), (std::vector<int>{0, -7, 1, 7, -1}));
}

TEST_F(MaketenFixture, ScoresGrowFivefoldPerCard) {
    // Points are 10 times 5 for each card after the first, so three cards give 10 * 5 * 5 = 250.
    const std::pair<int, int> cases[] = {{1, 10}, {2, 50}, {3, 250}, {4, 1250}, {5, 6250}};
    for (auto [count, points] : cases) EXPECT_EQ(MaketenScript::makeScore(count), points) << count;
}

TEST_F(MaketenFixture, AFourNextToASixClearsBothForFifty) {
    put({{cell(3, 2), 6}});
    place(4, cell(3, 3));
    EXPECT_EQ(game->slotList[size_t(cell(3, 2))], 0);
    EXPECT_EQ(game->slotList[size_t(cell(3, 3))], 0);
    EXPECT_EQ(game->score, 50);
    ASSERT_EQ(game->messageEffectManager.itemList.size(), 1u);
    EXPECT_EQ(game->messageEffectManager.itemList[0].message, "+50");
    EXPECT_FLOAT_EQ(game->messageEffectManager.itemList[0].x, MaketenScript::cellX(cell(3, 3)) + 50);
    ASSERT_EQ(game->tileEffectList.size(), 1u);
    EXPECT_EQ(game->tileEffectList[0].body, "10");
    EXPECT_FLOAT_EQ(game->tileEffectList[0].x, MaketenScript::cellX(cell(3, 3)) + 10);
    EXPECT_TRUE(game->jingle->isPlaying());
}

TEST_F(MaketenFixture, AOneBetweenAThreeAboveAndASixBelowClearsAllThreeFor250) {
    put({{cell(2, 3), 3}, {cell(4, 3), 6}, {cell(3, 2), 0}});
    place(1, cell(3, 3));
    EXPECT_EQ(cardsOnBoard(), 0);
    EXPECT_EQ(game->score, 250);
}

TEST_F(MaketenFixture, WallsNeverCountOnAnEdgeCell) {
    put({{cell(1, 2), 4}});
    // cell(1, 1) has walls above and to the left. With the cell still empty, the 4 on its right is
    // the whole sum and the only card counted; the 6 placed next makes ten with two cards, worth
    // 50.
    EXPECT_EQ(game->getSum(cell(1, 1)), 4);
    EXPECT_EQ(game->getCountRound(cell(1, 1)), 1);
    place(6, cell(1, 1));
    EXPECT_EQ(game->score, 50);
    EXPECT_EQ(game->slotList[size_t(cell(0, 1))], MaketenScript::WALL);
    EXPECT_EQ(game->slotList[size_t(cell(1, 0))], MaketenScript::WALL);
    EXPECT_EQ(cardsOnBoard(), 0);
}

TEST_F(MaketenFixture, ASumAboveTenRemovesNothing) {
    put({{cell(3, 2), 6}, {cell(3, 4), 3}});
    // 6 + 3 + 2 is 11. A pair inside a larger sum does not count either, as the total of the whole
    // neighbourhood has to be ten.
    place(2, cell(3, 3));
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(cardsOnBoard(), 3);
    EXPECT_TRUE(game->messageEffectManager.itemList.empty());
}

TEST_F(MaketenFixture, ACardCannotGoOnAnOccupiedCellOrAWall) {
    put({{cell(3, 3), 5}});
    game->target = 2;
    h.tapWorld(cellCentre(cell(3, 3)));
    EXPECT_EQ(game->slotList[size_t(cell(3, 3))], 5);
    h.tapWorld(cellCentre(cell(0, 3)));
    EXPECT_EQ(game->slotList[size_t(cell(0, 3))], MaketenScript::WALL);
    // A refused placement does not use up the card in hand.
    EXPECT_EQ(game->target, 2);
}

TEST_F(MaketenFixture, ThePlacedCardIsReplacedByTheNextFromBelow) {
    // Read before placing, because the placement takes this card off the front of the deck.
    int upcoming = game->deckList.front();
    place(3, cell(2, 2));
    EXPECT_EQ(game->slotList[size_t(cell(2, 2))], 3);
    EXPECT_EQ(game->target, upcoming);
    // Sketch y grows downwards, so a value above 950 means the new card starts below its resting
    // place and then glides up to it.
    EXPECT_GT(game->target_y, 950);
    h.step(60);
    EXPECT_NEAR(game->target_x, 270, 0.5);
    EXPECT_NEAR(game->target_y, 950, 0.5);
}

TEST_F(MaketenFixture, FillingTheLastCellEndsTheGameUnlessItMadeTen) {
    // Every interior cell full of 1s but one: a 1 there sums to 5.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) game->slotList[size_t(cell(r, c))] = 1;
    game->slotList[size_t(cell(3, 3))] = 0;
    place(1, cell(3, 3));
    EXPECT_EQ(game->status, MaketenScript::STATUS_GAME_OVER);
    h.step();
    EXPECT_TRUE(drew("Game Over"));
    h.saveScreenshot("minigames_MaketenScene_game_over");

    // The same with neighbours that make ten with the last card: the game goes on.
    game->status = MaketenScript::STATUS_PLAYING;
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c) game->slotList[size_t(cell(r, c))] = 1;
    // 3 + 4 + 1 + 1 + 1 is ten with five cards, worth 6250. The card fills the last free cell, yet
    // the clearing empties five, so the board must not be judged full by the state before it.
    put({{cell(3, 3), 0}, {cell(2, 3), 4}, {cell(3, 4), 1}, {cell(4, 3), 1}, {cell(3, 2), 1}});
    place(3, cell(3, 3));
    EXPECT_EQ(game->score, 6250);
    EXPECT_EQ(game->status, MaketenScript::STATUS_PLAYING);
    h.step();
    EXPECT_FALSE(drew("Game Over"));
}

TEST_F(MaketenFixture, TheShownScoreCountsUpAtLeastOneAFrameAndNeverPassesTheScore) {
    game->score = 1000;
    game->disp_score = 0;
    int last = 0;
    std::vector<int> steps;
    // The cap of 200 frames makes a display that stalls fail the check below instead of looping
    // for ever.
    for (int i = 0; i < 200; ++i) {
        h.step();
        steps.push_back(game->disp_score - last);
        EXPECT_LE(game->disp_score, 1000);
        last = game->disp_score;
        if (last == 1000) break;
    }
    EXPECT_EQ(last, 1000);
    // The first frame covers 100 of the missing 1000. The minimum of 1 matters near the end, where
    // a small share rounded down to 0 would never arrive.
    EXPECT_EQ(steps.front(), 100);
    for (size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_GE(steps[i], 1);
    h.step();
    EXPECT_EQ(game->disp_score, 1000);
    EXPECT_TRUE(drew("1000"));
}

TEST_F(MaketenFixture, TheDeckHoldsSixteenCardsAndIsDealtAgainWhenEmpty) {
    Random::initState(11);
    auto deck = MaketenScript::makeDeck();
    auto sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    // Compared after sorting because the order is random; the mix is four each of 1 and 2, and two
    // each of 3 to 6.
    EXPECT_EQ(sorted, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
    // The same seed has to give the same order, which holds only while the shuffle draws its
    // numbers from Random.
    Random::initState(11);
    EXPECT_EQ(MaketenScript::makeDeck(), deck);
    game->deckList.clear();
    int card = game->drawDeck();
    EXPECT_GE(card, 1);
    EXPECT_LE(card, 6);
    // An empty deck is refilled with 16 cards before one is drawn, which leaves 15.
    EXPECT_EQ(game->deckList.size(), 15u);
}

TEST_F(MaketenFixture, TheCardIsPickedUpOnlyStrictlyInsideItsRestingBox) {
    h.step(30);
    // x 270 is exactly the left edge of the resting card and does not pick it up; 315 further down
    // is its middle, 45 pixels in.
    h.pointerDownWorld(sketchPoint(270, 995));
    h.step();
    EXPECT_EQ(game->flag, 0);
    h.pointerUpWorld(sketchPoint(270, 995));
    h.step();
    h.pointerDownWorld(sketchPoint(315, 995));
    h.step();
    EXPECT_EQ(game->flag, 1);
    EXPECT_TRUE(game->se->isPlaying());
    // Dragged, the card is centred on the pointer and lights the cells a placement would add.
    h.pointerMoveWorld(cellCentre(cell(2, 2)));
    h.step();
    // Holding the 90-pixel card by its middle puts its left edge 45 before the pointer: cellX + 50
    // - 45 = cellX + 5.
    EXPECT_NEAR(game->target_x, MaketenScript::cellX(cell(2, 2)) + 5, 0.5);
    EXPECT_EQ(game->_index_, cell(2, 2));
    put({{cell(2, 3), 2}, {cell(4, 4), 5}});
    h.step();
    h.saveScreenshot("minigames_MaketenScene_dragging");
    h.pointerUpWorld(cellCentre(cell(2, 2)));
    h.step();
    EXPECT_EQ(game->flag, 0);
    // The dealt card is not known here, but it is at most 6, and with the neighbouring 2 that
    // makes no more than 8. It cannot clear, so the cell stays filled; the 5 at cell(4, 4) is not
    // a neighbour.
    EXPECT_NE(game->slotList[size_t(cell(2, 2))], 0);
}

TEST_F(MaketenFixture, FadingTilesAndFloatingPointsLast60Frames) {
    put({{cell(3, 2), 6}});
    place(4, cell(3, 3));
    h.step(10);
    h.saveScreenshot("minigames_MaketenScene_scored");
    EXPECT_EQ(game->tileEffectList.size(), 1u);
    // With the 10 frames above this passes the 60-frame life of both kinds of effect.
    h.step(60);
    EXPECT_TRUE(game->tileEffectList.empty());
    EXPECT_TRUE(game->messageEffectManager.itemList.empty());
    EXPECT_TRUE(h.warnings().empty());
}
