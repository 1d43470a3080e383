// CPU per frame of the lobby as a new player first sees it (the shipped scene, headless at
// 640 x 1136, drawn every frame), beside a plain SDL program that puts the same finished
// picture on the same kind of offscreen software renderer with one full-screen copy: the
// least any program showing that screen must do each frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "engine/platform/Application.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 1136;

std::vector<Color32> lobbyPicture;

void BM_LobbyFrame(benchmark::State& state) {
    Harness h(kWidth, kHeight);
    h.app().renderer().setDrawing(true);
    h.loadScene("Lobby");
    h.stepSeconds(2);
    if (auto shot = h.screenshot()) lobbyPicture.assign(shot->data(), shot->data() + shot->width() * shot->height());
    for (auto _ : state) h.step();
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMillisecond);

void BM_PlainSdlLobbyFrame(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    if (lobbyPicture.size() == size_t(kWidth) * kHeight)
        SDL_UpdateTexture(texture, nullptr, lobbyPicture.data(), kWidth * 4);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 244, 239, 230, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_PlainSdlLobbyFrame)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto reporter = summaryReporter("CPU per frame, lobby", "BM_LobbyFrame", "BM_PlainSdlLobbyFrame", "ms");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
