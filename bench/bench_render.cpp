// A frame of 300 sprites (a third turning, all alpha-blended) at 640 x 1136, headless: the
// engine's whole frame (updates, sorting, batching, drawing) beside the plain SDL program of
// plain_sdl_sprites.cpp drawing the same quads. Target: at most 1.5 x the plain program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "EngineSpriteField.h"
#include "RatioReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The sprite field as scene objects: 100 pixels a world unit, the camera centred on the screen.
class EngineField {
public:
    EngineField() {
        app_ = spritefield::startHeadless();
        auto cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        auto c = cam->addComponent<Camera>();
        c->orthographicSize = spritefield::kHeight / 200.f;
        c->backgroundColor = Color32{244, 239, 230, 255}.toColor();
        quads_ = spritefield::field();
        objects_ = spritefield::buildObjects(quads_);
    }
    ~EngineField() { World::get().clear(); }

    // One whole frame; turning sprites turn a degree (clockwise on screen, as in the plain one).
    void frame(int n, bool turn) {
        if (turn)
            spritefield::turn(quads_, objects_, n);
        app_->step();
    }

    Application& app() { return *app_; }

private:
    std::unique_ptr<Application> app_;
    std::vector<spritefield::Quad> quads_;
    std::vector<Ref<GameObject>> objects_;
};

void BM_EngineSprites(benchmark::State& state) {
    EngineField field;
    int n = 0;
    field.frame(n++, true);
    for (auto _ : state) field.frame(n++, true);
    state.SetLabel(std::to_string(field.app().renderer().device().lastFrameBatches()) + " renderer calls a frame");
}
BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMillisecond);

// Nothing moves: the frame's drawing calls match the last frame's and nothing is rasterised.
void BM_EngineSpritesStill(benchmark::State& state) {
    EngineField field;
    field.frame(0, true);
    for (auto _ : state) field.frame(0, false);
}
BENCHMARK(BM_EngineSpritesStill)->Unit(benchmark::kMillisecond);

void BM_PlainSdlSprites(benchmark::State& state) {
    spritefield::PlainRenderer plain;
    int n = 0;
    plain.frame(n++);
    for (auto _ : state) plain.frame(n++);
}
BENCHMARK(BM_PlainSdlSprites)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_EngineSprites", "BM_PlainSdlSprites", 1.5);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
