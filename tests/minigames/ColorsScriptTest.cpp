/*
 * Plays the tile row in its real scene: tiles glide to their places, a drag inserts one elsewhere,
 * and a solved row is judged once it is at rest. Tests either wait for the dealt row to settle or
 * lay out a known order with arrange, then send pointer input and read the order back by place.
 * selectedTile is a list position, with -1 for an empty hand. A solved row sets clear_flag, and a
 * later tap raises count and deals the next row.
 */
#include <gtest/gtest.h>

#include "minigames/ColorsScript.h"
#include "sketch/PSound.h"
#include "tests/minigames/MiniGameFixture.h"

using namespace engine;
using Orrin::ColorsLogic;
using Orrin::ColorsScript;

namespace {

// The middle of the hit box, which is 600 / n wide, and not of the slightly wider tile. With five
// tiles the offset is 60.
float placeCentreX(const ColorsScript& game, int place) {
    int n = game.tileCount();
    return ColorsLogic::placeX(place, n) + 50.f * 6.f / float(n);
}
// Halfway between 500 and 600, the limits of the hit box in y.
constexpr float ROW_CY = 550;

// Values by place, as the player sees the row.
std::vector<int> row(const ColorsScript& game) {
    std::vector<int> out(size_t(game.tileCount()), -1);
    for (const auto& t : game.tileList) out.at(size_t(t.index)) = t.value;
    return out;
}

// Lays the row out as `values` by place, every tile at rest in its place.
void arrange(ColorsScript& game, const std::vector<int>& values) {
    // List position and place are made equal here, so until the next move a tile can be named by
    // either. Setting x to its final value means that nothing has to glide before a drag.
    int n = int(values.size());
    game.tileList.clear();
    for (int k = 0; k < n; ++k) game.tileList.push_back({ColorsLogic::placeX(k, n), ColorsLogic::ROW_Y, k, values[size_t(k)]});
}

// Solves a row one move from done and steps until it is judged; returns false if it never is.
bool solve(Harness& h, ColorsScript& game) {
    // Dragging step 1 from place 2 to place 1 pushes step 2 up and leaves 0, 1, 2, 3, 4.
    arrange(game, {0, 2, 1, 3, 4});
    dragSketch(h, placeCentreX(game, 2), ROW_CY, placeCentreX(game, 1), ROW_CY);
    // The limit of 200 frames keeps a row that is never judged from hanging the test.
    for (int i = 0; i < 200 && game.clear_flag == 0; ++i) h.step();
    return game.clear_flag == 1;
}

}  // namespace

TEST(ColorsScript, ALevelOfFiveTilesGlidesInFromTheLeftWithTheFirstStepFixed) {
    Harness h;
    auto game = loadGame<ColorsScript>(h, "ColorsScene", "ColorsScript");
    ASSERT_TRUE(game);
    ASSERT_EQ(game->tileCount(), 5);
    EXPECT_EQ(game->tileList[0].index, 0);
    EXPECT_EQ(game->tileList[0].value, 0);
    EXPECT_FALSE(game->isClear());
    EXPECT_TRUE(game->bgm->isLooping());
    // After the first frame every tile has come 10 % of its way from x 0.
    for (const auto& t : game->tileList) EXPECT_NEAR(t.x, 0.1f * ColorsLogic::placeX(t.index, 5), 1e-3) << t.index;
    h.step(90);
    // Tiles must land exactly: closing 10 % of the distance per frame without end would still
    // leave the last tile a few hundredths short by now.
    for (const auto& t : game->tileList) EXPECT_FLOAT_EQ(t.x, ColorsLogic::placeX(t.index, 5)) << t.index;
    EXPECT_EQ(game->clear_flag, 0);
}

