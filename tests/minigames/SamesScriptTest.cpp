/*
 * Plays the card game through pointer and key events on a Harness, then checks its lists, sounds
 * and drawn texts. Each test loads the scene anew; several then overwrite the hand, the piles or
 * the deck, because the deal is mixed and a particular match has to be forced. A play is a drag
 * from a hand place to a pile, after which the hand is refilled while the deck lasts. Cards run
 * from 0 to 35, nine to a colour, so colour is card / 9 + 1 and number is card % 9 + 1; NO marks
 * an empty place in hand, piles and deck alike.
 */
#include <gtest/gtest.h>

#include "minigames/CommonHeaderCanvas.h"
#include "minigames/SamesScript.h"
#include "sketch/PSound.h"
#include "tests/minigames/MiniGameFixture.h"
#include "tests/minigames/SamesCards.h"

using namespace engine;
using Orrin::SamesLogic;
using Orrin::SamesScript;

namespace {

float handCentreX(int j) { return SamesScript::handX(j) + 45; }
float pileCentreX(int i) { return SamesScript::pileX(i) + 45; }
constexpr float HAND_CY = 760, PILE_CY = 460;

void playCard(Harness& h, int j, int i) { dragSketch(h, handCentreX(j), HAND_CY, pileCentreX(i), PILE_CY); }

// Drawing goes from the front and leaves NO behind, so the first other entry is the card the next
// refill takes. A spent deck gives NO.
int firstInDeck(const std::vector<int>& deck) {
    for (int card : deck)
        if (card != NO) return card;
    return NO;
}

}  // namespace

TEST(SamesScript, DealsFiveCardsShowsTheHeaderAndLoopsItsMusic) {
    Harness h;
    auto game = loadGame<SamesScript>(h, "SamesScene", "SamesScript");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->handList.size(), 5u);
    for (int card : game->handList) EXPECT_NE(card, NO);
    EXPECT_EQ(game->setList, (std::vector<int>{NO, NO}));
    // 36 cards less the five dealt.
    EXPECT_EQ(SamesLogic::countDeck(game->deckList), 31);
    ASSERT_EQ(game->images.size(), 4u);
    for (const auto& img : game->images) EXPECT_TRUE(img.sprite) << img.path;
    EXPECT_EQ(game->images[0].path, "Sprites/Sames/01");
    ASSERT_TRUE(game->bgm);
    EXPECT_TRUE(game->bgm->isLooping());
    auto header = Orrin::CommonHeaderCanvas::getInstance();
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->isShown());
}

TEST(SamesScript, TheFirstTwoCardsGoOntoTheEmptyPilesAndTheHandRefillsFromTheDeck) {
    Harness h;
    auto game = loadGame<SamesScript>(h, "SamesScene", "SamesScript");
    ASSERT_TRUE(game);
    for (int i = 0; i < 2; ++i) {
        int card = game->handList[size_t(i)];
        // Must be read before the play, because the refill takes this card out of the deck.
        int next = firstInDeck(game->deckList);
        playCard(h, i, i);
        EXPECT_EQ(game->setList[size_t(i)], card);
        EXPECT_EQ(game->handList[size_t(i)], next);
        EXPECT_EQ(game->select_index, -1);
        EXPECT_TRUE(game->snare->isPlaying());
    }
    // 31 after the deal, less one refill for each of the two plays.
    EXPECT_EQ(SamesLogic::countDeck(game->deckList), 29);
}

TEST(SamesScript, SameNumberAndSameColourArePraisedDifferently) {
    Harness h;
    auto game = loadGame<SamesScript>(h, "SamesScene", "SamesScript");
    ASSERT_TRUE(game);
    game->setList = {4, NO};          // 5 of the first colour
    game->handList[0] = 13;           // 5 of the second colour
    game->handList[1] = 9;            // 1 of the second colour
    playCard(h, 0, 0);
    ASSERT_EQ(game->setList[0], 13);
    ASSERT_EQ(game->effectList.size(), 1u);
    EXPECT_EQ(game->effectList[0].message, "Great! [Same Number]");
    EXPECT_FLOAT_EQ(game->effectList[0].x, SamesScript::pileX(0) + 30);
    EXPECT_FLOAT_EQ(game->effectList[0].y, 370);
    EXPECT_TRUE(drew("Great! [Same Number]"));
    // Cards 9 and 13 are both colour 2, but their numbers are 1 and 5, so only the colour matches.
    playCard(h, 1, 0);
    ASSERT_EQ(game->setList[0], 9);
    ASSERT_EQ(game->effectList.size(), 2u);
    EXPECT_EQ(game->effectList[1].message, "Good [Same Color]");
    // Onto an empty pile there is nothing to praise.
    int card = game->handList[2];
    playCard(h, 2, 1);
    EXPECT_EQ(game->setList[1], card);
    EXPECT_EQ(game->effectList.size(), 2u);
}

TEST(SamesScript, ACardThatFitsNeitherPileStaysInTheHandAndTheDragEnds) {
    Harness h;
    auto game = loadGame<SamesScript>(h, "SamesScene", "SamesScript");
    ASSERT_TRUE(game);
    game->setList = {0, 10};
    // Card 20 is the 3 of colour 3 and matches neither pile. Card 4 shares colour 1 with pile 0
    // and keeps the game from counting as lost, which would make the touch deal instead of picking
    // up.
    game->handList = {20, 21, 22, 30, 4};
    // The drag is spelt out here so that select_index can be checked between press and release.
    h.pointerDownWorld(sketchPoint(handCentreX(0), HAND_CY));
    h.step();
    EXPECT_EQ(game->select_index, 0);
    EXPECT_TRUE(game->hihat->isPlaying());
    h.pointerMoveWorld(sketchPoint(pileCentreX(0), PILE_CY));
    h.step();
    h.pointerUpWorld(sketchPoint(pileCentreX(0), PILE_CY));
    h.step();
    EXPECT_EQ(game->select_index, -1);
    EXPECT_EQ(game->handList[0], 20);
    EXPECT_EQ(game->setList, (std::vector<int>{0, 10}));
    EXPECT_FALSE(game->snare->isPlaying());
}

