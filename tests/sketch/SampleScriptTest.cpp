/*
 * Runs two small sketches in a simulated scene and checks their state after a known number of
 * frames. The scene has a camera tagged MainCamera, created before the script's object. The rabbit
 * and bullet move a fixed distance per frame, so the exact number of steps matters to the expected
 * values.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "sketch/CopymeScript.h"
#include "sketch/Pooler.h"
#include "sketch/SampleScript.h"
#include "sketch/SpriteObject.h"
#include "engine/testing/Harness.h"

using namespace engine;
using BrakkenSample::SampleScript;

namespace {

Ref<SampleScript> makeSample() {
    auto cameraObject = GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->addComponent<Camera>();
    return GameObject::create("SampleScript")->addComponent<SampleScript>();
}

}  // namespace

TEST(SampleScript, ArrowKeysSteerAndReleasesStop) {
    Harness h;
    auto sample = makeSample();
    h.step();
    h.keyDown(KeyCode::RightArrow);
    h.keyDown(KeyCode::UpArrow);
    h.step();
    EXPECT_EQ(sample->dx, 1);
    // Up is -1 because sketch y grows downwards.
    EXPECT_EQ(sample->dy, -1);
    h.step(9);
    // The step that read the keys already moved the rabbit once, so nine more make ten moves of 5:
    // x goes from 300 to 350 and y from 200 to 150.
    EXPECT_FLOAT_EQ(sample->x, 300 + 5 * 10);
    EXPECT_FLOAT_EQ(sample->y, 200 - 5 * 10);
    h.keyUp(KeyCode::RightArrow);
    h.step();
    EXPECT_EQ(sample->dx, 0);
    // UpArrow is still held, so letting go of the other axis must not stop it.
    EXPECT_EQ(sample->dy, -1);
    h.pressKey(KeyCode::Space);
    EXPECT_EQ(sample->dy, -1);
}

TEST(SampleScript, ATapMovesTheRabbitAndTheFrameAlternatesEvery30Frames) {
    Harness h;
    auto sample = makeSample();
    h.step();
    h.tapWorld({200, -700, 0});
    EXPECT_NEAR(sample->x, 200, 0.5);
    EXPECT_NEAR(sample->y, 700, 0.5);
    auto pool = Brakken::Pooler::getInstance();
    auto shown = [&] { return pool->spriteObjects().at(0)->name(); };
    while (sample->frameCount % 60 != 0) h.step();
    // frameCount is a multiple of 60 here. One step leaves remainder 1, in the first half of the
    // cycle, and 30 more leave 31, in the second, so neither check sits on the change itself.
    h.step();
    EXPECT_EQ(shown(), "Rabbit0");
    h.step(30);
    EXPECT_EQ(shown(), "Rabbit1");
    auto* part = pool->spriteObjects().at(0)->getComponent<Brakken::SpriteObject>()->spritePart();
    EXPECT_EQ(part->color, (Color{1, 1, 0, 1}));
    EXPECT_NEAR(part->bounds().width, 100, 1e-3);
    h.saveScreenshot("sketch_SampleScript");
}

TEST(SampleScript, TheBulletRisesAndReturnsAboveTheRabbit) {
    Harness h;
    auto sample = makeSample();
    h.step();
    EXPECT_FLOAT_EQ(sample->b_y, 190);
    h.step(19);
    // The bullet rises 10 a frame: 190 - 19 * 10 = 0. At exactly 0 it has not yet returned.
    EXPECT_FLOAT_EQ(sample->b_y, 0);
    h.step();
    EXPECT_FLOAT_EQ(sample->b_x, sample->x);
    // The following step puts it back 50 above the rabbit instead of moving it to -10.
    EXPECT_FLOAT_EQ(sample->b_y, sample->y - 50);
}

TEST(CopymeScript, RunsWithNothingDrawn) {
    Harness h;
    auto cameraObject = GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->addComponent<Camera>();
    auto copy = GameObject::create("Copyme")->addComponent<Brakken::CopymeScript>();
    h.step(3);
    EXPECT_EQ(copy->frameCount, 3);
    EXPECT_TRUE(h.warnings().empty());
}