TEST(ColorsScript, TheFirstTileCanNeitherBePickedUpNorDroppedOn) {
    Harness h;
    auto game = loadGame<ColorsScript>(h, "ColorsScene", "ColorsScript");
    ASSERT_TRUE(game);
    // Lets the tiles settle first, so that the place centres used below match where the tiles are.
    h.step(90);
    auto before = row(*game);
    h.pointerDownWorld(sketchPoint(placeCentreX(*game, 0), ROW_CY));
    h.step();
    EXPECT_EQ(game->selectedTile, -1);
    h.pointerUpWorld(sketchPoint(placeCentreX(*game, 0), ROW_CY));
    h.step();
    // The reverse case: a tile that can be picked up is dropped on the fixed place, and the order
    // must stay as it was.
    dragSketch(h, placeCentreX(*game, 2), ROW_CY, placeCentreX(*game, 0), ROW_CY);
    EXPECT_EQ(game->selectedTile, -1);
    EXPECT_EQ(row(*game), before);
}

TEST(ColorsScript, DraggingPlaceTwoOntoPlaceFiveInsertsIt) {
    Harness h;
    auto game = loadGame<ColorsScript>(h, "ColorsScene", "ColorsScript");
    ASSERT_TRUE(game);
    game->count = 2;
    // next() deals a row for the current count and does not raise it, so 2 gives 2 + 5 = 7 tiles.
    game->next();
    ASSERT_EQ(game->tileCount(), 7);
    arrange(*game, {0, 6, 5, 4, 3, 2, 1});
    dragSketch(h, placeCentreX(*game, 2), ROW_CY, placeCentreX(*game, 5), ROW_CY);
    // Step 5 leaves place 2, steps 4, 3 and 2 move down by one, and 5 lands at place 5.
    EXPECT_EQ(row(*game), (std::vector<int>{0, 6, 4, 3, 2, 5, 1}));
    EXPECT_EQ(game->selectedTile, -1);
}

TEST(ColorsScript, ATileDroppedOffTheRowGlidesBack) {
    Harness h;
    auto game = loadGame<ColorsScript>(h, "ColorsScene", "ColorsScript");
    ASSERT_TRUE(game);
    h.step(90);
    auto before = row(*game);
    dragSketch(h, placeCentreX(*game, 3), ROW_CY, 320, 900);
    EXPECT_EQ(game->selectedTile, -1);
    EXPECT_EQ(row(*game), before);
    const auto& t = game->tileList[3];
    // Straight after the release the tile is still far from the row: the hand is empty and the
    // order is settled at once, but the way back takes frames.
    EXPECT_GT(t.y, ColorsLogic::ROW_Y + 100);
    h.step(90);
    EXPECT_FLOAT_EQ(game->tileList[3].y, ColorsLogic::ROW_Y);
}

TEST(ColorsScript, ADropDuringTheGlideHitsTheTilesWhereTheyAreDrawn) {
    Harness h;
    auto game = loadGame<ColorsScript>(h, "ColorsScene", "ColorsScript");
    ASSERT_TRUE(game);
    arrange(*game, {0, 3, 1, 4, 2});
    game->selectedTile = 2;
    // The tile of place 4 is still on its way in, over the fixed first place.
    game->tileList[4].x = 10;
    // The pointer is set and the release sent directly, with no frame stepped in between, because
    // a frame would move the gliding tile. With x 10 its hit box covers 10 to 130, so 60 is inside
    // it.
    game->mouseX = 60;
    game->mouseY = ROW_CY;
    game->notify("mouseReleased");
    // The held tile takes place 4, the place of the tile that was hit, although that tile is drawn
    // near place 0.
    EXPECT_EQ(game->tileList[2].index, 4);
    EXPECT_EQ(row(*game), (std::vector<int>{0, 3, 4, 2, 1}));

    // Over the fixed place with every tile at rest, the drop finds nothing.
    arrange(*game, {0, 3, 1, 4, 2});
    game->selectedTile = 2;
    // The pointer is still at 60, which now lies over the fixed tile alone.
    game->notify("mouseReleased");
    EXPECT_EQ(row(*game), (std::vector<int>{0, 3, 1, 4, 2}));
}