TEST(SamesScript, ALossPlaysItsJingleAndTheNextTouchOnlyDeals) {
    Harness h;
    auto game = loadGame<SamesScript>(h, "SamesScene", "SamesScript");
    ASSERT_TRUE(game);
    // With no deck left, the place of the played card stays empty; a refill could bring in a card
    // that fits and prevent the loss.
    game->deckList.assign(36, NO);
    game->setList = {0, 10};          // 1 of the first colour, 2 of the second
    game->handList = {20, 28, NO, NO, NO};
    h.step();
    EXPECT_FALSE(game->isGameOver());
    // The 2 of the fourth colour goes onto the 2; the 3 of the third colour then fits nowhere.
    playCard(h, 1, 1);
    ASSERT_EQ(game->setList[1], 28);
    EXPECT_TRUE(game->isGameOver());
    EXPECT_FALSE(game->isClear());
    EXPECT_TRUE(game->jingle02->isPlaying());
    EXPECT_TRUE(drew("Game Over."));
    EXPECT_TRUE(drew("- Touch to Restart -"));
    h.saveScreenshot("minigames2_sames_over");

    // Picking up a card plays hihat, so it is silenced first: if it is still silent after the
    // press, nothing was picked up. The press lands on a hand place on purpose.
    game->hihat->stop();
    h.pointerDownWorld(sketchPoint(handCentreX(0), HAND_CY));
    h.step();
    // Dealt, and nothing picked up by the same touch.
    EXPECT_EQ(game->select_index, -1);
    EXPECT_FALSE(game->hihat->isPlaying());
    EXPECT_EQ(game->setList, (std::vector<int>{NO, NO}));
    EXPECT_EQ(SamesLogic::countDeck(game->deckList), 31);
    for (int card : game->handList) EXPECT_NE(card, NO);
    h.pointerUpWorld(sketchPoint(handCentreX(0), HAND_CY));
    h.step();
    // The release that ends the restarting touch must neither bring the message back nor put a
    // card on a pile.
    EXPECT_FALSE(drew("Game Over."));
    EXPECT_EQ(game->setList, (std::vector<int>{NO, NO}));

    // The touch after that plays as usual.
    tapSketch(h, handCentreX(0), HAND_CY);
    EXPECT_TRUE(game->hihat->isPlaying());
}

TEST(SamesScript, PlayingTheLastCardClearsTheGame) {
    Harness h;
    auto game = loadGame<SamesScript>(h, "SamesScene", "SamesScript");
    ASSERT_TRUE(game);
    // A game played down to its last card: 7 of the second colour on one pile, 9 of the fourth on the other.
    game->deckList.assign(36, NO);
    game->setList = {15, 35};
    // Card 33 is the 7 of colour 4: it fits 35 by colour and would fit 15 by number. Playing it
    // leaves a hand of NO only, which is what isClear looks for.
    game->handList = {NO, NO, 33, NO, NO};
    playCard(h, 2, 1);
    EXPECT_EQ(game->setList[1], 33);
    EXPECT_TRUE(game->isClear());
    EXPECT_FALSE(game->isGameOver());
    EXPECT_TRUE(game->jingle01->isPlaying());
    h.step();
    EXPECT_TRUE(drew("Game Clear!"));
    EXPECT_TRUE(drew("- Press Enter -"));
    h.saveScreenshot("minigames2_sames_clear");
    // Only Enter answers the clear screen's prompt.
    h.pressKey(KeyCode::Space);
    EXPECT_TRUE(drew("Game Clear!"));
    h.pressKey(KeyCode::Return);
    h.step();
    EXPECT_FALSE(drew("Game Clear!"));
    EXPECT_EQ(game->setList, (std::vector<int>{NO, NO}));
    EXPECT_EQ(std::count(game->handList.begin(), game->handList.end(), NO), 0);
    // Drawn cards are overwritten with NO and the list keeps its length, so five dealt cards show
    // up as five empty places.
    EXPECT_EQ(std::count(game->deckList.begin(), game->deckList.end(), NO), 5);
}

TEST(SamesScript, EnterInPlayChangesNothing) {
    Harness h;
    auto game = loadGame<SamesScript>(h, "SamesScene", "SamesScript");
    ASSERT_TRUE(game);
    playCard(h, 0, 0);
    // Copied after one play, so that a fresh deal would be noticed: it would empty pile 0 again.
    auto hand = game->handList;
    auto piles = game->setList;
    h.pressKey(KeyCode::Return);
    h.step();
    EXPECT_EQ(game->handList, hand);
    EXPECT_EQ(game->setList, piles);
}

TEST(SamesScript, InPlayWithACardInHand) {
    Harness h;
    auto game = loadGame<SamesScript>(h, "SamesScene", "SamesScript");
    ASSERT_TRUE(game);
    playCard(h, 0, 0);
    playCard(h, 1, 1);
    h.pointerDownWorld(sketchPoint(handCentreX(2), HAND_CY));
    h.step();
    // A point between the hand row at 760 and the piles at 460; letting go there ends the drag
    // with nothing selected.
    h.pointerMoveWorld(sketchPoint(330, 600));
    h.step(3);
    EXPECT_EQ(game->select_index, 2);
    h.saveScreenshot("minigames2_sames_play");
    h.pointerUpWorld(sketchPoint(330, 600));
    h.step();
    EXPECT_EQ(game->select_index, -1);
}
