/*
 * Plays a card-placing puzzle on a board kept as one flat list of 7 by 7 cells, whose outer ring
 * is WALL. target is the card to be placed: draw moves it with the pointer while flag is set, and
 * mouseReleased writes it to the empty cell under the pointer, draws the next card and scores when
 * the neighbourhood adds up to ten. setup draws the first target, so it has to run before play.
 * draw also moves the shown score and the resting card towards their goals and ages the effects.
 */
#include "minigames/MaketenScript.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "minigames/CommonHeaderCanvas.h"
#include "sketch/PSound.h"

ENGINE_REGISTER_COMPONENT(Orrin::MaketenScript, "MaketenScript")

namespace Orrin {

namespace {
constexpr int SIDE = 7;
constexpr int CELLS = SIDE * SIDE;
constexpr float REST_X = 270, REST_Y = 950;
}  // namespace

MaketenScript::MaketenScript() : slotList(size_t(CELLS), 0) {
    for (int i = 0; i < CELLS; ++i) {
        int col = i % SIDE, row = i / SIDE;
        // The ring lets the neighbour offsets be added to a playable index without a column check.
        // Index 12 ends the playable part of row 1, and its right neighbour, 13, is a wall, not a
        // cell of the next row.
        if (col == 0 || row == 0 || col == SIDE - 1 || row == SIDE - 1) slotList[size_t(i)] = WALL;
    }
}

void MaketenScript::setup() {
    size(640, 1136);
    se = loadSound("Sounds/Maketen/se_click.wav");
    jingle = loadSound("Sounds/Maketen/se_correct.wav");
    messageEffectManager = MessageEffectManager();
    target = drawDeck();
    if (auto header = CommonHeaderCanvas::getInstance()) header->show();
}

const std::vector<int>& MaketenScript::getAround() {
    // Offset 0 makes the sum, the count and the removal include the card just placed.
    static const std::vector<int> around = {0, -SIDE, 1, SIDE, -1};
    return around;
}

std::vector<int> MaketenScript::makeDeck() {
    std::vector<int> deck = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    int count = int(deck.size());
    for (int n = 0; n < 999; ++n) {
        // The sketch's float draw includes its upper end; that end folds onto the last card.
        int a = std::min(int(random(0, float(count))), count - 1);
        int b = std::min(int(random(0, float(count))), count - 1);
        std::swap(deck[size_t(a)], deck[size_t(b)]);
    }
    return deck;
}

int MaketenScript::drawDeck() {
    // A deck has 16 cards, so the seventeenth draw starts a new one.
    if (deckList.empty()) deckList = makeDeck();
    int card = deckList.front();
    deckList.erase(deckList.begin());
    return card;
}

int MaketenScript::getSum(int index) const {
    int sum = 0;
    for (int offset : getAround()) {
        int i = index + offset;
        if (i < 0 || i >= CELLS) continue;
        int v = slotList[size_t(i)];
        // WALL is 99 and would spoil the sum, while an empty cell is 0 and adds nothing.
        if (v != WALL) sum += v;
    }
    return sum;
}

int MaketenScript::getCountRound(int index) const {
    int count = 0;
    for (int offset : getAround()) {
        int i = index + offset;
        if (i < 0 || i >= CELLS) continue;
        int v = slotList[size_t(i)];
        if (v >= 1 && v <= 98) ++count;
    }
    return count;
}

void MaketenScript::removeRound(int index) {
    for (int offset : getAround()) {
        int i = index + offset;
        if (i < 0 || i >= CELLS) continue;
        if (slotList[size_t(i)] != WALL) slotList[size_t(i)] = 0;
    }
}

int MaketenScript::makeScore(int count) { return int(10.f * std::pow(5.f, float(count - 1))); }

bool MaketenScript::isFill() const {
    for (int v : slotList)
        if (v == 0) return false;
    return true;
}

bool MaketenScript::pointerInside(float x, float y, float w, float h) const {
    return x < mouseX && mouseX < x + w && y < mouseY && mouseY < y + h;
}

void MaketenScript::mousePressed() {
    if (pointerInside(REST_X, REST_Y, 90, 90)) {
        flag = 1;
        if (se) se->play();
    }
}

void MaketenScript::mouseReleased() {
    flag = 0;
    for (int i = 0; i < CELLS; ++i) {
        float x = cellX(i), y = cellY(i);
        if (!pointerInside(x, y, 100, 100) || slotList[size_t(i)] != 0) continue;
        // The card has to be stored before drawDeck overwrites target.
        slotList[size_t(i)] = target;
        target = drawDeck();
        // The next card comes up from below the screen to its resting place.
        target_x = REST_X;
        target_y = 1200;
        if (getSum(i) == 10) {
            // The cards are counted before removeRound empties them. A 4 placed beside a 5 and a 1
            // makes ten with three cards and earns 250.
            int points = makeScore(getCountRound(i));
            score += points;
            removeRound(i);
            messageEffectManager.add(x + 50, y + 50, "+" + std::to_string(points));
            tileEffectList.push_back({x + 10, y + 10, "10", 0});
            if (jingle) jingle->play();
        }
        // Tested after the clearing, so a card that fills the board but makes ten frees its cells
        // and play goes on. On a full board no cell is 0, and later releases place nothing.
        if (isFill()) status = STATUS_GAME_OVER;
        break;
    }
}

void MaketenScript::draw() {
    background(0);
    fill(255, 200, 0);
    rect(0, 0, width, height);

    // The shown score closes a tenth of the gap each frame, cut to a whole number: a gap of 55
    // moves it by 5. The minimum of 1 lets it arrive, and the clamp below stops it from passing
    // score.
    disp_score += int(max(1, float(score - disp_score) * 0.1f));
    disp_score = std::clamp(disp_score, 0, score);
    textAlign(CENTER, CENTER);
    textSize(48);
    fill(255);
    text(disp_score, 320, 200);

    if (flag == 0) {
        // A fifth of the remaining way each frame: a new card at 1200 goes to 1150 first, then in
        // ever smaller steps towards 950.
        target_x += (REST_X - target_x) * 0.2f;
        target_y += (REST_Y - target_y) * 0.2f;
    } else {
        target_x = mouseX - 45;
        target_y = mouseY - 45;
    }

    // Found from the middle of the card, which is the pointer itself while the card is held, so
    // the highlight surrounds the cell a release would use. At -1 nothing is highlighted.
    _index_ = -1;
    float cx = target_x + 45, cy = target_y + 45;
    for (int i = 0; i < CELLS; ++i) {
        float x = cellX(i), y = cellY(i);
        if (x < cx && cx < x + 100 && y < cy && cy < y + 100) {
            _index_ = i;
            break;
        }
    }

    for (int i = 0; i < CELLS; ++i) {
        int value = slotList[size_t(i)];
        if (value == WALL) continue;
        float x = cellX(i), y = cellY(i);
        // A row has an odd number of cells, so the parity of the flat index is enough for a
        // checkerboard.
        fill(i % 2 == 0 ? 240 : 200);
        if (_index_ >= 0) {
            for (int offset : getAround())
                if (i == _index_ + offset) fill(0, 200, 255, 204);
        }
        rect(x, y, 100, 100);
        if (value > 0) {
            fill(255);
            rect(x + 10, y + 10, 80, 80);
            textSize(36);
            fill(80);
            text(value, x + 50, y + 50);
        }
    }

    fill(255);
    rect(target_x, target_y, 90, 90);
    textSize(24);
    fill(80);
    text(target, target_x + 45, target_y + 45);

    for (size_t k = 0; k < tileEffectList.size();) {
        TileEffect& tile = tileEffectList[k];
        tile.t += 1;
        float d = 1 - float(tile.t) / 60;
        // True from frame 61 on. After the erase k stays, as the next effect has moved into its
        // place.
        if (d < 0) {
            tileEffectList.erase(tileEffectList.begin() + std::ptrdiff_t(k));
            continue;
        }
        noStroke();
        fill(255, d * 255);
        rect(tile.x, tile.y, 80, 80);
        textSize(24);
        fill(80, d * 255);
        text(tile.body, tile.x + 40, tile.y + 40);
        ++k;
    }

    messageEffectManager.update(*this);

    if (status == STATUS_GAME_OVER) {
        fill(100, 100);
        rect(0, 0, width, height);
        textSize(64);
        fill(255);
        text("Game Over", 320, 568);
    }
}

}  // namespace Orrin
