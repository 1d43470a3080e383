/*
 * Checks the drawing state of a sketch (fill, stroke, translate and rotate) and the static helpers
 * for colours, maths, random numbers and palettes. Tests of drawing state build a harness and a
 * scene, then read the state straight after each call without stepping a frame. The static helpers
 * are called without a scene, and tests that compare random results seed the generator before each
 * sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "sketch/Pooler.h"
#include "sketch/SpriteObject.h"
#include "tests/sketch/SketchFixture.h"

using namespace engine;
using Brakken::PColor;
using Brakken::Processing;

namespace {

// Stored components run from 0 to 1, so each is scaled by 255 before it is compared. The tolerance
// absorbs float rounding but is far below one colour step.
void expectColor(Color got, float r, float g, float b, float a) {
    EXPECT_NEAR(got.r * 255, r, 1e-3);
    EXPECT_NEAR(got.g * 255, g, 1e-3);
    EXPECT_NEAR(got.b * 255, b, 1e-3);
    EXPECT_NEAR(got.a * 255, a, 1e-3);
}

// One row of the fill table: a label to identify a failing row, the call to make, and the expected
// components on the 0..255 scale.
struct FillCase {
    const char* form;
    std::function<void(Processing&)> call;
    float r, g, b, a;
};

}  // namespace

TEST(ProcessingStyle, EveryFillFormGivesItsComponentsOver255) {
    Harness h;
    auto sketch = makeSketchScene();
    const FillCase cases[] = {
        {"fill(v)", [](Processing& p) { p.fill(100); }, 100, 100, 100, 255},
        {"fill(v, a)", [](Processing& p) { p.fill(100, 50); }, 100, 100, 100, 50},
        {"fill(r, g, b)", [](Processing& p) { p.fill(10, 20, 30); }, 10, 20, 30, 255},
        {"fill(r, g, b, a)", [](Processing& p) { p.fill(10, 20, 30, 40); }, 10, 20, 30, 40},
        {"fill(c)", [](Processing& p) { p.fill(PColor{1, 2, 3, 4}); }, 1, 2, 3, 4},
        {"fill(c, a)", [](Processing& p) { p.fill(PColor{200, 100, 50, 255}, 77); }, 200, 100, 50, 77},
        {"fill(hex)", [](Processing& p) { p.fill("#ff8000"); }, 255, 128, 0, 255},
        {"noFill()", [](Processing& p) { p.noFill(); }, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Start from a colour that no row expects, so a form that changes nothing cannot pass on
        // the result of the row before.
        sketch->fill(1, 1, 1, 1);
        c.call(*sketch);
        expectColor(sketch->_fillColor, c.r, c.g, c.b, c.a);
    }
}

TEST(ProcessingStyle, StrokeFormsAndNoStroke) {
    Harness h;
    auto sketch = makeSketchScene();
    // Before any stroke call the outline is opaque black.
    expectColor(sketch->_strokeColor, 0, 0, 0, 255);
    sketch->stroke(40);
    expectColor(sketch->_strokeColor, 40, 40, 40, 255);
    sketch->stroke(1, 2, 3);
    expectColor(sketch->_strokeColor, 1, 2, 3, 255);
    sketch->stroke(PColor{9, 8, 7, 6});
    expectColor(sketch->_strokeColor, 9, 8, 7, 6);
    sketch->stroke(1, 2, 3, 4);
    expectColor(sketch->_strokeColor, 1, 2, 3, 4);
    sketch->noStroke();
    expectColor(sketch->_strokeColor, 0, 0, 0, 0);
}

TEST(ProcessingStyle, ColorFromTextWithOrWithoutHashes) {
    for (const char* text : {"#ff8000", "ff8000", "##ff8000#", "FF8000"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Processing::color(text), (PColor{255, 128, 0, 255}));
    }
    EXPECT_EQ(Processing::color(7), (PColor{7, 7, 7, 255}));
    EXPECT_EQ(Processing::color(1, 2, 3), (PColor{1, 2, 3, 255}));
    // Text that is not hexadecimal reads as zero rather than failing.
    EXPECT_EQ(Processing::color("zz80"), (PColor{0, 128, 0, 255}));
    // Taken in pairs, "-f" gives 0, "80" gives 128 and "ff" gives 255, so a minus sign puts no
    // negative or wrapped value into red.
    EXPECT_EQ(Processing::color("-f80ff"), (PColor{0, 128, 255, 255}));
}

TEST(ProcessingStyle, TranslateAndRotateReplacePopMatrixClearsTheTurn) {
    Harness h;
    auto sketch = makeSketchScene();
    sketch->translate(10, 0);
    sketch->translate(5, 0);
    // The second call replaces the first, so x is 5 and not the sum 15.
    EXPECT_NEAR(sketch->toPosition(0, 0).x, 5, 1e-5);
    sketch->translate(0, 20);
    EXPECT_NEAR(sketch->toPosition(0, 0).y, -20, 1e-5);

    sketch->rotate(0.5f);
    sketch->pushMatrix();
    sketch->translate(100, 100);
    sketch->rotate(0.25f);
    EXPECT_FLOAT_EQ(sketch->_rotate, 0.25f);
    sketch->popMatrix();
    // The turn goes to 0, not back to the 0.5 that was set before pushMatrix. The offset is
    // different: its y does return from 100 to the earlier 20, which is world -20.
    EXPECT_EQ(sketch->_rotate, 0);
    EXPECT_NEAR(sketch->toPosition(0, 0).y, -20, 1e-5);
}

TEST(ProcessingStyle, APositiveTurnIsClockwiseOnScreenAboutTheOrigin) {
    Harness h;
    auto sketch = makeSketchScene();
    sketch->translate(100, 100);
    sketch->rotate(Processing::radians(90));
    // Sketch +x turned a quarter clockwise points down the screen: sketch +y, world -y.
    Vec3 p = sketch->toPosition(10, 0);
    // The origin lies at world (100, -100), and the turned point is 10 below it, at y -110.
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, -110, 1e-4);
    // World angles grow counter-clockwise, so a clockwise sketch turn of 90 changes sign.
    EXPECT_NEAR(sketch->toRotation(sketch->_rotate).z, -90, 1e-3);
}

TEST(ProcessingStyle, MathsHelpers) {
    EXPECT_FLOAT_EQ(Processing::radians(180), 180 * 0.017453292f);
    EXPECT_FLOAT_EQ(Processing::degrees(1), 57.29578f);
    EXPECT_FLOAT_EQ(Processing::constrain(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(Processing::constrain(-1, 0, 3), 0);
    EXPECT_FLOAT_EQ(Processing::dist(0, 0, 3, 4), 5);
    EXPECT_FLOAT_EQ(Processing::max(2, 7), 7);
    EXPECT_FLOAT_EQ(Processing::min(2, 7), 2);
    Processing::randomSeed(42);
    float a = Processing::random(10);
    float b = Processing::random(5, 6);
    // Seeding again restarts the sequence, so the same two calls in the same order must give
    // exactly the same floats.
    Processing::randomSeed(42);
    EXPECT_EQ(Processing::random(10), a);
    EXPECT_EQ(Processing::random(5, 6), b);
    EXPECT_GE(a, 0);
    EXPECT_LE(a, 10);
    EXPECT_GE(b, 5);
    EXPECT_LE(b, 6);
}

TEST(ProcessingStyle, PaletteAddressGivesItsColoursInOrder) {
    // The colours are the hyphen-separated hexadecimal groups after the last slash, each given
    // full alpha.
    auto colors = Processing::_urlToColors_("https://palettes.example/palette/b8336a-726da8-7d8cc4-a0d2db-c490d1");
    ASSERT_EQ(colors.size(), 5u);
    EXPECT_EQ(colors[0], (PColor{0xb8, 0x33, 0x6a, 255}));
    EXPECT_EQ(colors[4], (PColor{0xc4, 0x90, 0xd1, 255}));
}

TEST(ProcessingStyle, ShuffledPaletteIsAPermutationDrawnFromTheGlobalGenerator) {
    const std::string url = "x/ffead0-f76f8e-96616b-37505c-113537";
    auto plain = Processing::_urlToColors_(url);
    Random::initState(7);
    auto shuffled = Processing::_urlToColors_(url, true);
    // The first shuffle advanced the generator, so it must be seeded again for the second to
    // repeat it.
    Random::initState(7);
    auto again = Processing::_urlToColors_(url, true);
    EXPECT_EQ(shuffled, again);
    // Equal size together with finding each plain colour proves a permutation, because the five
    // colours all differ.
    ASSERT_EQ(shuffled.size(), plain.size());
    for (const auto& c : plain) EXPECT_NE(std::find(shuffled.begin(), shuffled.end(), c), shuffled.end());
    // 99 swaps of two positions each: 198 draws from the generator.
    Random::initState(7);
    // The values are dropped; the loop only moves the generator on as far as the shuffle should.
    for (int i = 0; i < 198; ++i) Random::range(0, 5);
    auto afterManual = Random::state();
    Random::initState(7);
    Processing::_urlToColors_(url, true);
    // Comparing the state catches a change in the number of draws, which would alter the random
    // values drawn after a shuffle.
    EXPECT_EQ(Random::state(), afterManual);
}

TEST(ProcessingStyle, QuarterTurnsOfWholePointsLandOnWholePoints) {
    Harness h;
    auto sketch = makeSketchScene();
    sketch->translate(95, 175);
    sketch->rotate(Processing::radians(-90));
    // Turned pieces that meet at whole pixels must meet exactly, or seams open between them.
    EXPECT_EQ(sketch->toPosition(-75, -75), (Vec3{20, -250, 0}));
    // Turning (75, 75) by -90 gives (75, -75), and adding (95, 175) gives (170, 100), which is
    // world (170, -100). The comparison is exact, so the tiny non-zero cosine that floats give for
    // 90 degrees must not reach the result.
    EXPECT_EQ(sketch->toPosition(75, 75), (Vec3{170, -100, 0}));
}
