// A sketch frame that draws 2,000 rectangles and 200 texts at 640 x 1136, headless: CPU time
// per frame of the whole frame (the sketch's draw, the pool, sorting and rasterising), and of
// the same frame without rasterising (what the sketch and its pool cost on their own). The
// pool must reach a steady state: no objects made and no sprites set after the first frames.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "sketch/Pooler.h"
#include "sketch/Processing.h"
#include "sketch/SpriteObject.h"

using namespace engine;

namespace {

constexpr int kRects = 2000;
constexpr int kTexts = 200;

// A busy sketch: a field of coloured rectangles that drift a little every frame, and a column
// of changing numbers and fixed labels over them.
class BusySketch : public Brakken::Processing {
protected:
    void setup() override { size(640, 1136); }
    void draw() override {
        background(244, 239, 230);
        for (int i = 0; i < kRects; ++i) {
            float x = float((i * 37) % 620);
            float y = float((i * 53) % 1116) + float((frameCount + i) % 7);
            fill(float((i * 11) % 255), float((i * 7) % 255), 180, 200);
            rect(x, y, 20, 20);
        }
        textSize(18);
        fill(34, 48, 74);
        for (int i = 0; i < kTexts; ++i) {
            float x = 40 + float(i % 10) * 62;
            float y = 30 + float(i / 10) * 54;
            // Half the texts change every frame, as scores and timers do.
            if (i % 2 == 0) text(frameCount % 1000 + i, x, y);
            else text("label", x, y);
        }
    }
};

class SketchRun {
public:
    explicit SketchRun(bool drawing) {
        AppOptions o;
        o.headless = true;
        o.mute = true;
        o.windowWidth = 640;
        o.windowHeight = 1136;
        char dir[] = "/tmp/quillory-bench-XXXXXX";
        o.dataDir = mkdtemp(dir);
        app_ = std::make_unique<Application>(o);
        app_->init();
        app_->renderer().setDrawing(drawing);
        auto cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        GameObject::create("BusySketch")->addComponent<BusySketch>();
        // Warm up: the pool grows to the frame's size, fonts and shapes load.
        for (int i = 0; i < 3; ++i) app_->step();
    }
    ~SketchRun() { World::get().clear(); }

    void frame() { app_->step(); }

    size_t made() const { return Brakken::Pooler::getInstance()->madeCount(); }
    int spriteSets() const {
        int n = 0;
        for (auto& o : Brakken::Pooler::getInstance()->spriteObjects()) n += o->getComponent<Brakken::SpriteObject>()->spriteChanges();
        return n;
    }

private:
    std::unique_ptr<Application> app_;
};

void runFrames(benchmark::State& state, bool drawing) {
    SketchRun run(drawing);
    size_t made = run.made();
    int sets = run.spriteSets();
    for (auto _ : state) run.frame();
    if (run.made() != made || run.spriteSets() != sets) state.SkipWithError("the pool did not reach a steady state");
    state.counters["objects"] = double(made);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_SketchFrame(benchmark::State& state) { runFrames(state, true); }
void BM_SketchFrameNoRaster(benchmark::State& state) { runFrames(state, false); }

}  // namespace

BENCHMARK(BM_SketchFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_SketchFrameNoRaster)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();
