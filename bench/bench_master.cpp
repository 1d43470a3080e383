// Loading the master tables and the string table, and building one mosaic of a 600 x 400
// picture (240,000 blends) beside a plain copy of the same pixels. The mosaic should stay
// under 2 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "master/MasterManager.h"
#include "master/StringManager.h"
#include "puzzle/SpriteLogic.h"

namespace {

engine::Harness& harness() {
    static engine::Harness h;
    return h;
}

std::shared_ptr<engine::Texture> picture() {
    auto t = engine::Texture::create(600, 400);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) t->setPixel(x, y, {uint8_t(x * 3), uint8_t(y * 5), uint8_t(x ^ y), 255});
    return t;
}

// The shipped overlay when the build has it; otherwise an outline of our own, so the blends
// are measured either way.
void ensureOverlay() {
    if (engine::Resources::resolve(Quillory::SpriteLogic::MOSAIC_OVERLAY, {".png", ".svg"})) return;
    auto dir = std::filesystem::temp_directory_path() / "quillory-bench-overlay";
    std::filesystem::create_directories(dir / "Sprites/Parts");
    auto overlay = engine::Texture::create(100, 100, {0, 0, 0, 40});
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (x < 3 || y < 3 || x > 96 || y > 96) overlay->setPixel(x, y, {255, 255, 255, 220});
    overlay->savePng(dir / "Sprites/Parts/puzzle_selTex_x1.png");
    auto previous = engine::Resources::root();
    engine::Resources::setRoot(dir);
    Quillory::SpriteLogic::createMosaicTexture(engine::Texture::create(600, 400), 1);  // caches the overlay
    engine::Resources::setRoot(previous);
}

void BM_LoadMasterTables(benchmark::State& state) {
    harness();
    auto manager = Quillory::MasterManager::getInstance();
    for (auto _ : state) {
        manager->load();
        benchmark::DoNotOptimize(manager->artMasterList.data());
    }
    state.counters["arts"] = double(manager->artMasterList.size());
    state.counters["tracks"] = double(manager->soundMasterList.size());
}
BENCHMARK(BM_LoadMasterTables)->Unit(benchmark::kMicrosecond);

void BM_LoadStringTable(benchmark::State& state) {
    harness();
    auto strings = StringManager::Instance();
    for (auto _ : state) {
        strings->load();
        benchmark::DoNotOptimize(strings->masterList().data());
    }
    state.counters["keys"] = double(strings->masterList().size());
}
BENCHMARK(BM_LoadStringTable)->Unit(benchmark::kMicrosecond);

void BM_Mosaic600x400(benchmark::State& state) {
    harness();
    ensureOverlay();
    auto source = picture();
    double mosaicSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto mosaic = Quillory::SpriteLogic::createMosaicTexture(source, 12);
        mosaicSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(mosaic->data());
    }

    // The same pixels copied once into a new texture: the floor any mosaic must stand on.
    const int copies = 500;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; ++i) {
        auto copy = engine::Texture::create(600, 400);
        std::memcpy(copy->data(), source->data(), size_t(600) * 400 * sizeof(engine::Color32));
        benchmark::DoNotOptimize(copy->data());
    }
    const double copySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / copies;
    const double perMosaic = mosaicSeconds / double(state.iterations());
    state.counters["plain_copy_us"] = copySeconds * 1e6;
    state.counters["ratio_to_copy"] = perMosaic / copySeconds;
    state.counters["under_2ms"] = perMosaic < 0.002 ? 1 : 0;
}
BENCHMARK(BM_Mosaic600x400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
