// The puzzle scene headless at 640 x 1136, drawn every frame: CPU per frame while a tile is
// carried round the board and while a column is dragged to and fro, beside a plain SDL program
// drawing the same 24 pieces (one texture, one call per piece) on the same kind of offscreen
// software renderer; and the scene's start (picture cut, board built, first frame drawn).
// The software renderer's pixel fill dominates a drawn frame (the scene also draws the board's
// card and well, 24 outlines and four canvases), so the same frames are also timed undrawn: the
// board's own per-frame work, which must stay a small share of the frame.
// The renderer draws again only where the frame changed (the carried tile's way), while the
// plain program draws every piece each frame.
// Targets: a carried or dragged frame at most 1.2 x the plain program, undrawn at most 0.25 x;
// a start under 100 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "puzzle/GameBoardManager.h"
#include "puzzle/GameSceneManager.h"
#include "puzzle/GameTile.h"

using namespace engine;
using Quillory::GameBoardManager;

namespace {

constexpr int kWidth = 640, kHeight = 1136;

// The scene started as the lobby starts it, every frame drawn.
std::unique_ptr<Harness> startScene(bool drawn = true) {
    Quillory::GameSceneManager::setArtId(110, Quillory::Difficulty::NORMAL);
    auto h = std::make_unique<Harness>(kWidth, kHeight);
    h->app().renderer().setDrawing(drawn);
    h->loadScene("Game");
    h->step(2);
    return h;
}

Vec3 cell(int box_id) {
    Vec2 p = GameBoardManager::getInstance()->cellPosition(box_id);
    return {p.x, p.y, 0};
}

// A point going round the middle of the board, one step a frame.
Vec3 circle(int n) {
    float a = float(n) * 0.15f;
    return {1.6f * std::cos(a), 0.9f * std::sin(a), 0};
}

void BM_CarriedTileFrame(benchmark::State& state) {
    auto h = startScene(state.range(0) != 0);
    h->pointerDownWorld(cell(9));
    h->step(3);
    int n = 0;
    for (auto _ : state) {
        h->pointerMoveWorld(circle(n++));
        h->step();
    }
    if (GameBoardManager::getInstance()->selected_tile_id == 0) state.SkipWithError("no tile was carried");
}
BENCHMARK(BM_CarriedTileFrame)->Unit(benchmark::kMillisecond)->ArgName("drawn")->Arg(1)->Arg(0);

void BM_DraggedLineFrame(benchmark::State& state) {
    auto h = startScene(state.range(0) != 0);
    h->tapUI("GameControllerCanvas/Canvas/GameButtons/LineButton");
    h->pointerDownWorld(cell(9));
    h->step(2);
    h->pointerMoveWorld(cell(10));
    h->step(2);
    int n = 0;
    for (auto _ : state) {
        Vec3 p = cell(9);
        p.x += 1.5f * std::sin(float(n++) * 0.2f);
        h->pointerMoveWorld(p);
        h->step();
    }
    if (GameBoardManager::getInstance()->selected_line_id == 0) state.SkipWithError("no line was dragged");
}
BENCHMARK(BM_DraggedLineFrame)->Unit(benchmark::kMillisecond)->ArgName("drawn")->Arg(1)->Arg(0);

// The 24 pieces of the started board, drawn straight with SDL from the picture's pixels; the
// carried piece goes round as in the engine's frame.
class PlainBoard {
public:
    PlainBoard() {
        auto h = startScene();
        auto board = GameBoardManager::getInstance();
        auto camera = Camera::main();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        for (const auto& object : board->tileObjectList) {
            auto tile = object->getComponent<Quillory::GameTile>();
            const auto& sprite = tile->tileData->sprite;
            const auto& t = sprite->texture();
            if (!texture_) {
                texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
                SDL_UpdateTexture(texture_, nullptr, t->data(), t->width() * 4);
                SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
                size_ = {float(t->width()), float(t->height())};
            }
            Piece p;
            p.rect = sprite->rect();
            Vec3 c = camera->worldToScreenPoint(tile->transform().position());
            p.centre = {c.x, float(kHeight) - c.y};
            Vec3 edge = camera->worldToScreenPoint(tile->transform().position() + Vec3{0.5f, 0, 0});
            p.half = edge.x - c.x;
            pieces_.push_back(p);
        }
        Vec3 o = camera->worldToScreenPoint({0, 0, 0});
        Vec3 u = camera->worldToScreenPoint({1, 0, 0});
        origin_ = {o.x, float(kHeight) - o.y};
        unit_ = u.x - o.x;
    }
    ~PlainBoard() {
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    PlainBoard(const PlainBoard&) = delete;
    PlainBoard& operator=(const PlainBoard&) = delete;

    void frame(int n) {
        SDL_SetRenderDrawColor(renderer_, 244, 239, 230, 255);
        SDL_RenderClear(renderer_);
        static const int quad[6] = {0, 1, 2, 0, 2, 3};
        Vec3 carried = circle(n);
        for (size_t i = 0; i < pieces_.size(); ++i) {
            const Piece& p = pieces_[i];
            Vec2 c = i == 8 ? Vec2{origin_.x + carried.x * unit_, origin_.y - carried.y * unit_} : p.centre;
            float u0 = p.rect.x / size_.x, u1 = (p.rect.x + p.rect.width) / size_.x;
            float v0 = 1 - (p.rect.y + p.rect.height) / size_.y, v1 = 1 - p.rect.y / size_.y;
            SDL_Vertex v[4] = {{{c.x - p.half, c.y - p.half}, {255, 255, 255, 255}, {u0, v0}},
                               {{c.x + p.half, c.y - p.half}, {255, 255, 255, 255}, {u1, v0}},
                               {{c.x + p.half, c.y + p.half}, {255, 255, 255, 255}, {u1, v1}},
                               {{c.x - p.half, c.y + p.half}, {255, 255, 255, 255}, {u0, v1}}};
            SDL_RenderGeometry(renderer_, texture_, v, 4, quad, 6);
        }
        SDL_RenderPresent(renderer_);
    }

private:
    struct Piece {
        Rect rect;
        Vec2 centre;
        float half = 0;
    };
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Vec2 size_{1, 1}, origin_{};
    float unit_ = 1;
    std::vector<Piece> pieces_;
};

void BM_PlainSdlBoardFrame(benchmark::State& state) {
    PlainBoard plain;
    int n = 0;
    plain.frame(n++);
    for (auto _ : state) plain.frame(n++);
}
BENCHMARK(BM_PlainSdlBoardFrame)->Unit(benchmark::kMillisecond);

// Loading "Game" up to its first drawn frame; the harness (window, audio, data folder) is made
// outside the timing. The picture comes from the sprite cache after the first start, as on a
// second visit in one session.
void BM_SceneStart(benchmark::State& state) {
    Quillory::GameSceneManager::setArtId(110, Quillory::Difficulty::NORMAL);
    for (auto _ : state) {
        state.PauseTiming();
        {
            Harness h(kWidth, kHeight);
            h.app().renderer().setDrawing(true);
            state.ResumeTiming();
            h.loadScene("Game");
            h.step(1);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneStart)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each frame against the plain program's, after the table.
void reportPuzzleFrames(TimesReporter::Times& cpu) {
    double plain = cpu["BM_PlainSdlBoardFrame"];
    if (plain <= 0) return;
    if (cpu["BM_CarriedTileFrame/drawn:1"] > 0)
        benchSummary("CPU per frame, puzzle (a tile carried)", cpu["BM_CarriedTileFrame/drawn:1"], plain, "ms");
    for (const char* name : {"BM_CarriedTileFrame", "BM_DraggedLineFrame"})
        for (int drawn : {1, 0}) {
            std::string key = std::string(name) + "/drawn:" + std::to_string(drawn);
            if (cpu[key] > 0)
                std::printf("CPU per frame, %s / plain SDL: %.2f (target <= %.2f)\n", key.c_str(), cpu[key] / plain,
                            drawn ? 1.2 : 0.25);
        }
}

}  // namespace

int main(int argc, char** argv) {
    // The very first start, with the picture read from its file and every template parsed.
    {
        Quillory::GameSceneManager::setArtId(110, Quillory::Difficulty::NORMAL);
        Harness h(kWidth, kHeight);
        h.app().renderer().setDrawing(true);
        auto t0 = std::chrono::steady_clock::now();
        h.loadScene("Game");
        h.step(1);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("first start of the puzzle scene (cold caches): %.1f ms (target < 100 ms)\n", ms);
    }
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter(reportPuzzleFrames);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
