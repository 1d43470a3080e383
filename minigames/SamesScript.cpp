/*
 * Runs the card game as a sketch played by dragging. A press stores the place of a hand card in
 * select_index, draw shows that card at the pointer, and the release asks SamesLogic whether it
 * fits the pile below, then moves it and refills the hand. draw picks the end screens from isClear
 * and isGameOver, and initGame deals anew from either. idle, counted up in draw and set back when
 * a drag ends, times the hopping of the resting hand.
 */
#include "minigames/SamesScript.h"

#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/KeyCode.h"
#include "minigames/CommonHeaderCanvas.h"
#include "sketch/PSound.h"

ENGINE_REGISTER_COMPONENT(Orrin::SamesScript, "SamesScript")

namespace Orrin {

namespace {

struct FaceColor {
    float r, g, b;
};
// Indexed by type - 1, just as images is, so the order has to agree with the pictures 01 to 04.
constexpr FaceColor FACE_COLORS[4] = {{255, 100, 50}, {50, 200, 200}, {200, 100, 255}, {100, 100, 255}};

void playSound(const engine::Ref<Brakken::PSound>& sound) {
    // An empty reference is skipped, so the game can be played without that sound.
    if (sound) sound->play();
}

}  // namespace

void SamesScript::setup() {
    size(640, 1136);
    images.clear();
    for (int i = 1; i <= 4; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "Sprites/Sames/%02d.png", i);
        images.push_back(loadImage(path));
    }
    bgm = loadSound("Sounds/Sames/marunouchi");
    hihat = loadSound("Sounds/Sames/HihatSe");
    snare = loadSound("Sounds/Sames/SnareSe");
    kick = loadSound("Sounds/Sames/KickSe");
    jingle01 = loadSound("Sounds/Sames/OptionJingle01");
    jingle02 = loadSound("Sounds/Sames/OptionJingle02");
    if (bgm) bgm->loop();
    textFont(loadFont("Fonts/NotoSans-Medium"), 32);
    if (auto header = CommonHeaderCanvas::getInstance()) header->show();
    initGame();
}

// Serves the first deal and every restart, so it also drops a held card and old messages. The hand
// is filled last, once it has been emptied and the new deck is made.
void SamesScript::initGame() {
    setList.assign(SamesLogic::PILE_COUNT, SamesLogic::NO_CARD);
    handList.assign(SamesLogic::HAND_SIZE, SamesLogic::NO_CARD);
    deckList = SamesLogic::makeDeck();
    select_index = -1;
    idle = 0;
    effectList.clear();
    fillHandList();
}

void SamesScript::addEffect(float x, float y, const std::string& message) { effectList.push_back({x, y, message, 0}); }

bool SamesScript::pointerInCard(float x, float y) const {
    return x < mouseX && mouseX < x + CARD_W && y < mouseY && mouseY < y + CARD_H;
}

void SamesScript::keyPressed() {
    bool enter = keyCode == int(engine::KeyCode::Return) || keyCode == int(engine::KeyCode::KeypadEnter);
    // Return restarts a won game only; a lost one is restarted by a press in mousePressed.
    if (enter && isClear()) initGame();
}

void SamesScript::mousePressed() {
    if (isGameOver()) {
        // The touch that ends the loss screen only deals; it picks nothing up.
        initGame();
        return;
    }
    if (select_index == -1) {
        for (int j = 0; j < SamesLogic::HAND_SIZE; ++j) {
            if (!pointerInCard(handX(j), HAND_Y)) continue;
            // An empty place can be selected too. Its card is NO_CARD, which draw does not show
            // and mouseReleased puts on no pile.
            select_index = j;
            playSound(hihat);
            break;
        }
    } else {
        // A drag whose release was never seen is dropped.
        select_index = -1;
        idle = 0;
    }
}

