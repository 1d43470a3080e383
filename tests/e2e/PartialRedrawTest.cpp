#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tools/tour/TourShots.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "puzzle/GameBoardManager.h"

using namespace engine;
using namespace Quillory;

namespace {

// Every frame of a play drawn as the renderer draws it, only where it changed, held beside the
// same frame drawn whole. The software renderer's copies may differ by two shades between the
// two (a tinted copy kept from an earlier frame); anything more is a wrong picture.
constexpr int kShadeAllowance = 2;

class PartialRedrawCheck {
public:
    explicit PartialRedrawCheck(Harness& h) : render_(h.app().renderer()) {
        render_.setDrawing(true);
        render_.setFrameObserver([this](RenderDevice& device) { check(device); });
    }
    ~PartialRedrawCheck() { render_.setFrameObserver({}); }
    PartialRedrawCheck(const PartialRedrawCheck&) = delete;
    PartialRedrawCheck& operator=(const PartialRedrawCheck&) = delete;

    int partialFrames() const { return partialFrames_; }
    int drawnFrames() const { return frame_; }
    int wrongFrames() const { return wrongFrames_; }
    const std::string& firstWrong() const { return firstWrong_; }

private:
    void check(RenderDevice& device) {
        ++frame_;
        if (device.lastDamage().empty()) return;
        ++partialFrames_;
        auto partial = device.readPixels();
        auto whole = device.redrawWhole();
        ASSERT_TRUE(partial && whole);
        const int w = partial->width(), n = w * partial->height();
        int wrong = 0, x0 = w, y0 = n, x1 = -1, y1 = -1, worst = 0;
        for (int i = 0; i < n; ++i) {
            const Color32 a = partial->data()[i], b = whole->data()[i];
            // The colour is the picture: a window shows no alpha (and the blitters leave a few
            // shades of it where they blend onto an opaque screen).
            const int off = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (off <= kShadeAllowance) continue;
            ++wrong;
            worst = std::max(worst, off);
            x0 = std::min(x0, i % w), x1 = std::max(x1, i % w), y0 = std::min(y0, i / w), y1 = std::max(y1, i / w);
        }
        if (wrong == 0 || wrongFrames_++ > 0) return;
        std::ostringstream s;
        s << "frame " << frame_ << ": " << wrong << " pixels off by up to " << worst << " shades in [" << x0 << "," << y0
          << " - " << x1 << "," << y1 << "]; redrawn:";
        for (const Rect& r : device.lastDamage()) s << " [" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
        firstWrong_ = s.str();
    }
    RenderSystem& render_;
    int frame_ = 0, partialFrames_ = 0, wrongFrames_ = 0;
    std::string firstWrong_;
};

}  // namespace

namespace Quillory {
void PrintTo(const TourShot& shot, std::ostream* out) { *out << shot.name; }
}  // namespace Quillory

namespace {

class PartialRedrawOfEveryScreen : public ::testing::TestWithParam<TourShot> {};

TEST_P(PartialRedrawOfEveryScreen, EveryFrameEqualsTheWholeRedraw) {
    SystemLanguage::set("en");
    Harness h;
    PartialRedrawCheck check(h);
    GetParam().play(h, kTourEnglish);
    // A little longer at rest: what keeps moving (a turning disc, a pulsing button) is checked too.
    h.stepSeconds(1);
    EXPECT_EQ(check.wrongFrames(), 0) << check.firstWrong();
    RecordProperty("partialFrames", check.partialFrames());
    World::get().unloadScene();
}

INSTANTIATE_TEST_SUITE_P(Tour, PartialRedrawOfEveryScreen, ::testing::ValuesIn(tourShots()),
                         [](const ::testing::TestParamInfo<TourShot>& info) { return info.param.name; });

// A played stretch of the puzzle: seeded drags of tiles onto other cells, some let go half
// way, and taps anywhere. Whatever the input changes, the partly redrawn frame is the whole one.
TEST(PartialRedraw, ARecordedPlayDrawsEveryFrameAsAWholeRedrawWould) {
    SystemLanguage::set("en");
    Harness h;
    PartialRedrawCheck check(h);
    for (const TourShot& shot : tourShots())
        if (shot.name == "puzzle") shot.play(h, kTourEnglish);
    auto board = GameBoardManager::getInstance();
    ASSERT_TRUE(board);
    const int cells = int(board->tileDataList.size());
    ASSERT_GT(cells, 4);
    Random::initState(20270104);
    for (int i = 0; i < 30; ++i) {
        const Vec2 a = board->cellPosition(Random::range(0, cells)), b = board->cellPosition(Random::range(0, cells));
        switch (Random::range(0, 3)) {
            case 0:
                h.dragWorld({a.x, a.y, 0}, {b.x, b.y, 0}, 8);
                break;
            case 1:
                h.pointerDownWorld({a.x, a.y, 0});
                h.step(2);
                h.pointerMoveWorld({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
                h.step(3);
                h.pointerUpWorld({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
                break;
            default: h.tap({float(Random::range(0, 640)), float(Random::range(0, 1136))}); break;
        }
        h.step(10);
    }
    EXPECT_EQ(check.wrongFrames(), 0) << check.firstWrong();
    // Most of the play's frames were drawn in part; a check that saw few would prove little.
    EXPECT_GT(check.partialFrames(), 100) << check.drawnFrames() << " frames drawn";
    World::get().unloadScene();
}

}  // namespace