TEST(ColorsScript, TheRowIsJudgedAtRestThenShowsTheBandAndClear) {
    Harness h;
    auto game = loadGame<ColorsScript>(h, "ColorsScene", "ColorsScript");
    ASSERT_TRUE(game);
    arrange(*game, {0, 2, 1, 3, 4});
    dragSketch(h, placeCentreX(*game, 2), ROW_CY, placeCentreX(*game, 1), ROW_CY);
    // isClear looks at the order and is true at once, while clear_flag waits until the tiles have
    // stopped.
    EXPECT_TRUE(game->isClear());
    // The moved tiles are still gliding: not judged yet.
    EXPECT_EQ(game->clear_flag, 0);
    int frames = 0;
    while (game->clear_flag == 0 && frames < 200) {
        h.step();
        ++frames;
    }
    ASSERT_EQ(game->clear_flag, 1);
    // More than five frames must pass, which shows that the judgement really waited for the glide.
    EXPECT_GT(frames, 5);
    EXPECT_EQ(game->t, 0);
    EXPECT_TRUE(game->jingle->isPlaying());
    EXPECT_TRUE(drew("clear"));
    h.step(40);
    h.saveScreenshot("minigames2_colors_clear");
}

// Each case plays a new game up to the solved row, waits, then taps. After 10 frames the tap is
// still ignored and after 11 it counts, which pins the limit from both sides.
TEST(ColorsScript, ATapWithinTenFramesOfSolvingIsIgnored) {
    struct Case {
        int framesAfter;
        bool next;
    } cases[] = {{0, false}, {10, false}, {11, true}, {30, true}};
    for (const Case& c : cases) {
        Harness h;
        auto game = loadGame<ColorsScript>(h, "ColorsScene", "ColorsScript");
        ASSERT_TRUE(game);
        ASSERT_TRUE(solve(h, *game));
        h.step(c.framesAfter);
        h.pointerDownWorld(sketchPoint(320, 800));
        h.step();
        // An accepted tap raises count to 1, resets clear_flag and deals six tiles; an ignored one
        // leaves level, flag and row as they were.
        EXPECT_EQ(game->count, c.next ? 1 : 0) << c.framesAfter;
        EXPECT_EQ(game->clear_flag, c.next ? 0 : 1) << c.framesAfter;
        EXPECT_EQ(game->tileCount(), c.next ? 6 : 5) << c.framesAfter;
        if (c.next) {
            EXPECT_TRUE(drew("1"));
        }
    }
}

TEST(ColorsScript, FromTheSixthLevelOnTheRowKeepsTenTiles) {
    Harness h;
    auto game = loadGame<ColorsScript>(h, "ColorsScene", "ColorsScript");
    ASSERT_TRUE(game);
    // Count 4 gives 9 tiles, 5 reaches 10, and 6 and 12 stay there.
    for (int count : {4, 5, 6, 12}) {
        game->count = count;
        game->next();
        EXPECT_EQ(game->tileCount(), count + 5 > 10 ? 10 : count + 5) << count;
        EXPECT_EQ(game->tileList[0].value, 0);
    }
}

TEST(ColorsScript, InPlayWithATileInHand) {
    Harness h;
    auto game = loadGame<ColorsScript>(h, "ColorsScene", "ColorsScript");
    ASSERT_TRUE(game);
    game->count = 3;
    game->next();
    h.step(90);
    h.pointerDownWorld(sketchPoint(placeCentreX(*game, 4), ROW_CY));
    h.step();
    h.pointerMoveWorld(sketchPoint(300, 700));
    h.step(3);
    // The tile must still be in hand after the pointer has left the row and several frames have
    // passed with the button held.
    EXPECT_GE(game->selectedTile, 0);
    h.saveScreenshot("minigames2_colors_play");
    h.pointerUpWorld(sketchPoint(300, 700));
    h.step();
}
