#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "minigames/SamesLogic.h"
#include "tests/minigames/SamesCards.h"

using Orrin::SamesLogic;
using Match = SamesLogic::Match;

TEST(SamesLogic, ColourAndNumberOfEveryCard) {
    struct Case {
        int card, type, number;
    } cases[] = {{0, 1, 1}, {8, 1, 9}, {9, 2, 1}, {17, 2, 9}, {22, 3, 5}, {27, 4, 1}, {35, 4, 9}, {NO, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(SamesLogic::getType(c.card), c.type) << c.card;
        EXPECT_EQ(SamesLogic::getNumber(c.card), c.number) << c.card;
    }
}

TEST(SamesLogic, ACardFitsAnEmptyPileOrTheSameColourOrTheSameNumber) {
    struct Case {
        int card, pile;
        Match match;
    } cases[] = {
        {4, NO, Match::EmptyPile},    // any card onto an empty pile
        {31, NO, Match::EmptyPile},
        {4, 13, Match::SameNumber},   // 5 of colour 1 onto 5 of colour 2
        {4, 31, Match::SameNumber},   // 5 of colour 1 onto 5 of colour 4
        {4, 0, Match::SameColor},     // 5 onto 1, both colour 1
        {35, 27, Match::SameColor},
        {4, 14, Match::None},         // 5 of colour 1 onto 6 of colour 2
        {20, 35, Match::None},
        {NO, NO, Match::None},        // nothing in hand fits nowhere
        {NO, 4, Match::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SamesLogic::match(c.card, c.pile), c.match) << c.card << " onto " << c.pile;
        EXPECT_EQ(SamesLogic::canSet(c.card, c.pile), c.match != Match::None) << c.card << " onto " << c.pile;
    }
}

TEST(SamesLogic, ClearAndLossStates) {
    struct Case {
        std::vector<int> hand, piles;
        bool clear, over;
    } cases[] = {
        {{NO, NO, NO, NO, NO}, {3, 30}, true, false},
        {{NO, NO, NO, NO, NO}, {NO, NO}, true, false},
        // Piles 1 of colour 1 and 2 of colour 2; the hand holds colours 3 and 4 from 3 up.
        {{20, 21, 22, 30, 31}, {0, 10}, false, true},
        // One card sharing a number with a pile keeps the game going.
        {{20, 21, 22, 30, 28}, {0, 10}, false, false},
        // An empty pile takes anything.
        {{20, 21, 22, 30, 31}, {0, NO}, false, false},
        // A shrunken hand with its last card not fitting is lost, not clear.
        {{NO, NO, 22, NO, NO}, {0, 10}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SamesLogic::isClear(c.hand), c.clear);
        EXPECT_EQ(SamesLogic::isGameOver(c.hand, c.piles), c.over);
    }
}

TEST(SamesLogic, TheDeckHoldsEveryCardOnceMixedAndIsDrawnFromTheFront) {
    engine::Random::initState(5);
    auto deck = SamesLogic::makeDeck();
    ASSERT_EQ(deck.size(), 36u);
    auto sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 36; ++i) EXPECT_EQ(sorted[size_t(i)], i);
    int inPlace = 0;
    for (int i = 0; i < 36; ++i) inPlace += deck[size_t(i)] == i;
    EXPECT_LT(inPlace, 8);

    engine::Random::initState(5);
    EXPECT_EQ(SamesLogic::makeDeck(), deck);

    std::vector<int> firstFive(deck.begin(), deck.begin() + 5);
    std::vector<int> hand(5, NO);
    SamesLogic::fillHandList(hand, deck);
    EXPECT_EQ(hand, firstFive);
    EXPECT_EQ(SamesLogic::countDeck(deck), 31);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(deck[size_t(j)], NO);
}

TEST(SamesLogic, WithTheDeckEmptyTheHandShrinks) {
    std::vector<int> deck(36, NO);
    deck[35] = 7;
    std::vector<int> hand = {1, NO, 3, NO, 5};
    SamesLogic::fillHandList(hand, deck);
    // Left to right: the first empty place takes the last card, the next stays empty.
    EXPECT_EQ(hand, (std::vector<int>{1, 7, 3, NO, 5}));
    EXPECT_EQ(SamesLogic::drawDeck(deck), NO);
    EXPECT_EQ(SamesLogic::countDeck(deck), 0);
}
