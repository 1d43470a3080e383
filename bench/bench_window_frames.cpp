// CPU of the shipped program in a 540 x 960 window, exactly as shipped (its own binary, the
// renderer it picks, a fresh data folder, --mute), beside a plain SDL anchor showing the same:
//   - screens at rest with the music disc turning (the lobby, the puzzle) and ToolkitSheet
//     left alone, beside picture_disc (bench/picture_disc.c) given a screenshot of the same
//     screen: one full-window copy and one turning disc a frame at 30 fps;
//   - a tile carried round the puzzle board by the mouse (X11's XTest moves the pointer), beside
//     picture_disc on the puzzle's screenshot;
//   - still screens (the mini-game launcher, the consent screen), beside idle_loop
//     (bench/idle_loop.c): a clear and a present at 30 fps.
// Each run is a child process; its CPU (user + system, every thread) is read from /proc after a
// warm-up and again some seconds later, so start-up does not count. Program and anchor
// alternate in each round, all on the one CPU this benchmark started on. Needs a display:
//   Xvfb :99 & DISPLAY=:99 build/bench/bench_window_frames [seconds] [rounds]
#include <dlfcn.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchSummary.h"

namespace fs = std::filesystem;

namespace {

// Targets: at rest and left alone at most this many times the anchor; still screens at most
// kStillTarget of the plain loop.
constexpr double kRestTarget = 1.5, kDragTarget = 2.0, kSheetTarget = 2.0, kStillTarget = 0.3;
constexpr double kWarmUp = 2.5;

fs::path besideSelf(const char* self, const char* name, int levelsUp) {
    std::error_code ec;
    fs::path dir = fs::weakly_canonical(fs::path(self), ec).parent_path();
    for (int up = 0; up <= levelsUp && !dir.empty(); ++up, dir = dir.parent_path())
        if (fs::is_regular_file(dir / name, ec)) return dir / name;
    return {};
}

pid_t start(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout)) {}
        if (std::freopen("/dev/null", "w", stderr)) {}
        std::vector<std::string> copies = args;
        std::vector<char*> argv;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// User + system seconds of a running process and all its threads; < 0 once it is gone.
double cpuOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(in, text)) return -1;
    // The command name may hold spaces; the fields after it are plain numbers.
    size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (field == "Z" && i == 3) return -1;
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) stime = std::atof(field.c_str());
    }
    return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// The share of a core a process uses over `seconds` after the warm-up, `during` running
// meanwhile (it returns when the time is up); < 0 when the process died.
double coreShare(const std::vector<std::string>& args, double seconds, const std::function<void(double)>& during = {}) {
    pid_t pid = start(args);
    sleepSeconds(kWarmUp);
    double before = cpuOf(pid);
    auto t0 = std::chrono::steady_clock::now();
    if (during) during(seconds);
    else sleepSeconds(seconds);
    double after = cpuOf(pid);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    stop(pid);
    if (before < 0 || after < 0) return -1;
    return (after - before) / wall;
}

