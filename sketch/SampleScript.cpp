/*
 * Runs a small interactive sketch: the input handlers store a position or a direction, and draw()
 * moves and paints everything from that state on the next frame. Positions change per frame, not
 * per second, so the speed follows the frame rate.
 */
#include "sketch/SampleScript.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(BrakkenSample::SampleScript, "SampleScript")

namespace BrakkenSample {

namespace {
constexpr int KEY_UP = 273, KEY_DOWN = 274, KEY_RIGHT = 275, KEY_LEFT = 276;
}

void SampleScript::setup() {
    size(640, 1136);
    sprites = {loadImage("Rabbit0"), loadImage("Rabbit1")};
}

void SampleScript::draw() {
    // Comes first because it releases last frame's pooled objects; anything drawn earlier would be
    // lost.
    background(30);
    x += dx * 5;
    y += dy * 5;
    imageMode(CENTER);
    fill(255, 255, 0);
    image(sprites[size_t((frameCount / 30) % 2)], x, y, 100, 100);
    b_y -= 10;
    // With y below 50 the restart point is itself negative, so the shot restarts each frame.
    if (b_y < 0) {
        b_x = x;
        b_y = y - 50;
    }
    rectMode(CENTER);
    fill(0, 200, 255);
    rect(b_x, b_y, 30, 30);
    textAlign(1, 1);
    textSize(32);
    fill(255);
    text("Tap the screen or Press arrowkeys", width / 2, height - 100);
}

void SampleScript::mousePressed() {
    x = mouseX;
    y = mouseY;
}

void SampleScript::keyPressed() {
    if (keyCode == KEY_UP) dy = -1;
    if (keyCode == KEY_DOWN) dy = 1;
    if (keyCode == KEY_RIGHT) dx = 1;
    if (keyCode == KEY_LEFT) dx = -1;
}

void SampleScript::keyReleased() {
    if (keyCode == KEY_RIGHT || keyCode == KEY_LEFT) dx = 0;
    if (keyCode == KEY_UP || keyCode == KEY_DOWN) dy = 0;
}

}  // namespace BrakkenSample