void SamesScript::mouseReleased() {
    if (select_index == -1) return;
    for (int i = 0; i < SamesLogic::PILE_COUNT; ++i) {
        int card = handList[size_t(select_index)];
        // Passing over NO_CARD here keeps an empty place from being played.
        if (!pointerInCard(pileX(i), PILE_Y) || card == SamesLogic::NO_CARD) continue;
        auto fit = SamesLogic::match(card, setList[size_t(i)]);
        if (fit == SamesLogic::Match::None) continue;
        if (fit == SamesLogic::Match::SameNumber) addEffect(pileX(i) + 30, 370, "Great! [Same Number]");
        if (fit == SamesLogic::Match::SameColor) addEffect(pileX(i) + 30, 370, "Good [Same Color]");
        playSound(snare);
        // A pile remembers its top card only, so the covered one is gone.
        setList[size_t(i)] = card;
        handList[size_t(select_index)] = SamesLogic::NO_CARD;
        // The refill comes before the two end tests, because a newly drawn card may still fit a
        // pile, and the hand is clear only if the deck had nothing left to give.
        fillHandList();
        if (isClear()) playSound(jingle01);
        if (isGameOver()) playSound(jingle02);
        break;
    }
    // Also reached when no pile took the card. Its place in handList was not emptied, so it simply
    // shows up in the hand again.
    select_index = -1;
    idle = 0;
}

void SamesScript::renderCard(int card, float x, float y) {
    // Without this return, the type 0 of NO_CARD would give the index -1 into FACE_COLORS.
    if (card == SamesLogic::NO_CARD) return;
    int colour = getType(card) - 1;
    noStroke();
    const FaceColor& face = FACE_COLORS[colour];
    fill(face.r, face.g, face.b);
    rect(x, y, CARD_W, CARD_H);
    fill(255);
    if (size_t(colour) < images.size()) image(images[size_t(colour)], x, y + 30, 90, 90);
    textSize(18);
    fill(255, 200);
    text(getNumber(card), x + 45, y + 15);
}

// Covers the whole screen, so it has to be drawn last. The texts are centred only because draw has
// set textAlign before.
void SamesScript::drawVeil(const char* title, float r, float g, float b, const char* prompt) {
    fill(0, 200);
    rect(0, 0, width, height);
    textSize(64);
    fill(r, g, b);
    text(title, 320, 568);
    textSize(24);
    fill(255);
    text(prompt, 320, 1086);
}

void SamesScript::draw() {
    background(255, 200, 0);
    idle += 1;
    textAlign(CENTER, CENTER);

    int held = select_index == -1 ? SamesLogic::NO_CARD : handList[size_t(select_index)];
    for (int i = 0; i < SamesLogic::PILE_COUNT; ++i) {
        fill(255, 100);
        // A pile the held card fits pulses, one cycle every 90 frames.
        if (held != SamesLogic::NO_CARD && canSet(held, setList[size_t(i)]))
            fill(255, sin(radians(float((2 * frameCount) % 180))) * 255);
        rect(pileX(i) - 5, 395, 100, 130);
        renderCard(setList[size_t(i)], pileX(i), PILE_Y);
    }

    for (int j = 0; j < SamesLogic::HAND_SIZE; ++j) {
        // The held card is left out here and drawn at the pointer further down.
        if (j == select_index) continue;
        float y = HAND_Y;
        if (select_index == -1) {
            // After 180 idle frames the cards hop in turn, then rest.
            int s = idle * 10;
            // The quotient s / 180 grows by one every 18 frames and repeats after 20 steps. Card 0
            // hops in frames 180 to 197, card 4 in frames 252 to 269, and card 0 again from frame
            // 540. Each hop is half a sine wave, 10 pixels high.
            if (j == (s / 180) % 20 - 10) y = HAND_Y - 10 * sin(radians(float(s % 180)));
        }
        renderCard(handList[size_t(j)], handX(j), y);
    }

    int left = SamesLogic::countDeck(deckList);
    for (int k = 0; k < left; ++k) {
        fill(k % 2 == 0 ? 230 : 255);
        // Each card left is shifted 8 pixels to the right, so the width of the stack shows how
        // many remain. After the first deal there are 31, the last at x = 280.
        rect(40 + 8 * float(k), 850, CARD_W, CARD_H);
    }

    // Drawn after the piles, the hand and the deck, so that the held card lies on top of them.
    if (held != SamesLogic::NO_CARD) renderCard(held, mouseX - 45, mouseY - 60);

    for (Effect& effect : effectList) {
        effect.t += 1;
        // An old message is no longer drawn but stays in the list until initGame clears it.
        if (effect.t >= 240) continue;
        textSize(24);
        fill(255, float(1 - effect.t / 120) * 255);
        text(effect.message, effect.x, effect.y - 0.1f * float(effect.t));
    }

    if (isClear()) drawVeil("Game Clear!", 255, 255, 255, "- Press Enter -");
    else if (isGameOver()) drawVeil("Game Over.", 255, 100, 0, "- Touch to Restart -");
}

}  // namespace Orrin
