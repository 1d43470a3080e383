// Cold starts of the shipped binary in a window, exactly as shipped (a fresh data folder, one
// frame, muted): the lobby as a user starts it and the developer scene ToolkitSheet, beside
// bare_window (bench/bare_window.c, built beside this program), a bare SDL window opened and
// presented once: the floor of any SDL program's cold start. Each run is a child process of
// its own, so its own CPU (user + system), wall time and peak memory are read; the runs
// alternate between the anchor and the starts, all on the one CPU this benchmark started on.
// Needs a display:
//   Xvfb :99 & DISPLAY=:99 build/bench/bench_lobby_start [runs]
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSummary.h"

namespace fs = std::filesystem;

namespace {

// ToolkitSheet's start against the bare window's, in CPU and in peak memory.
constexpr double kTargetRatio = 1.3, kMemoryTarget = 1.2;

struct Usage {
    double cpuMs = -1, wallMs = 0, peakMiB = 0;
};

fs::path besideSelf(const char* self, const char* name, int levelsUp) {
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::path(self), ec).parent_path();
    for (int up = 0; up <= levelsUp && !dir.empty(); ++up, dir = dir.parent_path())
        if (fs::is_regular_file(dir / name, ec)) return dir / name;
    return {};
}

// Runs `args` as a child process (its output discarded) and reads its resource use; a run
// that fails reads as cpuMs < 0.
Usage measure(const std::vector<std::string>& args) {
    Usage u;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout)) {}
        if (std::freopen("/dev/null", "w", stderr)) {}
        std::vector<char*> argv;
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage r{};
    if (wait4(pid, &status, 0, &r) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return u;
    u.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    u.cpuMs = double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-3;
    u.peakMiB = double(r.ru_maxrss) / 1024.0;
    return u;
}

Usage startScene(const fs::path& binary, const std::string& scene) {
    char dir[] = "/tmp/quillory-start-XXXXXX";
    if (!mkdtemp(dir)) return {};
    Usage u = measure({binary.string(), "--scene", scene, "--window", "540x960", "--mute", "--data-dir", dir, "--frames", "1"});
    std::error_code ec;
    fs::remove_all(dir, ec);
    return u;
}

Usage median(const std::vector<Usage>& runs) {
    auto mid = [&](double Usage::*field) {
        std::vector<double> v;
        for (auto& r : runs) v.push_back(r.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {mid(&Usage::cpuMs), mid(&Usage::wallMs), mid(&Usage::peakMiB)};
}

double fastest(const std::vector<Usage>& runs) {
    double best = runs.front().cpuMs;
    for (auto& r : runs) best = std::min(best, r.cpuMs);
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::puts("bench_lobby_start: no display; run it under Xvfb (DISPLAY=:99)");
        return 0;
    }
    fs::path binary = besideSelf(argv[0], "quillory", 3);
    fs::path anchor = besideSelf(argv[0], "bare_window", 0);
    if (binary.empty() || anchor.empty()) {
        std::puts("bench_lobby_start: build the game and the anchor first (quillory above bench/, bench/bare_window)");
        return 1;
    }
    // One CPU for every run, so that no run is spread over idle cores or moved mid-way.
    const int cpu = sched_getcpu();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (cpu < 0 || sched_setaffinity(0, sizeof one, &one) != 0) std::puts("bench_lobby_start: could not pin to one CPU");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    struct Start {
        const char* label;
        const char* scene;
        std::vector<Usage> runs;
    } starts[] = {{"ToolkitSheet, first frame", "ToolkitSheet", {}}, {"lobby, first frame", "Lobby", {}}};
    std::vector<Usage> bare;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(measure({anchor.string()}));
        for (Start& s : starts) s.runs.push_back(startScene(binary, s.scene));
        bool failed = bare.back().cpuMs < 0;
        for (Start& s : starts) failed = failed || s.runs.back().cpuMs < 0;
        if (failed) {
            std::puts("bench_lobby_start: a run failed");
            return 1;
        }
    }

    const Usage b = median(bare);
    std::printf("cold start, median of %d on CPU %d  %9s %9s %9s %9s %10s\n", runs, cpu, "CPU ms", "fastest", "wall ms",
                "peak MiB", "CPU ratio");
    std::printf("%-34s %9.1f %9.1f %9.1f %9.1f\n", "bare SDL window (bare_window)", b.cpuMs, fastest(bare), b.wallMs, b.peakMiB);
    for (const Start& s : starts) {
        const Usage g = median(s.runs);
        std::printf("%-34s %9.1f %9.1f %9.1f %9.1f %10.2f\n", s.label, g.cpuMs, fastest(s.runs), g.wallMs, g.peakMiB, g.cpuMs / b.cpuMs);
    }
    const Usage sheet = median(starts[0].runs), lobby = median(starts[1].runs);
    std::printf("target: ToolkitSheet's CPU at most %.2f x the bare window's (now %.2f), its peak memory at most %.2f x (now %.2f)\n",
                kTargetRatio, sheet.cpuMs / b.cpuMs, kMemoryTarget, sheet.peakMiB / b.peakMiB);
    benchSummary("cold start CPU, ToolkitSheet", sheet.cpuMs, b.cpuMs, "ms CPU");
    benchSummary("cold start CPU, lobby", lobby.cpuMs, b.cpuMs, "ms CPU");
    benchSummary("cold start to the first lobby frame", lobby.wallMs / 1e3, b.wallMs / 1e3, "s wall");
    benchSummary("peak memory, ToolkitSheet", sheet.peakMiB, b.peakMiB, "MiB");
    benchSummary("peak memory in the lobby", lobby.peakMiB, b.peakMiB, "MiB");
    return 0;
}
