#pragma once
#include <vector>

namespace Orrin {

// The rules of "sames": 36 cards in four colours numbered 1 to 9, played from a hand of five
// onto two piles. A card is 0..35 (colour card / 9, number card % 9 + 1); NO_CARD marks an
// empty pile, hand place or drawn deck entry.
class SamesLogic {
public:
    static constexpr int NO_CARD = -99;
    static constexpr int CARD_COUNT = 36;
    static constexpr int HAND_SIZE = 5;
    static constexpr int PILE_COUNT = 2;

    // How a card meets a pile's top card.
    enum class Match { None, EmptyPile, SameNumber, SameColor };

    // Colour + 1 (1..4), 0 for no card.
    static int getType(int card);
    // Number 1..9, 0 for no card.
    static int getNumber(int card);
    // The same number is told before the same colour; no card never fits.
    static Match match(int fromCard, int toCard);
    static bool canSet(int fromCard, int toCard) { return match(fromCard, toCard) != Match::None; }

    // Every hand place is empty: all cards have been played.
    static bool isClear(const std::vector<int>& handList);
    // Not clear, and no hand card fits either pile.
    static bool isGameOver(const std::vector<int>& handList, const std::vector<int>& setList);

    // 0..35 mixed by 999 swaps of two positions drawn with the sketch's random source.
    static std::vector<int> makeDeck();
    // The first card still in the deck, marked drawn; NO_CARD once the deck is empty.
    static int drawDeck(std::vector<int>& deckList);
    // Every empty hand place, left to right, takes the next card of the deck.
    static void fillHandList(std::vector<int>& handList, std::vector<int>& deckList);
    // Cards not yet drawn.
    static int countDeck(const std::vector<int>& deckList);
};

}  // namespace Orrin
