/*
 * Plays the puzzle scene through simulated pointer and key input and checks where tiles land, what
 * sounds play and how many moves are counted. In tile mode a drag exchanges two tiles; in line
 * mode a sideways drag moves a column and an up or down drag moves a row. A drop that changes
 * nothing leaves hand_count alone, and a line counts as one move however many tiles it carries.
 * Since boards start shuffled, the tests look up which tile lies on a cell before dragging and
 * follow it by id afterwards.
 */
#include "GameSceneFixture.h"
#include "engine/render/Camera.h"
#include "foundation/AspectCamera.h"
#include "puzzle/ResultDialogCanvas.h"

using namespace Quillory;
using engine::KeyCode;
using engine::Ref;
using Strings = std::vector<std::string>;

TEST_F(GameSceneFixture, AWholeLandscapePuzzleSolvedByDraggingEachTileHome) {
    start(110, Difficulty::NORMAL);
    EXPECT_FALSE(board()->vertical());
    ASSERT_GT(misplaced(), 0);
    int drags = 0;
    // Homes are filled in rising order. The tile pushed out goes to the cell the dragged tile
    // left, and that cell is not one of those already solved, so earlier homes stay filled.
    for (int home = 1; home <= 24; ++home) {
        if (boxOf(home) == home) continue;
        int before = misplaced();
        dragCells(boxOf(home), home);
        ++drags;
        EXPECT_EQ(boxOf(home), home);
        // Each exchange brings one tile home, or two when the pair lay in each other's cells, so
        // the count must fall.
        EXPECT_LT(misplaced(), before);
        EXPECT_EQ(data().hand_count, drags);
    }
    EXPECT_TRUE(board()->isClear());
    EXPECT_EQ(data().status, 1);
    // Taken after the last drag; ten more frames must add nothing to it.
    float t = data().t;
    h.step(10);
    EXPECT_FLOAT_EQ(data().t, t) << "the clock stops at the clear";
    h.saveScreenshot("puzzle_tile_solved");
}

TEST_F(GameSceneFixture, ACarriedTileFollowsThePointerAboveTheOthersWithWhiteOutlines) {
    start(110, Difficulty::NORMAL);
    // The tile on cell 8 can have any id after the shuffle, so it is remembered by id and stays
    // traceable once it leaves the cell.
    int tile = board()->tileAt(8)->tileData->tile_id;
    h.pointerDownWorld(cell(8));
    h.step(2);
    EXPECT_EQ(board()->selected_tile_id, tile);
    // Reading the sounds also empties the list, so the check after the release sees just the drop.
    EXPECT_EQ(heard(), Strings{"snap"});
    engine::Vec3 mid{0.3f, -0.2f, 0};
    h.pointerMoveWorld(mid);
    h.step(6);
    auto carried = board()->tileById(tile);
    EXPECT_NEAR(carried->transform().position().x, mid.x, 0.02);
    EXPECT_NEAR(carried->transform().position().y, mid.y, 0.02);
    EXPECT_TRUE(carried->isLifted());
    // A tile that is not being carried must stay at its normal height, or the carried one would
    // not stand out above it.
    EXPECT_FALSE(board()->tileAt(9)->isLifted());
    EXPECT_GT(board()->tileAt(9)->strokeRenderer->color.a, 0.5f) << "free tiles show white outlines";
    EXPECT_GT(board()->tileAt(9)->strokeRenderer->color.b, 0.9f);
    h.saveScreenshot("puzzle_mid_drag");
    h.pointerUpWorld(mid);
    h.step();
    EXPECT_EQ(board()->selected_tile_id, 0);
    EXPECT_FALSE(carried->isLifted());
    EXPECT_EQ(heard(), Strings{"tambourine"});
    h.step(8);
    EXPECT_LT(board()->tileAt(9)->strokeRenderer->color.a, 0.05f) << "outlines fade once the tile is down";
}

