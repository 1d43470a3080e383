// The shared screens over a busy frame: the status header, a dialog and a 30-coin burst in
// flight over the 300-sprite field of bench_render (standing in for the puzzle board under
// the result), headless at 640 x 1136 and 30 frames a second, against the same frame without
// them. The burst starts again whenever it lands, so every measured frame has coins flying.
// Target: the overlays cost at most 1.3 x the bare frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineSpriteField.h"
#include "RatioReporter.h"
#include "data/DatabaseManager.h"
#include "data/PlayerCoinDataLogic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "screenkit/DialogManager.h"
#include "screenkit/EffectCanvas.h"
#include "screenkit/StatusHeaderCanvas.h"

using namespace engine;
using namespace Quillory;

namespace {

class BoardScene {
public:
    explicit BoardScene(bool overlays) {
        Time::setTargetFrameRate(30);
        app_ = spritefield::startHeadless();
        auto cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setLocalPosition({0, 0, -10});
        auto c = cam->addComponent<Camera>();
        c->orthographicSize = spritefield::kHeight / 200.f;
        c->backgroundColor = Color32{244, 239, 230, 255}.toColor();
        quads_ = spritefield::field();
        sprites_ = spritefield::buildObjects(quads_);
        auto db = DatabaseManager::i();
        db->loadAll();
        db->initializeDataList();
        if (overlays) addOverlays();
    }
    ~BoardScene() { World::get().clear(); }

    void frame() {
        spritefield::turn(quads_, sprites_, n_++);
        app_->step();
    }
    size_t coinsInFlight() const {
        auto earn = EffectCanvas::getInsntace()->gameObject().find("Earn");
        return earn && earn->activeSelf() ? earn->childCount() - 3 : 0;
    }
    Application& app() { return *app_; }

private:
    void addOverlays() {
        PlayerCoinDataLogic::attach(1234);
        auto header = StatusHeaderCanvas::getInstance();
        header->show();
        DialogManager::getInsntace()->add({.body = "You cleared the picture in 42 seconds.\nGold star!",
                                           .buttons = {"OK", "Watch a video"}, .auto_hide = false});
        target_ = header->gameObject().find("Window/Header/CoinContainer/Image");
        burst();
    }
    void burst() {
        EffectCanvas::getInsntace()->showCoins(360, 3, target_, [this] { burst(); });
    }

    std::unique_ptr<Application> app_;
    std::vector<spritefield::Quad> quads_;
    std::vector<Ref<GameObject>> sprites_;
    Ref<GameObject> target_;
    int n_ = 0;
};

void run(benchmark::State& state, bool overlays) {
    BoardScene scene(overlays);
    // Past the first frames, where the dialog comes up and the texts are rasterised.
    for (int i = 0; i < 10; ++i) scene.frame();
    size_t flying = 0;
    for (auto _ : state) {
        scene.frame();
        flying += scene.coinsInFlight();
    }
    state.counters["coins"] = benchmark::Counter(double(flying), benchmark::Counter::kAvgIterations);
    state.SetLabel(std::to_string(scene.app().renderer().device().lastFrameBatches()) + " renderer calls a frame");
}

void BM_BoardFrame(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond);

void BM_BoardFrameWithHeaderDialogAndCoins(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_BoardFrameWithHeaderDialogAndCoins)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_BoardFrameWithHeaderDialogAndCoins", "BM_BoardFrame", 1.3,
                           "CPU per frame, with the header, a dialog and 30 coins / without");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
