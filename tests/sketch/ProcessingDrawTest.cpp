/*
 * Tests what a sketch's frame loop, drawing calls and sounds leave behind in the scene. Each test
 * gives makeSketchScene its callbacks, steps the harness so that they run, and then reads the
 * results; for drawing, these are the objects the pool lent out, in the order of the calls. Sketch
 * y grows downwards and world y upwards, so a y of 200 is looked for at -200. background() hands
 * the objects back and restarts the sorting order; a draw without it piles them up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sketch/CanvasObject.h"
#include "sketch/Pooler.h"
#include "sketch/PSound.h"
#include "sketch/SpriteObject.h"
#include "tests/sketch/SketchFixture.h"

using namespace engine;
using Brakken::Pooler;
using Brakken::Processing;

namespace {

// Expects an object that carries a SpriteObject, as those in the pool's sprite list do.
SpriteRenderer* spritePart(const Ref<GameObject>& o) { return o->getComponent<Brakken::SpriteObject>()->spritePart(); }
LineRenderer* linePart(const Ref<GameObject>& o) { return o->getComponent<Brakken::SpriteObject>()->linePart(); }

}  // namespace

TEST(ProcessingFrame, SetupRunsOnceBeforeTheFirstDrawWhichSeesFrameZero) {
    Harness h;
    std::vector<int> seen;
    std::vector<float> deltas;
    auto sketch = makeSketchScene({}, [&](TestSketch& s) {
        // The count rises after draw returns: the three draws see 0, 1 and 2, and it stands at 3
        // afterwards.
        seen.push_back(s.frameCount);
        deltas.push_back(s.deltaTime);
        EXPECT_EQ(s.setups, 1);
    });
    h.step(3);
    EXPECT_EQ(sketch->setups, 1);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(sketch->frameCount, 3);
    // The sketch asks for 60 frames a second; headless frames step exactly that.
    EXPECT_EQ(Time::targetFrameRate(), 60);
    // deltaTime is in milliseconds: 1000 / 60 is about 16.67.
    EXPECT_NEAR(deltas.back(), 1000.f / 60, 1e-2);
}

TEST(ProcessingFrame, NotifyIgnoresMessagesNobodyAnswers) {
    Harness h;
    auto sketch = makeSketchScene();
    h.step();
    sketch->notify("noSuchMethod");
    sketch->notify("draw");
    // One draw from the step and one from the notify call; the unknown name adds none.
    EXPECT_EQ(sketch->draws, 2);
}

TEST(ProcessingDraw, EachElementTakesTheNextSortingOrders) {
    Harness h;
    auto sketch = makeSketchScene([](TestSketch& s) { s.size(640, 1136); }, [](TestSketch& s) {
        s.background(0);
        s.rect(0, 0, 10, 10);
        s.line(0, 0, 10, 10);
        s.text("a", 5, 5);
        s.ellipse(5, 5, 10, 10);
    });
    h.step();
    auto pool = Pooler::getInstance();
    ASSERT_EQ(pool->spriteObjects().size(), 3u);
    ASSERT_EQ(pool->canvasObjects().size(), 1u);
    // A rectangle or ellipse takes two numbers (its shape and its emptied line), a line one.
    EXPECT_EQ(spritePart(pool->spriteObjects()[0])->sortingOrder, 0);
    EXPECT_EQ(linePart(pool->spriteObjects()[0])->sortingOrder, 1);
    EXPECT_EQ(linePart(pool->spriteObjects()[1])->sortingOrder, 2);
    EXPECT_EQ(pool->canvasObjects()[0]->getComponent<Canvas>()->sortingOrder, 3);
    EXPECT_EQ(spritePart(pool->spriteObjects()[2])->sortingOrder, 4);
    // The ellipse also took 5 for its emptied line, so 6 is the next free number.
    EXPECT_EQ(sketch->_sortingOrder, 6);
}

TEST(ProcessingDraw, BackgroundRecyclesEverythingResetsTheOrderAndSetsTheClearColour) {
    Harness h;
    auto sketch = makeSketchScene({}, [](TestSketch& s) {
        s.background(255, 128, 0);
        s.rect(0, 0, 1, 1);
    });
    h.step(2);
    // The second frame's background() takes the rectangle's object back before rect() asks for
    // one, so one object serves both frames, and the order ends at 2 again.
    EXPECT_EQ(Pooler::getInstance()->madeCount(), 1u);
    EXPECT_EQ(sketch->_sortingOrder, 2);
    Color c = Camera::main()->backgroundColor;
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_NEAR(c.g, 128 / 255.f, 1e-6);
    EXPECT_FLOAT_EQ(c.b, 0);
    EXPECT_FLOAT_EQ(c.a, 1);
}

TEST(ProcessingDraw, ADrawWithoutBackgroundKeepsAddingObjects) {
    Harness h;
    makeSketchScene({}, [](TestSketch& s) { s.rect(0, 0, 1, 1); });
    h.step(3);
    auto pool = Pooler::getInstance();
    EXPECT_EQ(pool->spriteObjects().size(), 3u);
    for (auto& o : pool->spriteObjects()) EXPECT_TRUE(o->activeSelf());
}

TEST(ProcessingDraw, RectanglesAnchorAtTheCornerOrTheCentre) {
    struct Case {
        int mode;
        Rect bounds;  // world, y up
    };
    // A Rect starts at its lowest y. From the corner, the box runs from world y -200 down to -250;
    // centred on (100, 200) it starts at 100 - 20 = 80 and -200 - 25 = -225.
    const Case cases[] = {
        {Processing::CORNER, {100, -250, 40, 50}},
        {Processing::CENTER, {80, -225, 40, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Harness h;
        makeSketchScene({}, [&](TestSketch& s) {
            s.background(0);
            s.rectMode(c.mode);
            s.fill(10, 20, 30);
            s.rect(100, 200, 40, 50);
        });
        h.step();
        auto o = Pooler::getInstance()->spriteObjects().at(0);
        EXPECT_EQ(o->name(), "_Square_");
        auto* part = spritePart(o);
        ASSERT_TRUE(part->sprite);
        Rect b = part->bounds();
        EXPECT_NEAR(b.x, c.bounds.x, 1e-3);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-3);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-3);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-3);
        EXPECT_NEAR(part->color.g, 20 / 255.f, 1e-6);
        // The line part has to be empty because a pooled object may have drawn a line in an
        // earlier frame.
        EXPECT_EQ(linePart(o)->positionCount(), 0);
    }
}

TEST(ProcessingDraw, EllipsesAreAlwaysCentred) {
    Harness h;
    makeSketchScene({}, [](TestSketch& s) {
        s.background(0);
        // Set on purpose: rectMode must not move the ellipse, whose centre stays at (100, -200).
        s.rectMode(Processing::CORNER);
        s.ellipse(100, 200, 40, 20);
    });
    h.step();
    auto o = Pooler::getInstance()->spriteObjects().at(0);
    EXPECT_EQ(o->name(), "_Circle_");
    Rect b = spritePart(o)->bounds();
    EXPECT_NEAR(b.center().x, 100, 1e-3);
    EXPECT_NEAR(b.center().y, -200, 1e-3);
    EXPECT_NEAR(b.width, 40, 1e-3);
    EXPECT_NEAR(b.height, 20, 1e-3);
}

TEST(ProcessingDraw, LinesRunBetweenTheirPointsInTheStrokeColourAndWeight) {
    Harness h;
    makeSketchScene({}, [](TestSketch& s) {
        s.background(0);
        s.stroke(255, 0, 0);
        s.strokeWeight(4);
        s.translate(10, 20);
        s.line(0, 0, 30, 40);
    });
    h.step();
    auto o = Pooler::getInstance()->spriteObjects().at(0);
    EXPECT_EQ(o->name(), "_Line_");
    EXPECT_FALSE(spritePart(o)->sprite);
    auto* line = linePart(o);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->position(0), (Vec3{10, -20, 0}));
    // The translation is added before y is flipped: (30, 40) becomes (40, 60), then world (40,
    // -60).
    EXPECT_EQ(line->position(1), (Vec3{40, -60, 0}));
    EXPECT_FLOAT_EQ(line->startWidth, 4);
    EXPECT_FLOAT_EQ(line->endWidth, 4);
    EXPECT_EQ(line->startColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(line->endColor, (Color{1, 0, 0, 1}));
}

TEST(ProcessingDraw, AFullArcIs36PointsEndingOneStepShort) {
    Harness h;
    makeSketchScene({}, [](TestSketch& s) {
        s.background(0);
        // The size is a full width, so the radius is 25. The 36 points stand 10 degrees apart,
        // from 0 to 350, so the end does not meet the start.
        s.arc(100, 100, 50, 50, 0, 2 * std::numbers::pi_v<float>);
    });
    h.step();
    auto o = Pooler::getInstance()->spriteObjects().at(0);
    EXPECT_EQ(o->name(), "_Arc_");
    auto* line = linePart(o);
    ASSERT_EQ(line->positionCount(), 36);
    EXPECT_NEAR(line->position(0).x, 125, 1e-3);
    EXPECT_NEAR(line->position(0).y, -100, 1e-3);
    // Sketch y grows downwards, so the angle turns clockwise on screen: world y falls first.
    float step = 2 * std::numbers::pi_v<float> / 36;
    Vec3 last = line->position(35);
    EXPECT_NEAR(last.x, 100 + std::cos(35 * step) * 25, 1e-3);
    EXPECT_NEAR(last.y, -(100 + std::sin(35 * step) * 25), 1e-3);
    // At 350 degrees the last point is about (124.6, -95.7), some 4.4 units from the first, so the
    // circle has a gap rather than a doubled point.
    EXPECT_GT(std::hypot(last.x - 125, last.y + 100), 1.0);
}

TEST(ProcessingDraw, ImagesCoverTheirSketchSizeAndCutOutsNameTheirRectangle) {
    Harness h;
    Brakken::PImage rabbit, piece;
    makeSketchScene(
        [&](TestSketch& s) {
            rabbit = s.loadImage("Rabbit0.svg");
            piece = rabbit.get(10, 20, 30, 40);
        },
        [&](TestSketch& s) {
            s.background(0);
            s.image(rabbit, 200, 300, 50, 80);
            s.imageMode(Processing::CENTER);
            // No size is given, so the cut-out is drawn at its own 30 by 40, centred on the
            // origin.
            s.image(piece, 0, 0);
            s.imageMode(Processing::CORNER);
        });
    h.step();
    EXPECT_EQ(rabbit.path, "Rabbit0");
    ASSERT_TRUE(rabbit.sprite);
    // Paths lose their extension, and a cut-out adds its x, y, width and height, so different
    // pieces get different names.
    EXPECT_EQ(piece.path, "Rabbit0_10_20_30_40");
    ASSERT_TRUE(piece.sprite);
    // Sketch y 20 counts from the top of the picture, a sprite's rectangle from the bottom, so the
    // lower edge lies at height - 20 - 40. The texture is shared, not copied.
    EXPECT_EQ(piece.sprite->rect(), (Rect{10, rabbit.sprite->rect().height - 20 - 40, 30, 40}));
    EXPECT_EQ(piece.sprite->texture(), rabbit.sprite->texture());

    auto pool = Pooler::getInstance();
    auto whole = pool->spriteObjects().at(0);
    EXPECT_EQ(whole->name(), "Rabbit0");
    Rect b = spritePart(whole)->bounds();
    EXPECT_NEAR(b.x, 200, 1e-3);
    // The top edge is at -300, as the image hangs down from its corner to -380.
    EXPECT_NEAR(b.yMax(), -300, 1e-3);
    EXPECT_NEAR(b.width, 50, 1e-3);
    EXPECT_NEAR(b.height, 80, 1e-3);
    auto cut = pool->spriteObjects().at(1);
    EXPECT_EQ(cut->name(), "Rabbit0_10_20_30_40");
    Rect c = spritePart(cut)->bounds();
    EXPECT_NEAR(c.center().x, 0, 1e-3);
    EXPECT_NEAR(c.width, 30, 1e-3);
    EXPECT_NEAR(c.height, 40, 1e-3);
}

TEST(ProcessingDraw, TextIsCentredAtATenthOfTenTimesItsSize) {
    Harness h;
    makeSketchScene([](TestSketch& s) { s.size(640, 1136); }, [](TestSketch& s) {
        s.background(0);
        s.textSize(32);
        s.fill(255, 0, 0);
        s.text("Level 3", 320, 100);
        s.text(7, 0, 0);
        s.text(1.5f, 0, 0);
    });
    h.step();
    auto pool = Pooler::getInstance();
    ASSERT_EQ(pool->canvasObjects().size(), 3u);
    auto o = pool->canvasObjects()[0];
    auto* label = o->getComponent<Brakken::CanvasObject>()->text();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Level 3");
    // The label is laid out ten times as large and scaled by 0.1: 32 becomes 320, and the box of
    // 6400 by 11360 shows as the sketch's 640 by 1136.
    EXPECT_EQ(label->fontSize, 320);
    EXPECT_EQ(label->alignment, Text::Alignment::MiddleCenter);
    EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(o->transform().localPosition(), (Vec3{320, -100, 0}));
    EXPECT_EQ(o->transform().localScale(), (Vec3{0.1f, 0.1f, 1}));
    EXPECT_EQ(o->getComponent<Brakken::CanvasObject>()->box()->sizeDelta(), (Vec2{6400, 11360}));
    EXPECT_EQ(pool->canvasObjects()[1]->getComponent<Brakken::CanvasObject>()->text()->text(), "7");
    EXPECT_EQ(pool->canvasObjects()[2]->getComponent<Brakken::CanvasObject>()->text()->text(), "1.5");
}

TEST(ProcessingDraw, TextUsesTheSketchFontUnlessItLacksTheSigns) {
    Harness h;
    makeSketchScene([](TestSketch& s) { s.textFont(s.loadFont("Fonts/NotoSans-Thin"), 20); }, [](TestSketch& s) {
        s.background(0);
        s.text("12", 0, 0);
        s.text("\xE2\x89\xA0", 0, 0);
    });
    h.step();
    auto pool = Pooler::getInstance();
    auto digits = pool->canvasObjects()[0]->getComponent<Brakken::CanvasObject>();
    auto sign = pool->canvasObjects()[1]->getComponent<Brakken::CanvasObject>();
    EXPECT_EQ(digits->text()->fontName, "Brakken/data/Fonts/NotoSans-Thin");
    EXPECT_EQ(digits->text()->fontSize, 200);
    // The font is chosen for each text: the second label falls back to its template's font while
    // the first keeps the sketch's.
    EXPECT_EQ(sign->text()->fontName, sign->templateFont());
}

TEST(ProcessingDraw, ShapesAndTextTurnClockwiseAboutTheirOwnPosition) {
    Harness h;
    makeSketchScene({}, [](TestSketch& s) {
        s.background(0);
        s.translate(50, 50);
        s.rotate(Processing::radians(30));
        s.rect(0, 0, 10, 10);
        s.text("x", 0, 0);
    });
    h.step();
    auto pool = Pooler::getInstance();
    // A turn of 30 degrees clockwise is -30 about z, read here as -30 and not as the equal angle
    // 330.
    EXPECT_NEAR(pool->spriteObjects()[0]->transform().localEulerAngles().z, -30, 1e-3);
    EXPECT_NEAR(pool->canvasObjects()[0]->transform().localEulerAngles().z, -30, 1e-3);
    // The turn leaves the position alone: it is just the translation with y flipped.
    EXPECT_EQ(pool->spriteObjects()[0]->transform().localPosition(), (Vec3{50, -50, 0}));
}

TEST(ProcessingSound, AMissingSoundLogsItsPathAndPlaysNothing) {
    Harness h;
    Ref<Brakken::PSound> sound;
    makeSketchScene([&](TestSketch& s) { sound = s.loadSound("Sounds/None/nothing.wav"); });
    h.step();
    // A failed load still returns a PSound, so a sketch can call play() and loop() without
    // checking first; neither starts anything.
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->gameObject().name(), "SOUND_INSTANCE");
    EXPECT_TRUE(h.logged("Brakken/data/Sounds/None/nothing"));
    sound->play();
    sound->loop();
    EXPECT_FALSE(sound->isPlaying());
    EXPECT_FALSE(sound->isLooping());
}

TEST(ProcessingSound, ASoundPlaysOnceLoopsStopsAndTakesItsVolumeAndPitch) {
    Harness h;
    Ref<Brakken::PSound> first, second;
    makeSketchScene([&](TestSketch& s) {
        first = s.loadSound("Sounds/Sums/HiHatSe.wav");
        second = s.loadSound("Sounds/Sums/HiHatSe");
    });
    h.step();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Every load makes its own object; neither plays until asked.
    EXPECT_NE(&first->gameObject(), &second->gameObject());
    ASSERT_NE(first->source(), nullptr);
    ASSERT_TRUE(first->source()->clip());
    EXPECT_EQ(first->source()->clip()->name(), "HiHatSe");
    EXPECT_FALSE(first->isPlaying());
    first->play(0.5f);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(first->isLooping());
    // The argument raises the pitch: 0.5 gives 1.5, and the plain play() below gives 1 again.
    EXPECT_FLOAT_EQ(first->source()->pitch(), 1.5f);
    first->loop();
    EXPECT_TRUE(first->isLooping());
    first->amp(0.25f);
    EXPECT_FLOAT_EQ(first->source()->volume(), 0.25f);
    // A plain play() also ends the looping, which lets the sound run out within the two seconds
    // stepped next; the second sound, looping, is still going after as long.
    first->play();
    EXPECT_FLOAT_EQ(first->source()->pitch(), 1);
    EXPECT_FALSE(first->isLooping());
    h.stepSeconds(2);
    EXPECT_FALSE(first->isPlaying());
    second->loop();
    h.stepSeconds(2);
    EXPECT_TRUE(second->isLooping());
    second->stop();
    EXPECT_FALSE(second->isPlaying());
}

// Tiles laid out by multiplication (a row of 127.2-wide tiles) meet with float noise between
// neighbours: the pixel snap keeps them touching, with no dark seam between any two.
TEST(ProcessingFrame, TouchingRectanglesStillTouchAfterThePixelSnap) {
    // At this size a 127.2-unit tile is about 104.5 pixels wide (526 / 640 pixels a unit), so tile
    // edges fall between pixels and depend on the snap.
    Harness h(526, 936);
    auto sketch = makeSketchScene([](TestSketch& s) { s.size(640, 1136); },
                                  [](TestSketch& s) {
                                      // Dark behind white tiles, so that a gap shows as a pixel
                                      // that is not white.
                                      s.background(51, 51, 51);
                                      s.noStroke();
                                      s.fill(255, 255, 255);
                                      // 106 * 6 / 5 is 127.2, so the five tiles run from 0 to 636.
                                      for (int k = 0; k < 5; ++k) s.rect(106.f * float(k) * 6.f / 5.f, 500, 106.f * 6.f / 5.f, 106);
                                  });
    h.step(3);
    auto shot = h.screenshot();
    ASSERT_TRUE(shot);
    // Samples one row through the middle of the tiles, 500 + 53 = 553, starting and ending 2 units
    // inside their span.
    const Vec2 left = h.worldToScreen({2, -553, 0}), right = h.worldToScreen({634, -553, 0});
    for (int x = int(left.x); x <= int(right.x); ++x) {
        Color32 c = shot->getPixel(x, int(left.y));
        ASSERT_TRUE(c.r == 255 && c.g == 255 && c.b == 255) << "seam at " << x;
    }
}
