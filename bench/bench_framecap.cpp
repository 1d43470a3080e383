// CPU cost of a still scene in a real window at 30 fps, beside a plain SDL loop that clears
// and presents the same window at 30 fps. Needs a display (run under Xvfb on a server):
//   Xvfb :99 & DISPLAY=:99 build/bench/bench_framecap [seconds]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace {

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double plainLoop(int width, int height, double seconds) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("plain", 0, 0, width, height, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    const double slot = 1.0 / 30.0;
    double cpu0 = cpuSeconds();
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < int(seconds * 30); ++frame) {
        auto frameStart = std::chrono::steady_clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(renderer, 244, 239, 230, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(slot));
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = cpuSeconds() - cpu0;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::printf("plain SDL loop : %.3f s CPU over %.2f s wall\n", cpu, wall);
    return cpu;
}

double engineLoop(int width, int height, double seconds) {
    engine::AppOptions o;
    o.scene = std::getenv("BENCH_SCENE") ? std::getenv("BENCH_SCENE") : "Boot";
    o.windowWidth = width;
    o.windowHeight = height;
    o.frames = int(seconds * 30);
    o.mute = true;
    char dir[] = "/tmp/quillory-bench-XXXXXX";
    o.dataDir = mkdtemp(dir);
    engine::Application app(o);
    if (!app.init()) return -1;
    engine::Time::setTargetFrameRate(30);
    engine::Time::setVSync(false);
    double cpu0 = cpuSeconds();
    auto start = std::chrono::steady_clock::now();
    app.run();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = cpuSeconds() - cpu0;
    std::printf("engine, still  : %.3f s CPU over %.2f s wall\n", cpu, wall);
    return cpu;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::puts("bench_framecap: no display; run it under Xvfb (DISPLAY=:99)");
        return 0;
    }
    double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    const int width = 540, height = 960;
    SDL_Init(SDL_INIT_EVENTS);
    double plain = plainLoop(width, height, seconds);
    double ours = engineLoop(width, height, seconds);
    if (plain > 0 && ours > 0) std::printf("ratio engine / plain: %.2f (target <= 1.20)\n", ours / plain);
    return 0;
}
