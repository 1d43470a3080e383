// Line ids: one range for columns then rows, in both orientations, and the bottom row dragged
// by the pointer on either board.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/puzzle/GameSceneFixture.h"

using namespace Quillory;

namespace {

const engine::Vec2 UP_DOWN{0.f, 1.f};
const engine::Vec2 ACROSS{1.f, 0.f};

struct LineCase {
    bool vertical;
    int box_id;
    engine::Vec2 direction;
    int line_id;  // what the drag chooses
    int column;   // toVLineId of it
    int row;      // toHLineId of it
};

}  // namespace

TEST(BoardLines, EveryEdgeLineOfBothOrientationsIsOneIdAndDecodesBack) {
    const std::vector<LineCase> cases = {
        // landscape 6 x 4: columns 1-6, rows 7-10
        {false, 1, ACROSS, 1, 1, 0},
        {false, 6, ACROSS, 6, 6, 0},
        {false, 19, ACROSS, 1, 1, 0},
        {false, 24, ACROSS, 6, 6, 0},
        {false, 1, UP_DOWN, 7, 0, 1},
        {false, 6, UP_DOWN, 7, 0, 1},
        {false, 19, UP_DOWN, 10, 0, 4},
        {false, 24, UP_DOWN, 10, 0, 4},
        // portrait 4 x 6: columns 1-4, rows 5-10
        {true, 1, ACROSS, 1, 1, 0},
        {true, 4, ACROSS, 4, 4, 0},
        {true, 21, ACROSS, 1, 1, 0},
        {true, 24, ACROSS, 4, 4, 0},
        {true, 1, UP_DOWN, 5, 0, 1},
        {true, 4, UP_DOWN, 5, 0, 1},
        {true, 21, UP_DOWN, 10, 0, 6},
        {true, 24, UP_DOWN, 10, 0, 6},
        // a drag the other way along the same axis chooses the same line
        {false, 24, engine::Vec2{0.f, -1.f}, 10, 0, 4},
        {true, 24, engine::Vec2{-1.f, 0.f}, 4, 4, 0},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.vertical ? "portrait" : "landscape") + " box " + std::to_string(c.box_id);
        const int line = GameBoardManager::makeLineId(c.box_id, c.direction, c.vertical);
        EXPECT_EQ(line, c.line_id) << what;
        EXPECT_EQ(GameBoardManager::toVLineId(line, c.vertical), c.column) << what;
        EXPECT_EQ(GameBoardManager::toHLineId(line, c.vertical), c.row) << what;
    }
}

TEST(BoardLines, IdsOutsideTheRangeAndTheOtherOrientationsRowsDecodeToNothing) {
    struct Decode {
        bool vertical;
        int line_id, column, row;
    };
    for (const auto& d : std::vector<Decode>{{false, 0, 0, 0}, {false, 11, 0, 0}, {true, 0, 0, 0}, {true, 11, 0, 0},
                                             {false, 5, 5, 0}, {true, 5, 0, 1}, {false, 7, 0, 1}, {true, 7, 0, 3},
                                             {false, -1, 0, 0}}) {
        EXPECT_EQ(GameBoardManager::toVLineId(d.line_id, d.vertical), d.column) << d.line_id << (d.vertical ? " portrait" : "");
        EXPECT_EQ(GameBoardManager::toHLineId(d.line_id, d.vertical), d.row) << d.line_id << (d.vertical ? " portrait" : "");
    }
    EXPECT_EQ(GameBoardManager::makeLineId(8, engine::Vec2{0.7071f, 0.7071f}, false), 0) << "a diagonal chooses no line";
}

// The bottom row is the last id of either range; dragged up by one cell it trades places with
// the row above.
TEST_F(GameSceneFixture, TheBottomRowDraggedUpTradesWithTheRowAboveOnBothBoards) {
    for (int art_id : {110, 103}) {
        start(art_id, Difficulty::NORMAL);
        const int w = board()->width(), h_ = board()->height();
        ASSERT_EQ(board()->vertical(), art_id == 103);
        setLineMode(true);
        const int bottom = (h_ - 1) * w + 1, above = bottom - w;
        std::vector<int> bottomRow, aboveRow;
        for (int x = 0; x < w; ++x) {
            bottomRow.push_back(board()->tileAt(bottom + x)->tileData->tile_id);
            aboveRow.push_back(board()->tileAt(above + x)->tileData->tile_id);
        }
        h.pointerDownWorld(cell(bottom + 1));
        h.step(2);
        h.pointerMoveWorld(cell(above + 1));
        h.step(4);
        EXPECT_EQ(board()->selected_line_id, 10) << art_id;
        h.pointerUpWorld(cell(above + 1));
        h.step();
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(boxOf(bottomRow[size_t(x)]), above + x) << art_id;
            EXPECT_EQ(boxOf(aboveRow[size_t(x)]), bottom + x) << art_id;
        }
        EXPECT_EQ(data().hand_count, 1) << art_id;
        setLineMode(false);
    }
}
