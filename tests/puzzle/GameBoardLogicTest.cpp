/*
 * Checks the board rules that need no running scene: cell numbering, starting tiles, fixed marks,
 * world positions, orientation and the rank for a time. Cells count from 1, row by row from the
 * top left, and the other expectations build on that numbering. Small set helpers turn a tile list
 * into the ids that are fixed or free, so a failure shows exactly which tiles differ.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Sprite.h"
#include "puzzle/GameBoardLogic.h"
#include "puzzle/ScoreLogic.h"
#include "puzzle/SpriteLogic.h"
#include "PuzzleFixture.h"

using namespace Quillory;

namespace {

// An empty piece list is enough here, because the fixing rules look at ids and not at sprites.
GameBoardLogic::TileList tilesFor(int w, int h) {
    return GameBoardLogic::createTileDataList(GameBoardLogic::createBoxDataList(w, h), {});
}

std::set<int32_t> fixedIds(const GameBoardLogic::TileList& tiles) {
    std::set<int32_t> ids;
    for (const auto& t : tiles)
        if (t->is_fixed) ids.insert(t->tile_id);
    return ids;
}

std::set<int32_t> freeIds(const GameBoardLogic::TileList& tiles) {
    std::set<int32_t> ids;
    for (const auto& t : tiles)
        if (!t->is_fixed) ids.insert(t->tile_id);
    return ids;
}

// Both ends are included: range(7, 18) holds twelve ids.
std::set<int32_t> range(int from, int to) {
    std::set<int32_t> ids;
    for (int i = from; i <= to; ++i) ids.insert(i);
    return ids;
}

// Takes the first set by value, so the caller's set stays as it was.
std::set<int32_t> join(std::set<int32_t> a, const std::set<int32_t>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

}  // namespace

TEST(GameBoardLogic, BoxesCountRowByRowFromTheTopLeft) {
    for (auto [w, h] : {std::pair{6, 4}, std::pair{4, 6}}) {
        auto boxes = GameBoardLogic::createBoxDataList(w, h);
        ASSERT_EQ(boxes.size(), 24u);
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->box_id, int32_t(i) + 1);
            EXPECT_EQ(boxes[i]->x, int32_t(i) % w);
            EXPECT_EQ(boxes[i]->y, int32_t(i) / w);
            // The inverse of the two lines above: on a 6 wide board x = 1, y = 1 gives 1 * 6 + 1 +
            // 1 = 8.
            EXPECT_EQ(boxes[i]->box_id, boxes[i]->y * w + boxes[i]->x + 1);
        }
    }
}

TEST(GameBoardLogic, TilesStartAtHomeWithThePieceOfTheSameIndex) {
    auto picture = SpriteLogic::textureToSprite(PuzzleFixture::picture(600, 400));
    auto pieces = SpriteLogic::cut(picture, 6, 4);
    auto boxes = GameBoardLogic::createBoxDataList(6, 4);
    auto tiles = GameBoardLogic::createTileDataList(boxes, pieces);
    ASSERT_EQ(tiles.size(), 24u);
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->tile_id, boxes[i]->box_id);
        EXPECT_EQ(tiles[i]->box_id, boxes[i]->box_id);
        EXPECT_EQ(tiles[i]->sprite, pieces[i]);
        EXPECT_FALSE(tiles[i]->is_fixed);
    }
}

TEST(GameBoardLogic, FixingByRowsAndBorderPerOrientation) {
    struct Case {
        const char* name;
        int w, h;
        bool easy;
        // Ids left movable. EASY keeps the rows between top and bottom, VERY_EASY just the inner
        // block: 4 x 2 tiles on landscape and 2 x 4 on portrait.
        std::set<int32_t> free;
    };
    const Case cases[] = {
        {"easy landscape", 6, 4, true, range(7, 18)},
        {"easy portrait", 4, 6, true, range(5, 20)},
        {"very easy landscape", 6, 4, false, {8, 9, 10, 11, 14, 15, 16, 17}},
        {"very easy portrait", 4, 6, false, {6, 7, 10, 11, 14, 15, 18, 19}},
    };
    for (const auto& c : cases) {
        auto tiles = tilesFor(c.w, c.h);
        auto& returned = c.easy ? GameBoardLogic::bottomToFixed(GameBoardLogic::topToFixed(tiles, c.w, c.h), c.w, c.h)
                                : GameBoardLogic::aroundToFixed(tiles, c.w, c.h);
        // The fixing calls return the list they were given, which is what lets topToFixed be
        // nested inside bottomToFixed.
        EXPECT_EQ(&returned, &tiles) << c.name;
        EXPECT_EQ(freeIds(tiles), c.free) << c.name;
        EXPECT_EQ(fixedIds(tiles).size() + c.free.size(), 24u) << c.name;
    }
    auto top = tilesFor(6, 4);
    GameBoardLogic::topToFixed(top, 6, 4);
    EXPECT_EQ(fixedIds(top), range(1, 6));
    auto bottom = tilesFor(4, 6);
    GameBoardLogic::bottomToFixed(bottom, 4, 6);
    EXPECT_EQ(fixedIds(bottom), range(21, 24));
}

TEST(GameBoardLogic, FixingGoesByHomeCellAndNeverClearsAMark) {
    auto tiles = tilesFor(6, 4);
    tiles[7]->is_fixed = true;       // tile 8, a middle tile
    // Cell 1 now holds tile 13, which must stay free, since the mark follows tile_id and not
    // box_id.
    std::swap(tiles[0]->box_id, tiles[12]->box_id);  // tile 1 lies elsewhere, still fixed by its home row
    GameBoardLogic::topToFixed(tiles, 6, 4);
    EXPECT_EQ(fixedIds(tiles), join(range(1, 6), {8}));
}

TEST(GameBoardLogic, CellsSitOneUnitApartAroundTheOrigin) {
    struct Case {
        int x, y;
        float wx, wy;
    };
    // The results follow x - 2.5 and 1.5 - y, so y is flipped. The offsets centre a 6 x 4 board on
    // the origin; the portrait cell (3, 5) uses the same ones and lands at (0.5, -3.5), so a 4 x 6
    // board is centred on (-1, -1).
    for (const Case& c : {Case{0, 0, -2.5f, 1.5f}, Case{5, 3, 2.5f, -1.5f}, Case{3, 5, 0.5f, -3.5f}, Case{2, 1, -0.5f, 0.5f}}) {
        auto p = GameBoardLogic::toWorldPosition(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.wx);
        EXPECT_FLOAT_EQ(p.y, c.wy);
    }
}

TEST_F(PuzzleFixture, OrientationComesFromThePictureWidth) {
    EXPECT_FALSE(GameBoardLogic::isVerticalMode(1));  // 600 x 400
    EXPECT_FALSE(GameBoardLogic::isVerticalMode(2));  // 401 wide, even though tall
    EXPECT_TRUE(GameBoardLogic::isVerticalMode(3));   // 400 wide
    // With no picture to measure, the answer falls back to landscape.
    EXPECT_FALSE(GameBoardLogic::isVerticalMode(4));  // no picture
    EXPECT_FALSE(GameBoardLogic::isVerticalMode(999));
}

TEST(ScoreLogic, RankFollowsTheTimeAlone) {
    struct Case {
        float t;
        int32_t rank;
    };
    // Both limits belong to the better rank: exactly 60 still gives 3 and exactly 90 still gives
    // 2.
    for (const Case& c : {Case{0.f, 3}, Case{59.9f, 3}, Case{60.0f, 3}, Case{60.01f, 2}, Case{90.0f, 2}, Case{90.01f, 1},
                          Case{3600.f, 1}}) {
        EXPECT_EQ(ScoreLogic::judgeScore(c.t), c.rank) << c.t;
    }
}