TEST_F(GameSceneFixture, DropsThatGoBackCountNothingYetSound) {
    start(110, Difficulty::EASY);
    // EASY fixes the top row (cells 1-6) and the bottom row (19-24).
    struct Case {
        const char* what;
        engine::Vec3 to;
    };
    // Cell 9 is centred on (-0.5, 0.5). The columns end at x = 2.5, so 4.5 is well outside, and x
    // = 0 lies midway between the centres of cells 9 and 10.
    const Case cases[] = {
        {"on a fixed tile", cell(2)},
        {"outside the grid", {4.5f, 0.5f, 0}},
        {"between cells", {0.0f, 0.5f, 0}},
        {"on its own cell", cell(9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int tile = board()->tileAt(9)->tileData->tile_id;
        // Drops the sounds of the setup or the previous case, so the comparison below covers this
        // drag alone.
        heard();
        h.dragWorld(cell(9), c.to);
        EXPECT_EQ(boxOf(tile), 9);
        EXPECT_EQ(data().hand_count, 0);
        EXPECT_EQ(heard(), (Strings{"snap", "tambourine"}));
        // Checks the drawn position as well as box_id, because a tile could keep its cell and
        // still be left lying where it was dropped.
        engine::Vec3 p = board()->tileById(tile)->transform().position();
        EXPECT_NEAR(p.x, cell(9).x, 1e-4);
        EXPECT_NEAR(p.y, cell(9).y, 1e-4);
    }
    EXPECT_TRUE(fixedAt(2));
    EXPECT_EQ(boxOf(2), 2);
}

TEST_F(GameSceneFixture, FixedTilesByDifficultyIgnoreTouchesAndKeys) {
    struct Case {
        Difficulty difficulty;
        std::vector<int> free;
    };
    const Case cases[] = {
        {Difficulty::EASY, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {Difficulty::VERY_EASY, {8, 9, 10, 11, 14, 15, 16, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.difficulty));
        start(110, c.difficulty);
        std::vector<int> free;
        for (const auto& t : board()->tileDataList) {
            // A fixed tile must also be home, since the player has no way of moving it there.
            if (!t->is_fixed) free.push_back(t->tile_id);
            else EXPECT_EQ(t->box_id, t->tile_id);
            EXPECT_EQ(board()->tileById(t->tile_id)->strokeRenderer->sprite == nullptr, t->is_fixed) << "fixed tiles have no outline";
        }
        EXPECT_EQ(free, c.free);
        heard();
        // Tile 1 is fixed in both cases. It is tried by pointer, by keyboard and in line mode, as
        // each of these could pick it up in its own way.
        h.pointerDownWorld(cell(1));
        h.step(3);
        EXPECT_EQ(board()->selected_tile_id, 0);
        h.pointerUpWorld(cell(1));
        h.step();
        cursorTo(1);
        h.pressKey(KeyCode::Space);
        EXPECT_FALSE(board()->isKeyboardCarry());
        setLineMode(true);
        // A sideways drag would choose column 1, which has free tiles on EASY, but grabbing it by
        // a fixed tile must not start a line.
        h.dragWorld(cell(1), cell(2));
        EXPECT_EQ(boxOf(1), 1);
        EXPECT_EQ(data().hand_count, 0);
        Strings sounds = heard();
        // Looks for the two tile sounds instead of expecting silence, so that other sounds do not
        // fail the test.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "snap"), 0);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "tambourine"), 0);
    }
}

TEST_F(GameSceneFixture, AQuickTapPicksUpAndDropsInPlace) {
    start(110, Difficulty::NORMAL);
    int tile = board()->tileAt(10)->tileData->tile_id;
    heard();
    h.tapWorld(cell(10));
    h.step(2);
    EXPECT_EQ(boxOf(tile), 10);
    EXPECT_EQ(data().hand_count, 0);
    EXPECT_EQ(heard(), (Strings{"snap", "tambourine"}));
}

TEST_F(GameSceneFixture, LineModeDragsAColumnSidewaysWithRedOutlinesAndCountsOneMove) {
    start(110, Difficulty::NORMAL);
    setLineMode(true);
    h.step(2);
    // Compared exactly: line mode outlines are pure opaque red on each tile, with no fade left
    // after two frames.
    for (const auto& t : board()->tileDataList) EXPECT_TRUE(board()->tileById(t->tile_id)->strokeRenderer->color == (engine::Color{1, 0, 0, 1}));
    h.saveScreenshot("puzzle_line_mode");

    // Column 2 (cells 2, 8, 14, 20) dropped on column 4.
    std::vector<int> column2, column4;
    // Cells of one column are 6 apart on a landscape board, so the tiles are noted from top to
    // bottom as 2, 8, 14, 20 and 4, 10, 16, 22.
    for (int row = 0; row < 4; ++row) {
        column2.push_back(board()->tileAt(2 + row * 6)->tileData->tile_id);
        column4.push_back(board()->tileAt(4 + row * 6)->tileData->tile_id);
    }
    h.pointerDownWorld(cell(8));
    h.step(2);
    // One cell straight to the right makes the direction clear, so the column is chosen before the
    // drag goes on to its target.
    h.pointerMoveWorld(cell(9));
    h.step(4);
    EXPECT_GT(board()->selected_line_id, 0);
    // Columns are numbered from 1, left to right, and the grabbed cell 8 lies in the second.
    EXPECT_EQ(board()->selected_line_id, 2);
    h.pointerMoveWorld(cell(10));
    h.step(4);
    h.saveScreenshot("puzzle_line_drag");
    for (int row = 0; row < 4; ++row) {
        auto p = board()->tileById(column2[size_t(row)])->transform().position();
        EXPECT_NEAR(p.x, cell(10).x, 0.02);
        EXPECT_NEAR(p.y, cell(2 + row * 6).y, 1e-4) << "a column slides sideways only";
    }
    // Clears the pick-up sound so that the release is heard alone.
    heard();
    h.pointerUpWorld(cell(10));
    h.step();
    for (int row = 0; row < 4; ++row) {
        // Whole columns trade places and each tile keeps its row: the one from cell 8 ends on cell
        // 10, and the one from cell 10 on cell 8.
        EXPECT_EQ(boxOf(column2[size_t(row)]), 4 + row * 6);
        EXPECT_EQ(boxOf(column4[size_t(row)]), 2 + row * 6);
    }
    EXPECT_EQ(data().hand_count, 1);
    EXPECT_EQ(heard(), Strings{"tambourine"});
}

TEST_F(GameSceneFixture, ARowOfSixTilesMovedInOneReleaseIsOneMove) {
    start(110, Difficulty::NORMAL);
    setLineMode(true);
    std::vector<int> row1;
    for (int x = 1; x <= 6; ++x) row1.push_back(board()->tileAt(6 + x)->tileData->tile_id);
    // Grabs the second row at its third tile and pulls it straight down two rows, onto cells 19 to
    // 24.
    h.dragWorld(cell(9), cell(21), 12);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(boxOf(row1[size_t(x)]), 19 + x);
    EXPECT_EQ(data().hand_count, 1);
}

TEST_F(GameSceneFixture, OnEasyAColumnSwapsOnlyItsMiddleAndAMiddleRowOnTheTopRowSnapsBack) {
    start(110, Difficulty::EASY);
    setLineMode(true);
    // On EASY just the middle two cells of a column can move: 8 and 14 in column 2, 11 and 17 in
    // column 5. Their fixed ends, such as 2 and 20, must stay.
    int a = board()->tileAt(8)->tileData->tile_id, b = board()->tileAt(14)->tileData->tile_id;
    int c = board()->tileAt(11)->tileData->tile_id, d = board()->tileAt(17)->tileData->tile_id;
    h.dragWorld(cell(8), cell(11));
    EXPECT_EQ(boxOf(a), 11);
    EXPECT_EQ(boxOf(b), 17);
    EXPECT_EQ(boxOf(c), 8);
    EXPECT_EQ(boxOf(d), 14);
    EXPECT_EQ(boxOf(2), 2);
    EXPECT_EQ(boxOf(20), 20);
    EXPECT_EQ(data().hand_count, 1);

    std::vector<int> row2;
    for (int x = 7; x <= 12; ++x) row2.push_back(board()->tileAt(x)->tileData->tile_id);
    heard();
    // Cell 3 lies in the fixed top row, so there is nothing to exchange with and all six tiles
    // must return.
    h.dragWorld(cell(9), cell(3));
    for (int x = 0; x < 6; ++x) EXPECT_EQ(boxOf(row2[size_t(x)]), 7 + x);
    EXPECT_EQ(data().hand_count, 1) << "a line that snaps back counts nothing";
    EXPECT_EQ(heard(), (Strings{"snap", "tambourine"}));
}

TEST_F(GameSceneFixture, ADiagonalDragChoosesNoLineAndItsReleaseIsSilent) {
    start(110, Difficulty::NORMAL);
    setLineMode(true);
    int misplacedBefore = misplaced();
    heard();
    h.pointerDownWorld(cell(8));
    h.step(2);
    // 45 degrees: neither axis is within 25.8 degrees.
    h.pointerMoveWorld(cell(8) + engine::Vec3{0.6f, -0.6f, 0});
    h.step(5);
    EXPECT_EQ(board()->selected_line_id, 0);
    // The tile is still held although no line was chosen, which is why the release has to clear
    // it.
    EXPECT_GT(board()->selected_tile_id, 0);
    h.pointerUpWorld(cell(8) + engine::Vec3{0.6f, -0.6f, 0});
    h.step(2);
    EXPECT_EQ(board()->selected_tile_id, 0);
    EXPECT_EQ(data().hand_count, 0);
    EXPECT_EQ(heard(), Strings{"snap"}) << "no drop sound without a line";
    EXPECT_EQ(misplaced(), misplacedBefore);
}

TEST_F(GameSceneFixture, AnUpAndDownDragChoosesTheRowAndMovesItWhole) {
    start(110, Difficulty::NORMAL);
    setLineMode(true);
    std::vector<int> row1, row2;
    for (int x = 0; x < 6; ++x) {
        row1.push_back(board()->tileAt(7 + x)->tileData->tile_id);
        row2.push_back(board()->tileAt(13 + x)->tileData->tile_id);
    }
    h.pointerDownWorld(cell(8));
    h.step(2);
    // The pointer leans 0.2 sideways over 1.0 down, about 11 degrees off vertical, which is close
    // enough to the axis to choose a row.
    h.pointerMoveWorld(cell(8) + engine::Vec3{0.2f, -1.0f, 0});
    h.step(3);
    // Row numbers go on after the six columns, so the second row is 6 + 2 = 8.
    EXPECT_EQ(board()->selected_line_id, 8) << "rows are 7 to 10 on a landscape board";
    h.pointerUpWorld(cell(8) + engine::Vec3{0.2f, -1.0f, 0});
    h.step();
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(boxOf(row1[size_t(x)]), 13 + x);
        EXPECT_EQ(boxOf(row2[size_t(x)]), 7 + x);
    }
    EXPECT_EQ(data().hand_count, 1);
}

TEST_F(GameSceneFixture, AWholePuzzleSolvedInLineModeByDraggingAColumn) {
    start(110, Difficulty::NORMAL);
    setLineMode(true);
    // First sends each tile home, so the arrangement below does not depend on the shuffle.
    for (const auto& t : board()->tileDataList) board()->putTile(t->tile_id, t->tile_id);
    // Exchanges the outer columns cell by cell: 1 with 6, 7 with 12, 13 with 18 and 19 with 24,
    // which leaves eight tiles misplaced.
    for (int y = 0; y < 4; ++y) board()->exchange(1 + y * 6, 6 + y * 6);
    ASSERT_EQ(misplaced(), 8);
    // Dragging column 1 onto column 6 undoes all four exchanges in one release.
    h.dragWorld(cell(13), cell(18), 12);
    EXPECT_TRUE(board()->isClear());
    EXPECT_EQ(data().status, 1);
    EXPECT_EQ(data().hand_count, 1);
}

TEST_F(GameSceneFixture, APortraitBoardIsFramedAroundItsCentreAndPlaysTheSame) {
    start(103, Difficulty::EASY);
    ASSERT_TRUE(board()->vertical());
    auto camera = engine::Camera::main();
    // A 4 x 6 board spans x from -2.5 to 0.5 and y from 1.5 to -3.5, so its centre is (-1, -1) and
    // the camera has to move there.
    EXPECT_NEAR(camera->transform().position().x, -1, 1e-5);
    EXPECT_NEAR(camera->transform().position().y, -1, 1e-5);
    EXPECT_FLOAT_EQ(camera->gameObject().getComponent<AspectCamera>()->size, 4.8f);
    EXPECT_NEAR(board()->backgroundObject->transform().localEulerAngles().z, 90, 1e-4);
    EXPECT_NEAR(board()->backgroundObject->transform().position().y, -1, 1e-5);
    // EASY on a portrait board fixes tiles 1-4 and 21-24.
    for (int id : {1, 4, 21, 24}) EXPECT_TRUE(board()->tileById(id)->tileData->is_fixed);
    for (int id : {5, 20}) EXPECT_FALSE(board()->tileById(id)->tileData->is_fixed);
    h.saveScreenshot("puzzle_portrait");
    int home = 0;
    // Finds the first free tile that is away from home; once home is set the loop ends. The fixed
    // rows are skipped because they are home already.
    for (int id = 5; id <= 20 && !home; ++id)
        if (boxOf(id) != id) home = id;
    ASSERT_GT(home, 0);
    dragCells(boxOf(home), home);
    EXPECT_EQ(boxOf(home), home);
    EXPECT_EQ(data().hand_count, 1);
    // Shift+Down in line mode moves the cursor's row on the 4 x 6 grid (rows are 5 to 10).
    for (const auto& t : board()->tileDataList) board()->putTile(t->tile_id, t->tile_id);
    // Exchanges cells 9 to 12 with 13 to 16, the third and fourth rows of a board four cells wide.
    for (int x = 9; x <= 12; ++x) board()->exchange(x, x + 4);
    setLineMode(true);
    // Cell 10 is in the third row, so moving its row down by one puts both rows right.
    cursorTo(10);
    shifted(engine::KeyCode::DownArrow);
    EXPECT_TRUE(board()->isClear()) << "rows 3 and 4 exchanged back";
    // Long enough for the clear sequence to run and bring up the result dialog.
    h.stepSeconds(5);
    ASSERT_TRUE(h.tapUI("ResultDialogCanvas/Window/Frame/Content/CloseButton"));
    h.stepSeconds(3);
    h.saveScreenshot("puzzle_portrait_clear");
}
