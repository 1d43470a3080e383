/*
 * Builds boards from test pictures and checks what comes out: orientation, cell contents, fixed
 * tiles and shuffling. A tile carries its home in tile_id and its present cell in box_id, so most
 * checks compare these two numbers. The fixture tests go through build with an art id, while the
 * plain tests make a 6 x 4 tile list without sprites and shuffle it directly. The shuffle draws on
 * the shared engine::Random state, so a test that needs a repeatable result seeds it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "PuzzleFixture.h"
#include "puzzle/GameBoardBuilder.h"
#include "puzzle/SpriteLogic.h"

using namespace Quillory;

namespace {

// Counts tiles lying away from their home cell; zero means the board is solved.
int misplaced(const GameBoardLogic::TileList& tiles) {
    return int(std::count_if(tiles.begin(), tiles.end(), [](const auto& t) { return t->box_id != t->tile_id; }));
}

}  // namespace

TEST_F(PuzzleFixture, BoardsAreBuiltFixedAndShuffledPerDifficultyAndOrientation) {
    struct Case {
        int32_t art_id;
        Difficulty difficulty;
        bool vertical;
        // Number of fixed tiles. On 6 x 4, EASY fixes two rows of 6, which is 12, and VERY_EASY
        // the border, 24 - 4 * 2 = 16. On 4 x 6 the two rows give 8 and the border again 16.
        int fixed;
    };
    const Case cases[] = {
        {1, Difficulty::NORMAL, false, 0}, {1, Difficulty::EASY, false, 12}, {1, Difficulty::VERY_EASY, false, 16},
        {3, Difficulty::NORMAL, true, 0},  {3, Difficulty::EASY, true, 8},   {3, Difficulty::VERY_EASY, true, 16},
    };
    for (const auto& c : cases) {
        // The shuffle is random, so each case is built several times to make a lucky pass less
        // likely.
        for (int round = 0; round < 5; ++round) {
            auto board = GameBoardBuilder::build(c.art_id, c.difficulty);
            ASSERT_TRUE(board);
            EXPECT_EQ(board->vertical, c.vertical);
            EXPECT_EQ(board->w, c.vertical ? 4 : 6);
            EXPECT_EQ(board->h, c.vertical ? 6 : 4);
            ASSERT_EQ(board->boxDataList.size(), 24u);
            ASSERT_EQ(board->tileDataList.size(), 24u);

            std::set<int32_t> cells;
            int fixed = 0;
            for (size_t i = 0; i < 24; ++i) {
                const auto& tile = board->tileDataList[i];
                EXPECT_EQ(tile->tile_id, int32_t(i) + 1);
                ASSERT_TRUE(tile->sprite);
                EXPECT_EQ(tile->sprite->rect().width, 100.f);
                cells.insert(tile->box_id);
                if (tile->is_fixed) {
                    ++fixed;
                    EXPECT_EQ(tile->box_id, tile->tile_id);
                }
            }
            EXPECT_EQ(cells.size(), 24u);  // every cell holds exactly one tile
            EXPECT_EQ(*cells.begin(), 1);
            EXPECT_EQ(*cells.rbegin(), 24);
            EXPECT_EQ(fixed, c.fixed);
            // Two is the least an unsolved board can have: a single tile cannot be away while the
            // others are home.
            EXPECT_GE(misplaced(board->tileDataList), 2);
        }
    }
}

TEST_F(PuzzleFixture, ThePiecesOfTheBoardAreTheCutOfThePicture) {
    auto board = GameBoardBuilder::build(3, Difficulty::NORMAL);
    ASSERT_TRUE(board);
    auto top_left = board->tileDataList[0]->sprite;
    // Rect y grows upwards from the bottom of the picture, so the top row of a 600 high picture
    // starts at 600 - 100 = 500.
    EXPECT_EQ(top_left->rect(), (engine::Rect{0, 500, 100, 100}));
    EXPECT_EQ(board->tileDataList[23]->sprite->rect(), (engine::Rect{300, 0, 100, 100}));
}

TEST_F(PuzzleFixture, AnArtWithoutAPictureBuildsNoBoard) {
    EXPECT_FALSE(GameBoardBuilder::build(4, Difficulty::NORMAL));
    EXPECT_TRUE(h.logged("No picture for art_id 4"));
    EXPECT_FALSE(GameBoardBuilder::build(nullptr, Difficulty::NORMAL));
}

TEST(GameBoardBuilder, TheShuffleUsesTheSharedRandomSource) {
    // Seeds, builds a fresh solved board and shuffles it, so the returned cells depend on the seed
    // alone.
    auto run = [](int32_t seed) {
        engine::Random::initState(seed);
        auto tiles = GameBoardLogic::createTileDataList(GameBoardLogic::createBoxDataList(6, 4), {});
        GameBoardBuilder::shuffle(tiles);
        std::vector<int32_t> cells;
        for (const auto& t : tiles) cells.push_back(t->box_id);
        return cells;
    };
    EXPECT_EQ(run(12), run(12));
    EXPECT_NE(run(12), run(13));
}

TEST(GameBoardBuilder, TheShuffleMovesEveryTileTheFirstAndLastToo) {
    // moved[i] counts the seeds that left tile i + 1 away from home; a zero would expose an index
    // the shuffle cannot reach.
    std::vector<int> moved(24, 0);
    for (int32_t seed = 0; seed < 100; ++seed) {
        engine::Random::initState(seed);
        auto tiles = GameBoardLogic::createTileDataList(GameBoardLogic::createBoxDataList(6, 4), {});
        GameBoardBuilder::shuffle(tiles);
        for (size_t i = 0; i < tiles.size(); ++i) moved[i] += tiles[i]->box_id != tiles[i]->tile_id;
    }
    for (size_t i = 0; i < moved.size(); ++i) EXPECT_GT(moved[i], 0) << "tile " << i + 1;
    // With only the last two tiles free the shuffle still exchanges them.
    engine::Random::initState(5);
    auto tiles = GameBoardLogic::createTileDataList(GameBoardLogic::createBoxDataList(6, 4), {});
    for (auto& t : tiles) t->is_fixed = t->tile_id < 23;
    GameBoardBuilder::shuffle(tiles);
    EXPECT_EQ(tiles[22]->box_id, 24);
    EXPECT_EQ(tiles[23]->box_id, 23);
}

TEST(GameBoardBuilder, ABoardThatCannotMoveStaysSolvedAfterEveryPass) {
    auto tiles = GameBoardLogic::createTileDataList(GameBoardLogic::createBoxDataList(6, 4), {});
    for (auto& t : tiles) t->is_fixed = t->tile_id != 9;  // one free tile has nobody to swap with
    GameBoardBuilder::shuffle(tiles);
    EXPECT_EQ(misplaced(tiles), 0);
    GameBoardLogic::TileList none;
    EXPECT_TRUE(GameBoardBuilder::shuffle(none).empty());
}

TEST(GameBoardBuilder, AShuffledBoardComesHomeByReversingItsMisplacedTiles) {
    engine::Random::initState(3);
    auto tiles = GameBoardLogic::createTileDataList(GameBoardLogic::createBoxDataList(6, 4), {});
    GameBoardBuilder::fixByDifficulty(tiles, Difficulty::VERY_EASY, 6, 4);
    GameBoardBuilder::shuffle(tiles);
    ASSERT_GT(misplaced(tiles), 0);
    // Exchanging the box ids of a misplaced tile and the tile lying in its home cell puts
    // one more tile home each time, like the player's moves; a board ends whole.
    int moves = 0;
    while (misplaced(tiles) > 0) {
        auto away = *std::find_if(tiles.begin(), tiles.end(), [](const auto& t) { return t->box_id != t->tile_id; });
        // The cells are a permutation, so some tile does lie in the home cell of the one that is
        // away.
        auto occupant = *std::find_if(tiles.begin(), tiles.end(), [&](const auto& t) { return t->box_id == away->tile_id; });
        // Fixed tiles stay home and therefore cannot occupy another tile's cell.
        ASSERT_FALSE(occupant->is_fixed);
        std::swap(away->box_id, occupant->box_id);
        ++moves;
    }
    // A cycle of k tiles takes k - 1 exchanges, so the worst case is one cycle of eight.
    EXPECT_LE(moves, 7);  // eight free tiles need at most seven exchanges
}
