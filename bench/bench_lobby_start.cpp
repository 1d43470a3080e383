// Cold start of the lobby as a user starts it (the shipped binary in a window, a fresh data
// folder, one frame), its CPU, wall time and peak memory, beside a plain SDL program that
// opens a window of the same size and presents one frame. Both run as child processes so
// their own resource counts are read. Needs a display:
//   Xvfb :99 & DISPLAY=:99 build/bench/bench_lobby_start [runs]
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchSummary.h"

namespace fs = std::filesystem;

namespace {

struct Usage {
    double cpu = -1, wall = 0, peakMiB = 0;
};

fs::path gameBinary(const char* self) {
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::path(self), ec).parent_path();
    for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path())
        if (fs::is_regular_file(dir / "quillory", ec)) return dir / "quillory";
    return {};
}

// Runs `child` in a forked process and reads its resource use.
Usage measure(const std::function<void()>& child) {
    Usage u;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stderr)) {}
        child();
        _exit(127);
    }
    int status = 0;
    rusage r{};
    if (wait4(pid, &status, 0, &r) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return u;
    u.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    u.cpu = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
    u.peakMiB = double(r.ru_maxrss) / 1024.0;
    return u;
}

void startLobby(const fs::path& binary) {
    char dir[] = "/tmp/quillory-lobby-XXXXXX";
    std::string data = mkdtemp(dir);
    std::vector<std::string> args = {binary.string(), "--scene", "Lobby", "--window", "540x960", "--mute",
                                     "--data-dir", data, "--frames", "1"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
}

void bareWindow() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("plain", 0, 0, 540, 960, SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_SetRenderDrawColor(renderer, 244, 239, 230, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    _exit(0);
}

Usage median(std::vector<Usage> runs) {
    auto mid = [&](auto field) {
        std::vector<double> v;
        for (auto& r : runs) v.push_back(r.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {mid(&Usage::cpu), mid(&Usage::wall), mid(&Usage::peakMiB)};
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::puts("bench_lobby_start: no display; run it under Xvfb (DISPLAY=:99)");
        return 0;
    }
    fs::path binary = gameBinary(argv[0]);
    if (binary.empty()) {
        std::puts("bench_lobby_start: build the game first (the quillory binary is not beside bench/)");
        return 1;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<Usage> game, plain;
    for (int i = 0; i < runs; ++i) {
        game.push_back(measure([&] { startLobby(binary); }));
        plain.push_back(measure(bareWindow));
        if (game.back().cpu < 0 || plain.back().cpu < 0) {
            std::puts("bench_lobby_start: a run failed");
            return 1;
        }
    }
    Usage g = median(game), p = median(plain);
    std::printf("%-22s %10s %10s %10s\n", "", "CPU s", "wall s", "peak MiB");
    std::printf("%-22s %10.3f %10.3f %10.1f\n", "lobby, first frame", g.cpu, g.wall, g.peakMiB);
    std::printf("%-22s %10.3f %10.3f %10.1f\n", "plain SDL window", p.cpu, p.wall, p.peakMiB);
    std::printf("%-22s %10.2f %10.2f %10.2f\n", "ratio", g.cpu / p.cpu, g.wall / p.wall, g.peakMiB / p.peakMiB);
    benchSummary("cold start to the first lobby frame", g.wall, p.wall, "s wall");
    benchSummary("peak memory in the lobby", g.peakMiB, p.peakMiB, "MiB");
    return 0;
}
