/*
 * Tests the rules of the tile row without a scene: inserting a tile, shuffling, the solved check,
 * tile counts and hit boxes. A tile carries its position, its place in the row (index) and its
 * step (value), and the row is solved when the two agree for each tile. Moving a tile rewrites the
 * places and leaves the list order alone, so a list position keeps naming the same tile while its
 * place changes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "minigames/ColorsLogic.h"

using Orrin::ColorsLogic;
using Orrin::ColorsTile;

namespace {

// A row of n tiles whose place k holds step k: solved.
std::vector<ColorsTile> solvedRow(int n) {
    // Fields in order are x, y, place and step. x stays 0 because these checks look at places and
    // steps, not at drawing.
    std::vector<ColorsTile> row;
    for (int k = 0; k < n; ++k) row.push_back({0, ColorsLogic::ROW_Y, k, k});
    return row;
}

// The value at each place.
std::vector<int> byPlace(const std::vector<ColorsTile>& row) {
    // A place that no tile holds stays -1, and at() throws on a place outside the row, so a broken
    // insertion cannot pass as a valid order.
    std::vector<int> out(row.size(), -1);
    for (const auto& t : row) out.at(size_t(t.index)) = t.value;
    return out;
}

}  // namespace

TEST(ColorsLogic, DraggingPlaceTwoOntoPlaceFiveClosesUpTheTilesBetween) {
    auto row = solvedRow(7);
    ColorsLogic::put(row, 2, 5);
    // The former places 3, 4 and 5 are now 2, 3 and 4; the dragged tile sits at 5.
    EXPECT_EQ(row[3].index, 2);
    EXPECT_EQ(row[4].index, 3);
    EXPECT_EQ(row[5].index, 4);
    EXPECT_EQ(row[2].index, 5);
    // Step 2 leaves place 2, steps 3 to 5 move down by one, and 2 lands at place 5; steps 0, 1 and
    // 6 are untouched.
    EXPECT_EQ(byPlace(row), (std::vector<int>{0, 1, 3, 4, 5, 2, 6}));
}

TEST(ColorsLogic, EveryInsertionMatchesARemoveAndInsertOfTheList) {
    // Rows in the order a shuffled level deals them (list order is not place order).
    for (int n = ColorsLogic::MIN_TILES; n <= ColorsLogic::MAX_TILES; ++n) {
        // Seeding with the row length makes each shuffle repeatable.
        engine::Random::initState(n);
        std::vector<int> order(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) order[size_t(k)] = k;
        order = ColorsLogic::shuffleList(order);
        // Both loops start at 1 because place 0 is fixed and is neither moved nor a target.
        for (int from = 1; from < n; ++from) {
            for (int to = 1; to < n; ++to) {
                std::vector<ColorsTile> row;
                for (int k = 0; k < n; ++k) row.push_back({0, ColorsLogic::ROW_Y, k, order[size_t(k)]});
                std::vector<int> expected = order;
                int moving = expected[size_t(from)];
                expected.erase(expected.begin() + from);
                // The insert position counts in the list after the removal, so the moved step ends
                // at place `to` in either direction.
                expected.insert(expected.begin() + to, moving);
                ColorsLogic::put(row, from, to);
                EXPECT_EQ(byPlace(row), expected) << "n " << n << " from " << from << " to " << to;
                EXPECT_EQ(row[0].index, 0);
            }
        }
    }
}

TEST(ColorsLogic, ShuffledRowsKeepTheirFirstStepAndAreNeverInOrder) {
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::initState(seed);
        // Adds 0 to 5 to the minimum, so the forty seeds cover several row lengths.
        int n = ColorsLogic::MIN_TILES + seed % 6;
        std::vector<int> order(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k) order[size_t(k)] = k;
        auto mixed = ColorsLogic::shuffleList(order);
        EXPECT_EQ(mixed[0], 0);
        EXPECT_FALSE(ColorsLogic::isOrdered(mixed));
        std::sort(mixed.begin(), mixed.end());
        // Sorting must give the original steps back, so the shuffle neither loses nor repeats one.
        EXPECT_EQ(mixed, order);
    }
}

TEST(ColorsLogic, ClearOnlyWhenEveryPlaceHoldsItsStep) {
    auto row = solvedRow(5);
    EXPECT_TRUE(ColorsLogic::isClear(row));
    ColorsLogic::put(row, 1, 4);
    EXPECT_FALSE(ColorsLogic::isClear(row));
    // The second argument names a tile by list position, not by place. After the first move the
    // row reads 0, 2, 3, 4, 1 and tile 1 lies at place 4; this call brings that same tile back to
    // place 1 and solves the row.
    ColorsLogic::put(row, 1, 1);
    EXPECT_TRUE(ColorsLogic::isClear(row));
}

TEST(ColorsLogic, TileCountGrowsToTenAndTheRowSpans636) {
    struct Case {
        int count, tiles;
    } cases[] = {{0, 5}, {1, 6}, {4, 9}, {5, 10}, {6, 10}, {40, 10}};
    for (const Case& c : cases) {
        int n = ColorsLogic::tileCount(c.count);
        EXPECT_EQ(n, c.tiles) << c.count;
        // The right edge of the last tile must stay at 636 whatever the count; more tiles only
        // make each one narrower.
        EXPECT_FLOAT_EQ(ColorsLogic::placeX(n - 1, n) + ColorsLogic::tileWidth(n), 636) << c.count;
    }
}

// For five tiles the box runs from 127.2 to 247.2 in x and 500 to 600 in y, with the edges
// themselves outside. The next tile starts at 254.4, so x 250 lies in the gap and hits nothing.
TEST(ColorsLogic, HitBoxesAreNarrowerThanTilesAndStrict) {
    ColorsTile tile{127.2f, 500, 1, 1};
    struct Case {
        float x, y;
        bool hit;
    } cases[] = {{128, 501, true}, {246, 599, true}, {127.2f, 550, false}, {247.2f, 550, false},
                 {250, 550, false}, {200, 500, false}, {200, 600, false}, {200, 599.5f, true}};
    for (const Case& c : cases) EXPECT_EQ(ColorsLogic::hits(tile, 5, c.x, c.y), c.hit) << c.x << "," << c.y;
}
