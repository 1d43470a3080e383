/*
 * Plays the puzzle scene through key presses alone and checks the board after each action. Arrows
 * walk a cursor over the 6 by 4 boxes, Space lifts the tile under it, and Return drops it or
 * Escape puts it back; in line mode, Shift with an arrow moves a whole row or column. The cases
 * share the board and move count through the fixture. Since heard() returns only effects started
 * since its last call, it is called before an action to discard older sounds.
 */
#include "GameSceneFixture.h"

using namespace Quillory;
using engine::KeyCode;
using Strings = std::vector<std::string>;

TEST_F(GameSceneFixture, AWholePuzzleSolvedFromTheKeyboard) {
    start(110, Difficulty::EASY);
    auto cursor = board()->cursor();
    ASSERT_TRUE(cursor);
    EXPECT_FALSE(cursor->isShown()) << "the cursor waits for the first key";
    int moves = 0;
    // Each pass brings one tile home and must not disturb those already there, so a single run
    // from 1 to 24 ends with a clear board.
    for (int home = 1; home <= 24; ++home) {
        if (boxOf(home) == home) continue;
        cursorTo(boxOf(home));
        EXPECT_TRUE(cursor->isShown());
        heard();
        h.pressKey(KeyCode::Space);
        ASSERT_TRUE(board()->isKeyboardCarry());
        EXPECT_EQ(board()->selected_tile_id, home);
        h.step(3);
        EXPECT_TRUE(board()->isKeyboardCarry()) << "no held pointer, yet the carry goes on";
        cursorTo(home);
        if (moves == 0) h.saveScreenshot("puzzle_keyboard_carry");
        h.pressKey(KeyCode::Return);
        EXPECT_FALSE(board()->isKeyboardCarry());
        EXPECT_EQ(boxOf(home), home);
        EXPECT_EQ(data().hand_count, ++moves);
        Strings sounds = heard();
        ASSERT_GE(sounds.size(), 2u);
        // Only the first two effects are compared, so a drop may be followed by others.
        EXPECT_EQ(Strings(sounds.begin(), sounds.begin() + 2), (Strings{"snap", "tambourine"}));
    }
    EXPECT_TRUE(board()->isClear());
    EXPECT_EQ(data().status, 1);
    // The cursor is checked one frame after the clear, not in the frame of the last drop.
    h.step();
    EXPECT_FALSE(cursor->isShown());
}

TEST_F(GameSceneFixture, EscapePutsAKeyboardCarryBackAndSoDoesAPointerPress) {
    start(110, Difficulty::VERY_EASY);
    int tile = board()->tileAt(8)->tileData->tile_id;
    cursorTo(8);
    h.pressKey(KeyCode::Space);
    ASSERT_TRUE(board()->isKeyboardCarry());
    cursorTo(17);
    auto p = board()->tileById(tile)->transform().position();
    EXPECT_NEAR(p.x, cell(17).x + GameBoardCursor::LIFT, 1e-4) << "the carried tile rides with the cursor";
    EXPECT_TRUE(board()->tileById(tile)->isLifted());
    // Discards the pick-up and travel sounds, so the effect checked below belongs to Escape alone.
    heard();
    h.pressKey(KeyCode::Escape);
    EXPECT_FALSE(board()->isKeyboardCarry());
    EXPECT_EQ(boxOf(tile), 8);
    EXPECT_EQ(data().hand_count, 0);
    EXPECT_EQ(heard(), Strings{"tambourine"});

    cursorTo(9);
    h.pressKey(KeyCode::Space);
    ASSERT_TRUE(board()->isKeyboardCarry());
    // A press ends the carry without a counted move and hides the cursor as well.
    h.pointerDownWorld({0, 5, 0});
    h.step();
    EXPECT_FALSE(board()->isKeyboardCarry());
    EXPECT_FALSE(board()->cursor()->isShown());
    EXPECT_EQ(data().hand_count, 0);
    h.pointerUpWorld({0, 5, 0});
    h.step();
}

TEST_F(GameSceneFixture, ShiftArrowsMoveTheCursorsLineByTheDraggedLineRule) {
    start(110, Difficulty::EASY);
    setLineMode(true);
    cursorTo(9);  // column 3, row 2
    std::vector<int> column3, column4;
    for (int y = 0; y < 4; ++y) {
        // Boxes count from 1 along rows of six, so column 3 holds boxes 3, 9, 15 and 21.
        column3.push_back(board()->tileAt(3 + y * 6)->tileData->tile_id);
        column4.push_back(board()->tileAt(4 + y * 6)->tileData->tile_id);
    }
    heard();
    shifted(KeyCode::RightArrow);
    EXPECT_EQ(data().hand_count, 1);
    EXPECT_EQ(heard(), Strings{"tambourine"});
    for (int y : {1, 2}) {
        // For y = 1, the tile from box 9 must now be in box 10, and the one from 10 in 9.
        EXPECT_EQ(boxOf(column3[size_t(y)]), 4 + y * 6);
        EXPECT_EQ(boxOf(column4[size_t(y)]), 3 + y * 6);
    }
    for (int y : {0, 3}) EXPECT_EQ(boxOf(column3[size_t(y)]), 3 + y * 6) << "fixed tiles of the line stay";
    EXPECT_EQ(board()->cursor()->box_id, 10) << "the cursor goes with its column";

    // The middle row pushed up onto the fixed top row goes back whole.
    std::vector<int> row2;
    for (int x = 0; x < 6; ++x) row2.push_back(board()->tileAt(7 + x)->tileData->tile_id);
    cursorTo(8);
    shifted(KeyCode::UpArrow);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(boxOf(row2[size_t(x)]), 7 + x);
    // A refused push still sounds, but the count stays at 1.
    EXPECT_EQ(data().hand_count, 1);
    EXPECT_EQ(heard(), Strings{"tambourine"});

    // Off the edge of the board nothing moves.
    cursorTo(13);
    shifted(KeyCode::LeftArrow);
    EXPECT_EQ(data().hand_count, 1);
}

TEST_F(GameSceneFixture, AWholePuzzleSolvedInLineModeFromTheKeyboard) {
    start(110, Difficulty::NORMAL);
    setLineMode(true);
    // Rows 2 and 3 exchanged: one Shift+Down on row 2 mends it.
    for (const auto& t : board()->tileDataList) board()->putTile(t->tile_id, t->tile_id);
    // With all tiles home, tile and box numbers agree, so this trades 7 with 13 up to 12 with 18:
    // twelve tiles misplaced.
    for (int x = 7; x <= 12; ++x) board()->exchange(x, x + 6);
    ASSERT_EQ(misplaced(), 12);
    cursorTo(8);
    shifted(KeyCode::DownArrow);
    EXPECT_TRUE(board()->isClear());
    EXPECT_EQ(data().status, 1);
    EXPECT_EQ(data().hand_count, 1);
}

TEST_F(GameSceneFixture, KeysDoNotReachTheBoardUnderADialog) {
    start(110, Difficulty::NORMAL);
    cursorTo(9);
    ASSERT_TRUE(h.tapUI("GameControllerCanvas/Canvas/GameButtons/BackButton"));
    h.step(2);
    h.pressKey(KeyCode::Space);
    EXPECT_FALSE(board()->isKeyboardCarry()) << "the exit dialog's veil covers the board";
    h.pressKey(KeyCode::RightArrow);
    EXPECT_EQ(board()->cursor()->box_id, 9);
}
