/*
 * Runs the gradient puzzle: next deals a level, the mouse handlers move tiles between places, and
 * draw animates and judges the row. In a tile, index is the place it stands at and value its step
 * in the gradient, so the level is solved when the two agree throughout. clear_flag switches from
 * playing to solved, and t counts frames for both the fade-in and the pause before a tap is
 * accepted. Dropping a tile changes places only; draw then glides the tiles there.
 */
#include "minigames/ColorsScript.h"

#include "engine/core/ComponentRegistry.h"
#include "minigames/CommonHeaderCanvas.h"
#include "sketch/PSound.h"

ENGINE_REGISTER_COMPONENT(Orrin::ColorsScript, "ColorsScript")

namespace Orrin {

void ColorsScript::setup() {
    size(640, 1136);
    textFont(loadFont("Fonts/NotoSans-Thin"), 32);
    bgm = loadSound("Sounds/Colors/amaoto");
    jingle = loadSound("Sounds/Colors/simplejingle");
    if (bgm) bgm->loop();
    next();
    if (auto header = CommonHeaderCanvas::getInstance()) header->show();
}

void ColorsScript::next() {
    int n = ColorsLogic::tileCount(count);
    clear_flag = 0;
    selectedTile = -1;
    std::vector<int> order(size_t(n), 0);
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    // Place 0 is left alone by the shuffle, so tile 0 keeps value 0 and is already right. An order
    // of 0, 3, 1, 4, 2 puts step 3 at place 1.
    order = shuffleList(order);
    tileList.clear();
    // Every tile starts at the row's left end and glides to its place.
    for (int i = 0; i < n; ++i) tileList.push_back({0, ColorsLogic::ROW_Y, i, order[size_t(i)]});
    fromColor = {random(0, 255), random(0, 200), random(0, 100)};
    toColor = {random(0, 100), random(0, 200), random(0, 255)};
}

std::vector<int> ColorsScript::getTileListOrdered() const {
    std::vector<int> ordered;
    for (int k = 0; k < tileCount(); ++k)
        if (k != selectedTile) ordered.push_back(k);
    if (selectedTile >= 0 && selectedTile < tileCount()) ordered.push_back(selectedTile);
    return ordered;
}

void ColorsScript::mousePressed() {
    if (clear_flag == 1) {
        // A tap right after solving is taken as part of the winning move, not as "next".
        if (t > 10) {
            // Raised before next(), which takes the number of tiles from it: 5 at count 0, 6 at
            // count 1, up to 10.
            count += 1;
            next();
            t = 0;
        }
        return;
    }
    int n = tileCount();
    for (int k = 0; k < n; ++k) {
        const Tile& tile = tileList[size_t(k)];
        // Place 0 can't be picked up here, nor chosen as a target on release, which keeps the
        // first tile fixed.
        if (tile.index == 0 || !ColorsLogic::hits(tile, n, mouseX, mouseY)) continue;
        selectedTile = k;
        break;
    }
}

void ColorsScript::mouseReleased() {
    if (selectedTile < 0) return;
    int n = tileCount();
    for (int k = 0; k < n; ++k) {
        const Tile& tile = tileList[size_t(k)];
        if (k == selectedTile || tile.index == 0 || !ColorsLogic::hits(tile, n, mouseX, mouseY)) continue;
        // The target's place is passed by value, so it holds while put renumbers the tiles. A
        // release elsewhere leaves the places unchanged and the tile glides back.
        put(selectedTile, tile.index);
        break;
    }
    selectedTile = -1;
}

void ColorsScript::fillStep(float f, float alpha) {
    float c[3];
    // f may exceed 1, as in the last stripes of the band, so each channel is clamped after the
    // mix.
    for (int i = 0; i < 3; ++i) c[i] = constrain(fromColor[size_t(i)] + (toColor[size_t(i)] - fromColor[size_t(i)]) * f, 0, 255);
    fill(c[0], c[1], c[2], constrain(alpha, 0, 255));
}

void ColorsScript::draw() {
    background(0);
    fill(50);
    rect(0, 0, width, height);
    t += 1;
    noStroke();

    int n = tileCount();
    // A held tile is not at rest, so the row is never judged while the player holds one.
    bool moved = selectedTile >= 0;
    for (int k = 0; k < n; ++k) {
        Tile& tile = tileList[size_t(k)];
        if (k == selectedTile) {
            tile.x = mouseX - 53;
            tile.y = mouseY - 53;
            continue;
        }
        float px = ColorsLogic::placeX(tile.index, n), py = ColorsLogic::ROW_Y;
        // Each frame covers a tenth of the remaining way, 100 pixels becoming 90, then 81. That
        // alone would never quite arrive, so within one pixel the tile snaps into place and counts
        // as at rest.
        if (clear_flag == 0 && dist(tile.x, tile.y, px, py) > 1) {
            tile.x += (px - tile.x) * 0.1f;
            tile.y += (py - tile.y) * 0.1f;
            moved = true;
        } else {
            tile.x = px;
            tile.y = py;
        }
    }
    // Judged once the row has settled. Setting clear_flag keeps the jingle to one play per level,
    // and resetting t starts the band's fade and the tap delay.
    if (!moved && clear_flag == 0 && isClear()) {
        clear_flag = 1;
        t = 0;
        if (jingle) jingle->play();
    }

    float w = ColorsLogic::tileWidth(n);
    for (int k : getTileListOrdered()) {
        const Tile& tile = tileList[size_t(k)];
        // n is at least 5, so the divisor is never zero. Five tiles give 0, 0.25, 0.5, 0.75 and 1,
        // and the alpha is full at frame 30.
        fillStep(float(tile.value) / float(n - 1), float(t) * 255 / 30);
        rect(tile.x, tile.y, w, 106);
    }

    textAlign(CENTER, CENTER);
    if (clear_flag == 1) {
        // Four stripes more than the 60 steps carry the band to the row's right end.
        for (int i = 0; i < 64; ++i) {
            fillStep(float(i) / 59, float(t) / 30 * 255);
            rect(10 * float(i), ColorsLogic::ROW_Y, 10, 106);
        }
    }
    if (count > 0) {
        textSize(24);
        fill(255);
        text(count, 320, 1000);
    }
    if (clear_flag == 1) {
        textSize(64);
        fill(255);
        text("clear", 320, 553);
    }
}

}  // namespace Orrin
