/*
 * Runs the picture puzzle on top of ArtsLogic. setup derives a seed from the clock, and initStage
 * loads the picture and music, cuts the pieces and takes over the mixed order. A press stores a
 * place in drag, and a release over a place swaps the two entries of numberList. draw reads that
 * state each frame and shows the closing line for as long as the order is right.
 */
#include "minigames/ArtsScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Clock.h"
#include "minigames/CommonHeaderCanvas.h"
#include "sketch/PSound.h"

ENGINE_REGISTER_COMPONENT(Orrin::ArtsScript, "ArtsScript")

namespace Orrin {

void ArtsScript::setup() {
    size(640, 1136);
    textFont(loadFont("Fonts/NotoSans-Medium"), 32);
    if (auto header = CommonHeaderCanvas::getInstance()) header->show();
    engine::DateTime now = engine::Clock::now();
    initStage(ArtsLogic::seedOf(now.minute(), now.second()));
}

void ArtsScript::initStage(int seed) {
    ArtsLogic::Stage stage = ArtsLogic::makeStage(seed);
    art_name = ArtsLogic::pictureNames()[size_t(stage.picture)];
    sound_name = ArtsLogic::musicNames()[size_t(stage.music)];
    photo = loadImage("Sprites/Arts/" + art_name);
    // A second stage in the same scene replaces the music instead of playing over it.
    if (bgm) bgm->stop();
    bgm = loadSound("Sounds/Arts/" + sound_name);
    if (bgm) bgm->loop();
    cutList.clear();
    // cutList is indexed by piece number, in rows of six: piece 7 is cut from (100, 100) of the
    // picture.
    for (int k = 0; k < ArtsLogic::PIECE_COUNT; ++k)
        cutList.push_back(photo.get(ArtsLogic::PIECE_PIXELS * (k % ArtsLogic::COLUMNS),
                                    ArtsLogic::PIECE_PIXELS * (k / ArtsLogic::COLUMNS), ArtsLogic::PIECE_PIXELS,
                                    ArtsLogic::PIECE_PIXELS));
    numberList = stage.numberList;
    // A place held from an earlier stage would mean a different piece in the new mix.
    drag = -1;
}

std::string ArtsScript::title() const { return art_name + " (\xE2\x99\xAA " + sound_name + ")"; }

void ArtsScript::mousePressed() {
    // drag holds the place, not the piece. While a piece is still in hand a new press is ignored,
    // and the next release over a place drops it.
    if (drag == -1) drag = ArtsLogic::placeAt(orientation, mouseX, mouseY);
}

void ArtsScript::mouseReleased() {
    int place = ArtsLogic::placeAt(orientation, mouseX, mouseY);
    // Released outside every place, the piece stays in hand.
    if (place == -1 || drag == -1) return;
    // Dropped on its own place, the piece swaps with itself and nothing changes.
    change(drag, place);
    drag = -1;
}

void ArtsScript::drawPiece(int piece, float cx, float cy) {
    if (piece < 0 || piece >= int(cutList.size())) return;
    float s = ArtsLogic::placeSize(orientation);
    pushMatrix();
    if (orientation == ArtsLogic::ORIENTATION_UPRIGHT) {
        translate(cx - s / 2, cy - s / 2);
        image(cutList[size_t(piece)], 0, 0, s, s);
    } else {
        // The turn is about the origin, so the origin moves to the square's centre first and the
        // image starts half a side back on both axes.
        translate(cx, cy);
        rotate(radians(-90));
        image(cutList[size_t(piece)], -s / 2, -s / 2, s, s);
    }
    popMatrix();
}

void ArtsScript::draw() {
    background(30);
    textAlign(CENTER, CENTER);
    textSize(16);
    fill(255);
    text(title(), 320, 50);

    float s = ArtsLogic::placeSize(orientation);
    for (int i = 0; i < ArtsLogic::PIECE_COUNT && i < int(numberList.size()); ++i) {
        if (i == drag) continue;
        fill(255);
        drawPiece(numberList[size_t(i)], ArtsLogic::placeX(orientation, i) + s / 2, ArtsLogic::placeY(orientation, i) + s / 2);
    }
    // Drawn after the others so that the held piece lies on top. Its entry in numberList stays put
    // until the release.
    if (drag >= 0 && drag < int(numberList.size())) {
        fill(255);
        drawPiece(numberList[size_t(drag)], mouseX, mouseY);
    }

    if (isClear()) {
        fill(30, 30, 30, 100);
        rect(0, 1036, 640, 30);
        textSize(16);
        fill(255);
        text(THANK_YOU, 320, 1051);
    }
}

}  // namespace Orrin