// The few Xlib and XTest calls that move and press the pointer, opened at run time: the
// benchmark needs no X development files, and without the libraries it skips the drag.
struct FakePointer {
    using Display = void;
    using Window = unsigned long;
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    int (*flush)(Display*) = nullptr;
    Window (*defaultRoot)(Display*) = nullptr;
    int (*queryTree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    int (*fetchName)(Display*, Window, char**) = nullptr;
    int (*freeData)(void*) = nullptr;
    int (*translate)(Display*, Window, Window, int, int, int*, int*, Window*) = nullptr;
    int (*motion)(Display*, int, int, int, unsigned long) = nullptr;
    int (*button)(Display*, unsigned int, int, unsigned long) = nullptr;
    Display* display = nullptr;

    bool open() {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!x11 || !xtst) return false;
        openDisplay = reinterpret_cast<decltype(openDisplay)>(dlsym(x11, "XOpenDisplay"));
        closeDisplay = reinterpret_cast<decltype(closeDisplay)>(dlsym(x11, "XCloseDisplay"));
        flush = reinterpret_cast<decltype(flush)>(dlsym(x11, "XFlush"));
        defaultRoot = reinterpret_cast<decltype(defaultRoot)>(dlsym(x11, "XDefaultRootWindow"));
        queryTree = reinterpret_cast<decltype(queryTree)>(dlsym(x11, "XQueryTree"));
        fetchName = reinterpret_cast<decltype(fetchName)>(dlsym(x11, "XFetchName"));
        freeData = reinterpret_cast<decltype(freeData)>(dlsym(x11, "XFree"));
        translate = reinterpret_cast<decltype(translate)>(dlsym(x11, "XTranslateCoordinates"));
        motion = reinterpret_cast<decltype(motion)>(dlsym(xtst, "XTestFakeMotionEvent"));
        button = reinterpret_cast<decltype(button)>(dlsym(xtst, "XTestFakeButtonEvent"));
        if (!openDisplay || !closeDisplay || !flush || !defaultRoot || !queryTree || !fetchName || !freeData ||
            !translate || !motion || !button)
            return false;
        display = openDisplay(nullptr);
        return display != nullptr;
    }
    // The top-left corner, on the screen, of the top-level window titled `title`.
    bool findWindow(const char* title, int& x, int& y) {
        Window root = defaultRoot(display), parent = 0, rootOut = 0, *children = nullptr;
        unsigned int count = 0;
        if (!queryTree(display, root, &rootOut, &parent, &children, &count)) return false;
        bool found = false;
        for (unsigned int i = count; i-- > 0 && !found;) {
            char* name = nullptr;
            if (fetchName(display, children[i], &name) && name) {
                if (std::strcmp(name, title) == 0) {
                    Window child = 0;
                    found = translate(display, children[i], root, 0, 0, &x, &y, &child) != 0;
                }
                freeData(name);
            }
        }
        if (children) freeData(children);
        return found;
    }
    void moveTo(int x, int y) {
        motion(display, -1, x, y, 0);
        flush(display);
    }
    void press(bool down) {
        button(display, 1, down ? 1 : 0, 0);
        flush(display);
    }
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        std::puts("bench_window_frames: no display; run it under Xvfb (DISPLAY=:99)");
        return 0;
    }
    const fs::path game = besideSelf(argv[0], "quillory", 3);
    const fs::path disc = besideSelf(argv[0], "picture_disc", 0), idle = besideSelf(argv[0], "idle_loop", 0);
    if (game.empty() || disc.empty() || idle.empty()) {
        std::puts("bench_window_frames: build the game and the anchors first (quillory above bench/, bench/picture_disc, bench/idle_loop)");
        return 1;
    }
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 5.0;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int cpu = sched_getcpu();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (cpu < 0 || sched_setaffinity(0, sizeof one, &one) != 0) std::puts("bench_window_frames: could not pin to one CPU");

    char folder[] = "/tmp/quillory-window-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const fs::path work = folder;
    // Every run starts from a fresh data folder, as a player's first start does.
    int runs = 0;
    auto gameArgs = [&](const std::string& scene, const std::vector<std::string>& more = {}) {
        fs::path data = work / ("data" + std::to_string(runs++));
        fs::create_directories(data);
        std::vector<std::string> a = {game.string(), "--scene", scene, "--window", "540x960", "--mute", "--data-dir", data.string()};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    auto screenshot = [&](const std::string& scene) {
        fs::path file = work / (scene + ".png");
        pid_t pid = start(gameArgs(scene, {"--frames", "90", "--screenshot", file.string()}));
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? file : fs::path();
    };

    FakePointer pointer;
    const bool canDrag = pointer.open();
    // Round the middle of the puzzle's board (540 x 960), from a tile picked up in its second row.
    bool lostWindow = false;
    auto dragRound = [&](double s) {
        int wx = 0, wy = 0;
        if (!pointer.findWindow("Quillory", wx, wy)) {
            lostWindow = true;
            sleepSeconds(s);
            return;
        }
        // The pointer comes to rest over the tile before the press, as a hand's would.
        pointer.moveTo(wx + 153, wy + 440);
        sleepSeconds(0.15);
        pointer.press(true);
        sleepSeconds(0.05);
        auto t0 = std::chrono::steady_clock::now();
        for (int n = 0;; ++n) {
            double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (t >= s) break;
            double a = t * 2.0;
            pointer.moveTo(wx + 270 + int(150 * std::cos(a)), wy + 480 + int(100 * std::sin(a)));
            sleepSeconds(1.0 / 60);
        }
        pointer.press(false);
    };

    struct Row {
        const char* figure;
        std::string scene;
        std::vector<std::string> anchor;
        double target;
        bool drag = false;
        std::vector<double> ours, plain;
    };
    std::vector<Row> rows;
    const fs::path lobbyShot = screenshot("Lobby"), gameShot = screenshot("Game"), sheetShot = screenshot("ToolkitSheet");
    if (lobbyShot.empty() || gameShot.empty() || sheetShot.empty()) {
        std::puts("bench_window_frames: a screenshot of a screen could not be taken");
        return 1;
    }
    const std::string anchorSeconds = std::to_string(int(std::ceil(kWarmUp + seconds + 2)));
    rows.push_back({"window CPU, lobby at rest, disc turning", "Lobby", {disc.string(), anchorSeconds, lobbyShot.string()}, kRestTarget});
    rows.push_back({"window CPU, puzzle at rest, disc turning", "Game", {disc.string(), anchorSeconds, gameShot.string()}, kRestTarget});
    rows.push_back({"window CPU, ToolkitSheet left alone", "ToolkitSheet", {disc.string(), anchorSeconds, sheetShot.string()}, kSheetTarget});
    if (canDrag)
        rows.push_back({"window CPU, tile dragged by the mouse", "Game", {disc.string(), anchorSeconds, gameShot.string()}, kDragTarget, true});
    else
        std::puts("bench_window_frames: no libX11/libXtst to move the pointer; the dragged tile is not measured");
    rows.push_back({"window CPU, still mini-game launcher", "LobbyScene", {idle.string(), anchorSeconds}, kStillTarget});
    rows.push_back({"window CPU, still consent screen", "Boot", {idle.string(), anchorSeconds}, kStillTarget});

    for (int r = 0; r < rounds; ++r)
        for (Row& row : rows) {
            row.plain.push_back(coreShare(row.anchor, seconds));
            row.ours.push_back(coreShare(gameArgs(row.scene), seconds, row.drag ? std::function<void(double)>(dragRound) : nullptr));
            if (lostWindow) {
                std::puts("bench_window_frames: the game's window was not found to drag in");
                return 1;
            }
            if (row.plain.back() < 0 || row.ours.back() < 0) {
                std::printf("bench_window_frames: a run of '%s' ended early\n", row.figure);
                return 1;
            }
        }

    std::printf("%-44s %10s %10s %7s %7s   (median of %d, %.0f s each, CPU %d)\n", "in a 540 x 960 window", "ours", "anchor",
                "ratio", "target", rounds, seconds, cpu);
    for (Row& row : rows) {
        double ours = median(row.ours) * 100, plain = median(row.plain) * 100;
        std::printf("%-44s %9.2f%% %9.2f%% %7.2f %7.2f\n", row.figure, ours, plain, plain > 0 ? ours / plain : 0.0, row.target);
    }
    for (Row& row : rows) benchSummary(row.figure, median(row.ours) * 100, median(row.plain) * 100, "% core");
    if (pointer.display) pointer.closeDisplay(pointer.display);
    std::error_code ec;
    fs::remove_all(work, ec);
    return 0;
}
