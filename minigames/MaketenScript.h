#pragma once
#include <string>
#include <vector>

#include "minigames/MessageEffectManager.h"
#include "sketch/Processing.h"

namespace Orrin {

// "make TEN": number cards from a shuffled deck are placed on a 5 x 5 board; a card whose
// occupied neighbours (up, right, down, left) add up to ten with it clears them and scores,
// more for more cards. The game ends when the board is full.
class MaketenScript : public Brakken::Processing {
public:
    static constexpr int WALL = 99;
    static constexpr int STATUS_PLAYING = 1;
    static constexpr int STATUS_GAME_OVER = 99;

    struct TileEffect {
        float x = 0, y = 0;
        std::string body;
        int t = 0;
    };

    MaketenScript();

    // The next card, with a new shuffled deck whenever the deck is empty.
    int drawDeck();
    static std::vector<int> makeDeck();
    // The sum of the neighbourhood of `index`, walls left out.
    int getSum(int index) const;
    // How many neighbourhood cells hold a card.
    int getCountRound(int index) const;
    // Empties every non-wall cell of the neighbourhood.
    void removeRound(int index);
    // 10 x 5^(count - 1): 50, 250, 1250, 6250 for two to five cards.
    static int makeScore(int count);
    bool isFill() const;
    // The neighbourhood offsets: the cell itself, up, right, down, left.
    static const std::vector<int>& getAround();

    static float cellX(int i) { return 100.f * float(i % 7) - 30.f; }
    static float cellY(int i) { return 200.f + 100.f * float(i / 7); }

    std::vector<int> slotList;
    int target = 0;
    int flag = 0;
    int score = 0;
    int disp_score = 0;
    std::vector<int> deckList;
    int status = STATUS_PLAYING;
    float target_x = 270, target_y = 1200;
    MessageEffectManager messageEffectManager;
    engine::Ref<Brakken::PSound> se, jingle;
    int _index_ = -1;
    std::vector<TileEffect> tileEffectList;

protected:
    void setup() override;
    void draw() override;
    void mousePressed() override;
    void mouseReleased() override;

private:
    bool pointerInside(float x, float y, float w, float h) const;
};

}  // namespace Orrin
