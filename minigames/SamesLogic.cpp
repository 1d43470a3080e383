/*
 * Works on hand, piles and deck lists that the caller owns, and keeps no state itself. A game
 * begins with makeDeck and fillHandList; match then judges each move, and fillHandList passes
 * further cards from deck to hand. A place without a card holds NO_CARD, so the lists keep their
 * length.
 */
#include "minigames/SamesLogic.h"

#include <algorithm>
#include <utility>

#include "sketch/Processing.h"

namespace Orrin {

// Card 22 has type 3 and, below, number 5.
int SamesLogic::getType(int card) { return card == NO_CARD ? 0 : card / 9 + 1; }

int SamesLogic::getNumber(int card) { return card == NO_CARD ? 0 : card % 9 + 1; }

SamesLogic::Match SamesLogic::match(int fromCard, int toCard) {
    // Comes before the pile test, or an empty hand place would fit an empty pile.
    if (fromCard == NO_CARD) return Match::None;
    if (toCard == NO_CARD) return Match::EmptyPile;
    if (getNumber(fromCard) == getNumber(toCard)) return Match::SameNumber;
    if (getType(fromCard) == getType(toCard)) return Match::SameColor;
    return Match::None;
}

bool SamesLogic::isClear(const std::vector<int>& handList) {
    return std::all_of(handList.begin(), handList.end(), [](int card) { return card == NO_CARD; });
}

bool SamesLogic::isGameOver(const std::vector<int>& handList, const std::vector<int>& setList) {
    // An empty hand fits nothing, so without this line a won game would also count as lost.
    if (isClear(handList)) return false;
    for (int card : handList)
        for (int top : setList)
            if (canSet(card, top)) return false;
    return true;
}

std::vector<int> SamesLogic::makeDeck() {
    std::vector<int> deck(CARD_COUNT);
    for (int i = 0; i < CARD_COUNT; ++i) deck[size_t(i)] = i;
    for (int n = 0; n < 999; ++n) {
        // The float draw includes its upper end; that end folds onto the last position.
        int a = std::min(int(Brakken::Processing::random(0, float(CARD_COUNT))), CARD_COUNT - 1);
        int b = std::min(int(Brakken::Processing::random(0, float(CARD_COUNT))), CARD_COUNT - 1);
        std::swap(deck[size_t(a)], deck[size_t(b)]);
    }
    return deck;
}

int SamesLogic::drawDeck(std::vector<int>& deckList) {
    for (int& entry : deckList) {
        if (entry == NO_CARD) continue;
        int card = entry;
        entry = NO_CARD;
        return card;
    }
    return NO_CARD;
}

void SamesLogic::fillHandList(std::vector<int>& handList, std::vector<int>& deckList) {
    // With the deck used up, drawDeck returns NO_CARD and the place stays empty, which is how
    // isClear becomes true in the end.
    for (int& place : handList)
        if (place == NO_CARD) place = drawDeck(deckList);
}

int SamesLogic::countDeck(const std::vector<int>& deckList) {
    return int(std::count_if(deckList.begin(), deckList.end(), [](int card) { return card != NO_CARD; }));
}

}  // namespace Orrin
