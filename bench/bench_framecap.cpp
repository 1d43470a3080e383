// CPU cost of the shipped program in a real window, beside a plain SDL loop that clears and
// presents a window of the same size at the same frame rate. The game runs exactly as a user
// starts it (its own binary, vsync and frame rate as each scene sets them, no flags but the
// window, the scene, a data folder and --mute); two runs of different lengths cancel out the
// start-up, leaving the cost and the rate of the running frames. Needs a display:
//   Xvfb :99 & DISPLAY=:99 build/bench/bench_framecap [seconds]
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BenchSummary.h"

namespace fs = std::filesystem;

namespace {

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The game binary sits at the top of the build folder, above bench/.
fs::path gameBinary(const char* self) {
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::path(self), ec).parent_path();
    for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path())
        if (fs::is_regular_file(dir / "quillory", ec)) return dir / "quillory";
    return {};
}

struct Usage {
    double cpu = -1, wall = 0;
};

// One run of the shipped program for `frames` frames; its CPU (user + system) and wall time.
Usage runGame(const fs::path& binary, const std::string& scene, int frames, const std::string& dataDir) {
    Usage u;
    std::vector<std::string> args = {binary.string(), "--scene", scene, "--window", "540x960", "--mute",
                                     "--data-dir", dataDir, "--frames", std::to_string(frames)};
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (std::freopen("/dev/null", "w", stderr)) {}
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage r{};
    if (wait4(pid, &status, 0, &r) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return u;
    u.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    u.cpu = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
    return u;
}

// Clears and presents a window of the game's size at `fps`, sleeping out each frame.
double plainLoop(int fps, double seconds) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("plain", 0, 0, 540, 960, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    const double slot = 1.0 / fps;
    double cpu0 = cpuSeconds();
    for (int frame = 0; frame < int(seconds * fps); ++frame) {
        auto frameStart = std::chrono::steady_clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(renderer, 244, 239, 230, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(slot));
    }
    double cpu = cpuSeconds() - cpu0;
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return cpu / seconds;
}

struct Scene {
    const char* name;
    const char* kind;
};

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::puts("bench_framecap: no display; run it under Xvfb (DISPLAY=:99)");
        return 0;
    }
    fs::path binary = gameBinary(argv[0]);
    if (binary.empty()) {
        std::puts("bench_framecap: build the game first (the quillory binary is not beside bench/)");
        return 1;
    }
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    char dir[] = "/tmp/quillory-bench-XXXXXX";
    const std::string dataDir = mkdtemp(dir);
    SDL_Init(SDL_INIT_EVENTS);
    // Counted in frames, so only scenes that step every frame: a still screen waits for input
    // instead (bench_window_frames measures it over time).
    const Scene scenes[] = {{"Lobby", "lobby"}, {"SamesScene", "animating"}, {"ToolkitSheet", "animating"}};
    std::printf("%-14s %-10s %8s %12s %12s %7s\n", "scene", "kind", "fps", "engine CPU", "plain CPU", "ratio");
    for (const Scene& s : scenes) {
        // Short and long runs at a guessed 60 fps; their difference is the running frames alone.
        const int shortFrames = 30, longFrames = 30 + int(seconds * 60);
        Usage a = runGame(binary, s.name, shortFrames, dataDir), b = runGame(binary, s.name, longFrames, dataDir);
        if (a.cpu < 0 || b.cpu < 0 || b.wall <= a.wall) {
            std::printf("%-14s %-10s   (did not run)\n", s.name, s.kind);
            continue;
        }
        double wall = b.wall - a.wall;
        double fps = (longFrames - shortFrames) / wall;
        int rate = fps > 45 ? 60 : 30;  // the scene's own rate: sketches 60, the game's screens 30
        double engine = (b.cpu - a.cpu) / wall;
        double plain = plainLoop(rate, seconds);
        std::printf("%-14s %-10s %8.1f %11.1f%% %11.1f%% %7.2f\n", s.name, s.kind, fps, engine * 100, plain * 100,
                    plain > 0 ? engine / plain : 0.0);
        if (std::string(s.name) == "Lobby") benchSummary("idle CPU, lobby left alone", engine * 100, plain * 100, "% core");
    }
    std::printf("target: a still scene well under 30 %% of a core, close to the plain loop at its rate\n");
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    return 0;
}
