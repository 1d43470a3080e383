/*
 * Tests the rules of the picture puzzle as plain functions, without a scene or harness. A start
 * time becomes a seed, the seed becomes a stage (picture, music and a mix of 24 pieces), swaps
 * change the mix, and a pointer position is mapped to a place in either layout. A mix is a list in
 * which entry k is the piece lying at place k, so the solved list is 0 to 23 in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "minigames/ArtsLogic.h"

using Orrin::ArtsLogic;

TEST(ArtsLogic, ThirtyFourPictureEntriesOfThirtyThreePicturesAndSixteenPieces) {
    const auto& pictures = ArtsLogic::pictureNames();
    ASSERT_EQ(pictures.size(), 34u);
    EXPECT_EQ(pictures[0], "landscape_00");
    EXPECT_EQ(pictures[20], "landscape_20");
    EXPECT_EQ(pictures[25], "fantasy_04");
    EXPECT_EQ(pictures[26], "fantasy_04");
    EXPECT_EQ(pictures[27], "animal_00");
    EXPECT_EQ(pictures[33], "human_00");
    // With 34 entries and 33 distinct names, the pair at 25 and 26 is the sole repeat.
    EXPECT_EQ(std::set<std::string>(pictures.begin(), pictures.end()).size(), 33u);
    const auto& music = ArtsLogic::musicNames();
    ASSERT_EQ(music.size(), 16u);
    EXPECT_EQ(music.front(), "acoustic03");
    EXPECT_EQ(music.back(), "latin02");
}

// The product is not unique: any start with minute or second 0 gives seed 0, and swapping minute
// and second gives the same seed.
TEST(ArtsLogic, TheSeedIsMinuteTimesSecond) {
    struct Case {
        int minute, second, seed;
    } cases[] = {{12, 0, 0}, {0, 37, 0}, {7, 9, 63}, {59, 59, 3481}, {1, 1, 1}};
    for (const Case& c : cases) EXPECT_EQ(ArtsLogic::seedOf(c.minute, c.second), c.seed);
}

TEST(ArtsLogic, TheSameSeedGivesTheSamePictureMusicAndMix) {
    std::set<std::vector<int>> mixes;
    for (int seed : {0, 1, 63, 600, 3481}) {
        auto a = ArtsLogic::makeStage(seed);
        auto b = ArtsLogic::makeStage(seed);
        EXPECT_EQ(a.picture, b.picture) << seed;
        EXPECT_EQ(a.music, b.music) << seed;
        EXPECT_EQ(a.numberList, b.numberList) << seed;
        EXPECT_GE(a.picture, 0);
        EXPECT_LT(a.picture, 34);
        EXPECT_GE(a.music, 0);
        EXPECT_LT(a.music, 16);
        auto sorted = a.numberList;
        std::sort(sorted.begin(), sorted.end());
        // Sorted, the mix must read 0 to 23, so no piece is lost or doubled.
        for (int k = 0; k < 24; ++k) EXPECT_EQ(sorted[size_t(k)], k);
        // A stage must not be dealt already solved.
        EXPECT_FALSE(ArtsLogic::isClear(a.numberList)) << seed;
        mixes.insert(a.numberList);
    }
    // Five seeds must give five different mixes, which rules out a mix that ignores its seed.
    EXPECT_EQ(mixes.size(), 5u);
}

TEST(ArtsLogic, SwappingAPieceWithItselfChangesNothing) {
    std::vector<int> list(24);
    for (int k = 0; k < 24; ++k) list[size_t(k)] = k;
    ArtsLogic::change(list, 7, 7);
    EXPECT_TRUE(ArtsLogic::isClear(list));
    ArtsLogic::change(list, 7, 20);
    EXPECT_EQ(list[7], 20);
    EXPECT_EQ(list[20], 7);
    EXPECT_FALSE(ArtsLogic::isClear(list));
    // The order of the two places does not matter: 20 and 7 undo the swap of 7 and 20.
    ArtsLogic::change(list, 20, 7);
    EXPECT_TRUE(ArtsLogic::isClear(list));
    // Places off the board are ignored.
    ArtsLogic::change(list, -1, 3);
    ArtsLogic::change(list, 3, 24);
    EXPECT_TRUE(ArtsLogic::isClear(list));
}

// On its side, squares are 150 wide and x 20, y 1000 is the corner of place 0. The point 545, 175
// is in row 3 (525 / 150) and column 5 (825 / 150), so place 3 x 6 + 5 = 23. Points exactly on an
// edge belong to no place; upright, x 120 between places 0 and 1 gives -1.
TEST(ArtsLogic, PlacesUnderThePointerInBothLayouts) {
    constexpr int R = ArtsLogic::ORIENTATION_ROTATED, U = ArtsLogic::ORIENTATION_UPRIGHT;
    struct Case {
        int orientation;
        float x, y;
        int place;
    } cases[] = {
        // On its side: columns run up the screen, rows run right.
        {R, 95, 925, 0}, {R, 95, 175, 5}, {R, 245, 925, 6}, {R, 545, 175, 23}, {R, 21, 999, 0},
        {R, 20, 925, -1}, {R, 95, 1000, -1}, {R, 620, 175, -1}, {R, 95, 99, -1},
        // Upright: the picture's own rows and columns.
        {U, 70, 450, 0}, {U, 570, 450, 5}, {U, 70, 550, 6}, {U, 570, 750, 23},
        {U, 120, 450, -1}, {U, 70, 800, -1}, {U, 70, 925, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArtsLogic::placeAt(c.orientation, c.x, c.y), c.place) << c.orientation << " " << c.x << "," << c.y;
}

TEST(ArtsLogic, OnItsSideThePictureFillsTwentyToSixHundredTwentyByOneHundredToOneThousand) {
    std::set<std::pair<float, float>> corners;
    for (int i = 0; i < 24; ++i) {
        float x = ArtsLogic::placeX(2, i), y = ArtsLogic::placeY(2, i);
        EXPECT_GE(x, 20);
        EXPECT_LE(x + 150, 620);
        EXPECT_GE(y, 100);
        EXPECT_LE(y + 150, 1000);
        corners.insert({x, y});
    }
    // The area is 600 by 900 and holds 4 x 6 = 24 squares of 150, so 24 distinct corners show that
    // no two places coincide.
    EXPECT_EQ(corners.size(), 24u);
}
