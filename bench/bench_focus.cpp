// What the keyboard's focus costs a lobby frame (headless, drawn every frame, the ring hidden,
// shown and still, and moved by an arrow key every frame), and the puzzle frame with the board's
// cursor shown. The still frames should cost what the lobby costs without a keyboard at all.
#include <benchmark/benchmark.h>

#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FocusNavigator.h"
#include "puzzle/GameSceneManager.h"

using namespace engine;

namespace {

void lobby(Harness& h) {
    h.app().renderer().setDrawing(true);
    h.loadScene("Lobby");
    h.stepSeconds(3);
    h.pressKey(KeyCode::Escape);  // the hint popup
    h.stepSeconds(1);
}

void BM_LobbyFrameRingHidden(benchmark::State& state) {
    Harness h;
    lobby(h);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_LobbyFrameRingHidden)->Unit(benchmark::kMillisecond);

void BM_LobbyFrameRingShown(benchmark::State& state) {
    Harness h;
    lobby(h);
    h.pressKey(KeyCode::DownArrow);
    if (!FocusNavigator::current()->ringShown()) state.SkipWithError("the ring did not show");
    for (auto _ : state) h.step();
}
BENCHMARK(BM_LobbyFrameRingShown)->Unit(benchmark::kMillisecond);

void BM_LobbyFrameFocusMoved(benchmark::State& state) {
    Harness h;
    lobby(h);
    h.pressKey(KeyCode::DownArrow);
    int i = 0;
    for (auto _ : state) {
        // Back and forth between two elements, a move every frame.
        KeyCode key = (i++ / 2) % 2 ? KeyCode::UpArrow : KeyCode::DownArrow;
        if (i % 2) h.keyDown(key);
        else h.keyUp(key);
        h.step();
    }
}
BENCHMARK(BM_LobbyFrameFocusMoved)->Unit(benchmark::kMillisecond);

void BM_PuzzleFrameCursorShown(benchmark::State& state) {
    Harness h;
    h.app().renderer().setDrawing(true);
    Quillory::GameSceneManager::setArtId(110, Quillory::Difficulty::NORMAL);
    h.loadScene("Game");
    h.stepSeconds(2);
    h.pressKey(KeyCode::RightArrow);
    for (auto _ : state) h.step();
}
BENCHMARK(BM_PuzzleFrameCursorShown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
