// The mini-games as a player meets them in a window of any size: grids keep their gaps below
// scale 1, and every game is heard.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Texture.h"
#include "minigames/FillsLogic.h"
#include "minigames/SumsScript.h"
#include "tests/minigames/MiniGameFixture.h"

using namespace engine;

namespace {

bool isWhite(Color32 c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// Separate white stretches met walking from `from` to `to` (sketch points) on the screenshot.
int whiteRuns(Harness& h, const Texture& shot, Vec2 from, Vec2 to) {
    Vec2 a = h.worldToScreen(sketchPoint(from.x, from.y)), b = h.worldToScreen(sketchPoint(to.x, to.y));
    int steps = int(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)));
    int runs = 0;
    bool inside = false;
    for (int i = 0; i <= steps; ++i) {
        float t = steps ? float(i) / float(steps) : 0;
        int x = int(a.x + (b.x - a.x) * t), y = int(a.y + (b.y - a.y) * t);
        bool white = isWhite(shot.getPixel(x, y));
        if (white && !inside) ++runs;
        inside = white;
    }
    return runs;
}

struct GridCase {
    const char* scene;
    float left, top, pitch, cell;  // the first cell's corner, the step between cells, a cell's side
};

}  // namespace

// The default window on a 1080p desktop is 526 x 936, below scale 1: the one-pixel gaps
// between white cells must still part them, across and down.
TEST(MiniGameWindow, GridGapsSurviveAWindowBelowScaleOne) {
    const GridCase cases[] = {{"SumsScene", Orrin::SumsScript::slotX(0), Orrin::SumsScript::slotY(0), 80, 79},
                              {"FillsScene", Orrin::FillsLogic::cellX(0), Orrin::FillsLogic::cellY(0), 100, 99}};
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.scene);
        Harness h(526, 936);
        ASSERT_TRUE(h.loadScene(c.scene));
        h.step(2);
        auto shot = h.screenshot();
        ASSERT_TRUE(shot);
        // Just inside the top and left edges of the first row and column, clear of any face.
        const float inset = 4, span = 5 * c.pitch - 2 * inset;
        EXPECT_EQ(whiteRuns(h, *shot, {c.left + inset, c.top + inset}, {c.left + span, c.top + inset}), 5) << "across";
        EXPECT_EQ(whiteRuns(h, *shot, {c.left + inset, c.top + inset}, {c.left + inset, c.top + span}), 5) << "down";
        h.saveScreenshot(std::string("minigames_grid_526x936_") + c.scene);
    }
}

TEST(MiniGameWindow, EveryGameThatPlaysSoundHasAListener) {
    for (const char* scene : {"SumsScene", "MaketenScene", "SamesScene", "ColorsScene", "FillsScene", "ArtsScene"}) {
        Harness h;
        ASSERT_TRUE(h.loadScene(scene)) << scene;
        h.step(2);
        EXPECT_TRUE(AudioSystem::get().heard()) << scene;
    }
}
