/*
 * Runs the painting game as a per-frame sketch. draw advances t while a stage is being played, and
 * faceCell turns t and timing into a cell, so a press paints the cell that the last frame showed
 * under the face. paint hands the grid to FillsLogic and turns the answer into sounds, effects and
 * the end of the stage. status decides what a press means: painting, or starting a stage through
 * reset once cool_t, counted up by draw, has passed its wait.
 */
#include "minigames/FillsScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "minigames/CommonHeaderCanvas.h"
#include "sketch/PSound.h"

ENGINE_REGISTER_COMPONENT(Orrin::FillsScript, "FillsScript")

namespace Orrin {

const char* const FillsScript::PALETTE_URLS[2] = {
    "https://palettes.example/palette/b8336a-726da8-7d8cc4-a0d2db-c490d1",
    "https://palettes.example/palette/ffead0-f76f8e-96616b-37505c-113537",
};

void FillsScript::setup() {
    size(640, 1136);
    drum = loadSound("Sounds/Fills/SnareSe");
    clearJingle = loadSound("Sounds/Fills/OptionJingle01");
    failedJingle = loadSound("Sounds/Fills/OptionJingle02");
    textFont(loadFont("Fonts/NotoSans-Thin"), 32);
    if (auto header = CommonHeaderCanvas::getInstance()) header->show();
    reset();
}

// timing and the palette come from stage_id, so nextStage has to run before this. itemList is left
// alone, which lets the confetti of a won stage go on falling over the next one.
void FillsScript::reset() {
    status = STATUS_PLAYING;
    t = 0;
    timing = FillsLogic::timing(stage_id);
    slotList.assign(FillsLogic::CELL_COUNT, FillsLogic::EMPTY);
    effectList.clear();
    if (stage_id <= 1) palette = _urlToColors_(PALETTE_URLS[0]);
    else palette = _urlToColors_(PALETTE_URLS[engine::Random::range(0, 2)], true);
}

void FillsScript::mousePressed() {
    if (status == STATUS_PLAYING) {
        paint();
        button = 1;
        return;
    }
    // The first frames after the stage ends belong to the tap that ended it.
    if (cool_t > 10) {
        // A lost stage still has an empty cell, because a full grid would already have ended play.
        // isWon is then false and the same stage starts again.
        if (isWon()) nextStage();
        reset();
    }
}

void FillsScript::paint() {
    if (drum) drum->play();
    int p = faceCell();
    // Half the 100 pixel spacing moves the effect from the cell's corner to its middle.
    float cx = FillsLogic::cellX(p) + 50, cy = FillsLogic::cellY(p) + 50;
    auto result = FillsLogic::paint(slotList, p);
    if (result == FillsLogic::Paint::Failed) {
        addEffect(cx, cy, EFFECT_FAILED);
        status = STATUS_ENDED;
        cool_t = 0;
        if (failedJingle) failedJingle->play();
        return;
    }
    if (result == FillsLogic::Paint::Cleared) {
        status = STATUS_ENDED;
        if (clearJingle) clearJingle->play();
        createConfetties(cx, cy);
        cool_t = 0;
    }
    addEffect(cx, cy, result == FillsLogic::Paint::Cleared ? EFFECT_CLEAR : EFFECT_PLUS);
}

void FillsScript::addEffect(float x, float y, int type) { effectList.push_back({x, y, type, 0}); }

void FillsScript::showEffectList() {
    for (Effect& effect : effectList) {
        effect.t += 1;
        textSize(36);
        // Alpha goes from about 251 on the first frame to 0 at frame 60, where constrain holds it.
        // Faded effects stay in the list until reset clears it.
        float a = constrain((1 - float(effect.t) / 60) * 255, 0, 255);
        if (effect.type == EFFECT_FAILED) fill(255, 50, 0, a);
        else fill(255, 255, 0, a);
        const char* label = effect.type == EFFECT_FAILED ? "Failed" : effect.type == EFFECT_CLEAR ? "CLEAR!" : "+";
        text(label, effect.x, effect.y - float(effect.t));
    }
}

void FillsScript::createConfetti(float _x, float _y) {
    Item item;
    item.x = _x;
    item.y = _y;
    item.time = random(0, 100);
    item.angle = random(0, 360);
    item.red = random(100, 255);
    item.green = random(100, 255);
    item.blue = random(100, 255);
    item.dx = random(-10, 10);
    item.dy = random(-50, -30);
    itemList.push_back(item);
}

void FillsScript::createConfetties(float x, float y) {
    for (int k = 0; k < 200; ++k) createConfetti(x, y);
}

void FillsScript::drawConfetti() {
    for (size_t i = 0; i < itemList.size();) {
        Item& item = itemList[i];
        item.time += 1;
        item.dx *= 0.99f;
        // dy starts between -50 and -30 and gains 0.5 a frame up to 3, so a piece shoots upwards,
        // slows, and then falls at a steady speed.
        item.dy = min(item.dy + 0.5f, 3);
        item.x += item.dx;
        item.y += item.dy;
        // Saved and restored, so that the next frame's grid is drawn untranslated and unturned.
        pushMatrix();
        translate(item.x, item.y);
        rotate(radians(item.angle));
        fill(item.red, item.green, item.blue);
        rect(0, 0, cos(radians(item.time)) * 20, 10);
        popMatrix();
        if (item.y > height) {
            // The index stays put after an erase, since the next piece has moved into place i.
            itemList.erase(itemList.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
}

void FillsScript::draw() {
    cool_t += 1;
    background(255, 100, 0);
    background(palette.empty() ? Brakken::PColor{255, 100, 0, 255} : palette[0]);
    textAlign(CENTER, CENTER);
    noStroke();

    textSize(32);
    fill(255);
    text(FillsLogic::stageLabel(stage_id), 320, 150);

    // t stands still once the stage has ended, which keeps the face on the cell that ended it.
    if (status == STATUS_PLAYING) t += 1;

    // White replaces a colour the palette does not have, so a short or empty palette is not read
    // past its end.
    auto colour = [&](size_t i) { return i < palette.size() ? palette[i] : Brakken::PColor{255, 255, 255, 255}; };
    int face = faceCell();
    for (int i = 0; i < FillsLogic::CELL_COUNT; ++i) {
        float x = FillsLogic::cellX(i), y = FillsLogic::cellY(i);
        int v = slotList[size_t(i)];
        fill(255);
        if (v == FillsLogic::PAINTED) fill(colour(1));
        if (v == FillsLogic::FAILED) fill(30);
        rect(x, y, 99, 99);
        if (i == face) {
            fill(colour(2));
            rect(x + 10, y + 10, 80, 80);
            fill(colour(0));
            ellipse(x + 35, y + 40, 10, 10);
            ellipse(x + 65, y + 40, 10, 10);
        }
    }

    showEffectList();

    float lift = button == 1 ? 20 : 0;
    fill(100);
    rect(220, 930, 200, 80);
    fill(colour(1));
    rect(220, 900 + lift, 200, 80);
    textSize(32);
    fill(255);
    text(status == STATUS_PLAYING ? "F I L L" : "N E X T", 320, 940 + lift);

    drawConfetti();
}

}  // namespace Orrin
