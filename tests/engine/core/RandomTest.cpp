/*
 * Checks that the random generator repeats itself from a seed or a saved state, and which ends its
 * ranges include. The generator's state is shared by all calls, so each test seeds it before
 * drawing.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, SameSeedSameSequenceAndStateRoundTrips) {
    Random::initState(42);
    auto start = Random::state();
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::range(0, 1000));
    Random::setState(start);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::range(0, 1000), first[size_t(i)]);
    Random::initState(43);
    int same = 0;
    // Two seeds may agree by chance on a few of the 1000 values, so some matches are allowed.
    for (int i = 0; i < 20; ++i) same += Random::range(0, 1000) == first[size_t(i)];
    EXPECT_LT(same, 5);
}

TEST(Random, IntegerRangesExcludeTheTopAndFloatRangesIncludeBoth) {
    Random::initState(7);
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 20000; ++i) {
        int v = Random::range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        EXPECT_EQ(Random::range(0, 1), 0);
        float f = Random::range(0.f, 1.f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        // 5 is the largest value that range(3, 6) may give.
        sawTop |= v == 5;
        sawBottom |= v == 3;
    }
    EXPECT_TRUE(sawTop && sawBottom);
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
}
