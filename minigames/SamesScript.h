#pragma once
#include <string>
#include <vector>

#include "minigames/SamesLogic.h"
#include "sketch/Processing.h"

namespace Orrin {

// "sames": play the five cards of the hand onto two piles, each onto an empty pile or a card
// of the same colour or number, until all 36 are played; a hand with no card to play loses,
// and a touch then deals again.
class SamesScript : public Brakken::Processing {
public:
    struct Effect {
        float x = 0, y = 0;
        std::string message;
        int t = 0;
    };

    void initGame();
    void fillHandList() { SamesLogic::fillHandList(handList, deckList); }
    int drawDeck() { return SamesLogic::drawDeck(deckList); }
    static bool canSet(int fromCard, int toCard) { return SamesLogic::canSet(fromCard, toCard); }
    bool isClear() const { return SamesLogic::isClear(handList); }
    bool isGameOver() const { return SamesLogic::isGameOver(handList, setList); }
    static int getType(int card) { return SamesLogic::getType(card); }
    static int getNumber(int card) { return SamesLogic::getNumber(card); }
    void addEffect(float x, float y, const std::string& message);
    void renderCard(int card, float x, float y);

    // Top-left corners of pile i and hand place j.
    static float pileX(int i) { return 200.f + 150.f * float(i); }
    static constexpr float PILE_Y = 400;
    static float handX(int j) { return 40.f + 120.f * float(j); }
    static constexpr float HAND_Y = 700;
    static constexpr float CARD_W = 90, CARD_H = 120;

    std::vector<int> setList = std::vector<int>(SamesLogic::PILE_COUNT, SamesLogic::NO_CARD);
    std::vector<int> handList = std::vector<int>(SamesLogic::HAND_SIZE, SamesLogic::NO_CARD);
    std::vector<int> deckList;
    std::vector<Brakken::PImage> images;
    int select_index = -1;
    int idle = 0;
    std::vector<Effect> effectList;
    engine::Ref<Brakken::PSound> bgm, hihat, snare, kick, jingle01, jingle02;

protected:
    void setup() override;
    void draw() override;
    void mousePressed() override;
    void mouseReleased() override;
    // The clear screen asks for Enter: it deals a new game.
    void keyPressed() override;

private:
    bool pointerInCard(float x, float y) const;
    void drawVeil(const char* title, float r, float g, float b, const char* prompt);
};

}  // namespace Orrin
