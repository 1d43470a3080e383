#include "engine/platform/Application.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#ifndef QUILLORY_DEFAULT_RESOURCES
// Applies only when the build defines no path of its own. It is relative, so it is looked up from
// the working folder.
#define QUILLORY_DEFAULT_RESOURCES "resources"
#endif

namespace engine {

namespace {
Application* currentApp = nullptr;

// An installed game reads the resources installed beside it (<prefix>/share/quillory/resources
// next to <prefix>/bin), so it runs from any folder; a game in its build folder has none there
// and reads the build's own.
std::filesystem::path defaultResources() {
    // SDL may have no base path to give, and then the build's folder is used. The string belongs
    // to the caller: the path copies it before SDL_free releases it.
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path installed = std::filesystem::path(base) / ".." / "share" / "quillory" / "resources";
        SDL_free(base);
        std::error_code ec;
        // With an error code the check does not throw, and a folder that cannot be examined counts
        // as absent. The result is tidied, so /opt/q/bin/../share/quillory/resources becomes
        // /opt/q/share/quillory/resources.
        if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal();
    }
    return QUILLORY_DEFAULT_RESOURCES;
}

// Accepts a decimal number from 0 to 1000000000 with nothing after it, and leaves out untouched
// otherwise. "12a" fails because end stops at the 'a'. A number too large for long comes back from
// strtol as its limit, which the upper bound refuses.
bool parseInt(const char* s, int& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end != '\0' || v < 0 || v > 1000000000) return false;
    out = int(v);
    return true;
}

// The default window: portrait 9:16, as large as fits the desktop with some room left.
void defaultWindowSize(int& w, int& h) {
    // These values stay if SDL cannot report the desktop. From 800 usable pixels the height
    // becomes 720 and the width 405.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    h = int(usable.h * 0.9);
    w = h * 9 / 16;
    // On a narrow desktop the width decides instead: for 500 by 1000 the first try is 506 by 900,
    // too wide, so the window becomes 450 by 800.
    if (w > usable.w) {
        w = int(usable.w * 0.9);
        h = w * 16 / 9;
    }
}
}  // namespace

std::string Application::usage() {
    return "Usage: quillory [options]\n"
           "  --help               show this help and exit\n"
           "  --scene NAME         start with the scene NAME (default Boot)\n"
           "  --data-dir DIR       keep the player's data in DIR\n"
           "  --resources DIR      read shipped content from DIR\n"
           "  --headless           run without a window (offscreen drawing, fixed time step)\n"
           "  --frames N           run N frames, then exit\n"
           "  --screenshot FILE    write a PNG of the last frame (with --frames)\n"
           "  --window WxH         window size in screen points (default: 9:16 fitting the desktop)\n"
           "  --fullscreen         start fullscreen (F11 toggles)\n"
           "  --mute               play no sound\n"
           "Exit status: 0 when the run did what was asked, 1 when it could not (no start scene,\n"
           "no resources, no display for a window, a screenshot not written, a data folder that\n"
           "cannot be written or that another running copy owns), 2 for wrong options.\n";
}

Application::Parse Application::parseArgs(int argc, char** argv, AppOptions& o, std::string& message) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                message = std::string(flag) + " needs a value";
                return nullptr;
            }
            // "--scene --headless" forgot the scene; taking the next flag as the name would
            // run something nobody asked for.
            if (std::string_view(argv[i + 1]).starts_with("--")) {
                message = std::string(flag) + " needs a value, not the option '" + argv[i + 1] + "'";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            message = usage();
            return Parse::Help;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return Parse::Error;
            o.scene = v;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return Parse::Error;
            // An empty name would quietly fall back to the player's own folder, and a file
            // can hold no save: either way the run would not keep its data where it was told.
            if (!*v) {
                message = "--data-dir needs a folder, not an empty name";
                return Parse::Error;
            }
            std::error_code ec;
            if (std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec)) {
                message = "--data-dir needs a folder, but '" + std::string(v) + "' is a file";
                return Parse::Error;
            }
            o.dataDir = v;
        } else if (a == "--resources") {
            const char* v = value("--resources");
            if (!v) return Parse::Error;
            o.resources = v;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return Parse::Error;
            o.screenshot = v;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return Parse::Error;
            if (!parseInt(v, o.frames) || o.frames < 1) {
                message = "--frames needs a whole number of at least 1, not '" + std::string(v) + "'";
                return Parse::Error;
            }
        } else if (a == "--window") {
            const char* v = value("--window");
            if (!v) return Parse::Error;
            std::string s = v;
            auto x = s.find('x');
            if (x == std::string::npos || !parseInt(s.substr(0, x).c_str(), o.windowWidth) ||
                !parseInt(s.substr(x + 1).c_str(), o.windowHeight) || o.windowWidth == 0 || o.windowHeight == 0) {
                message = "--window needs WIDTHxHEIGHT, for example 540x960, not '" + s + "'";
                return Parse::Error;
            }
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else {
            message = "Unknown option '" + a + "'. Run quillory --help for the list of options.";
            return Parse::Error;
        }
    }
    // Without a last frame the picture would never be taken and the run never end.
    if (!o.screenshot.empty() && o.frames < 1) {
        message = "--screenshot needs --frames N: the picture is taken after the last of N frames";
        return Parse::Error;
    }
    return Parse::Run;
}

Application::Application(AppOptions options) : options_(std::move(options)) { currentApp = this; }

Application::~Application() {
    // The world goes first, while the renderer and input its objects may use still exist. The
    // render system follows, because its window and textures have to be released before SDL shuts
    // down.
    World::get().clear();
    render_.reset();
    IMG_Quit();
    SDL_Quit();
    if (currentApp == this) currentApp = nullptr;
}

Application* Application::current() { return currentApp; }

void Application::addEventListener(std::function<void(const SDL_Event&)> listener) { listeners_.push_back(std::move(listener)); }

bool Application::init() {
    if (options_.headless) {
        // Nothing may reach for a display or a sound card in a headless run.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // No SDL timer is used, and its thread, running before the video starts, cost a windowed
    // start several milliseconds of CPU more.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    claim_ = DataFolder::choose(options_.dataDir);
    if (claim_ == DataFolder::Claim::Unusable) {
        Log::error(DataFolder::problem() + "; the game cannot keep the player's progress there, so it does not start");
        return false;
    }
    Log::openFile((DataFolder::path() / "Logs").string());
    std::filesystem::path resources =
        options_.resources.empty() ? defaultResources() : std::filesystem::path(options_.resources);
    std::error_code ec;
    if (!std::filesystem::is_directory(resources, ec)) {
        Log::error("The resources folder '" + resources.string() + "' does not exist (give another with --resources DIR)");
        return false;
    }
    Resources::setRoot(resources);

    render_ = std::make_unique<RenderSystem>();
    input_ = std::make_unique<InputSystem>();
    addEventListener([input = input_.get()](const SDL_Event& e) { input->handleSdlEvent(e); });
    bool opened = false;
    if (options_.headless) {
        int w = options_.windowWidth > 0 ? options_.windowWidth : 640;
        int h = options_.windowHeight > 0 ? options_.windowHeight : 1136;
        opened = render_->device().openOffscreen(w, h);
    } else {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::error(std::string("No display could be opened: ") + SDL_GetError() + " (try --headless)");
            return false;
        }
        // Without a display SDL falls back to drawing nowhere; a window nobody can see would
        // run forever at full speed.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
            Log::error(std::string("No display to open a window on (SDL chose its '") + driver +
                       "' video driver); run with --headless to play without a window");
            return false;
        }
        openWindow();
        opened = render_->device().isOpen();
        input_->enableControllers();
    }
    if (!opened) return false;
    // Each launch deals differently, as players expect; tests seed the generator themselves.
    Random::initState(int32_t(std::chrono::system_clock::now().time_since_epoch().count() & 0x7FFFFFFF));
    lastFrame_ = Time::realtimeSinceStartup();
    return true;
}

// What was given on the command line wins; then what the player left; then the default.
void Application::openWindow() {
    WindowPlacement p = WindowPlacement::forStart(options_.windowWidth, options_.windowHeight, options_.fullscreen,
                                                  WindowPlacement::load(PrefsStore::current()));
    int w = p.width, h = p.height;
    if (w == 0 || h == 0) defaultWindowSize(w, h);
    // "render.driver" (QUILLORY_RENDER_DRIVER): auto, software or gpu.
    const std::string asked = Settings::getString("render.driver", "auto");
    bool known = true;
    RenderDevice::Choice choice = RenderDevice::choiceNamed(asked, known);
    if (!known) Log::warning("render.driver '" + asked + "' is not auto, software or gpu; choosing by itself");
    if (!render_->device().openWindow("Quillory", w, h, p.fullscreen, choice)) return;
    SDL_Window* window = render_->device().window();
    if (p.hasPosition) {
        // Only onto a display that is still there: a monitor unplugged since would hide it.
        SDL_Rect target{p.x, p.y, w, h};
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect bounds, overlap;
            if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&target, &bounds, &overlap) && overlap.w >= 64 &&
                overlap.h >= 64) {
                SDL_SetWindowPosition(window, p.x, p.y);
                break;
            }
        }
    }
    windowedW_ = w;
    windowedH_ = h;
    SDL_GetWindowPosition(window, &windowedX_, &windowedY_);
}

void Application::noteWindowPlacement() {
    SDL_Window* window = render_->device().window();
    if (!window || render_->device().fullscreen()) return;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowPosition(window, &x, &y);
    if (w == windowedW_ && h == windowedH_ && x == windowedX_ && y == windowedY_) return;
    windowedW_ = w;
    windowedH_ = h;
    windowedX_ = x;
    windowedY_ = y;
    placementChanged_ = true;
    placementWipes_ = PrefsStore::wipes();
}

void Application::keepWindowPlacement() {
    // A copy that does not own the data folder keeps nothing there.
    if (claim_ != DataFolder::Claim::Owned || !placementChanged_ || !render_ || !render_->device().window()) return;
    // A data reset since the player last moved the window forgets it, as it forgets the rest.
    if (placementWipes_ != PrefsStore::wipes()) return;
    WindowPlacement p;
    p.width = windowedW_;
    p.height = windowedH_;
    p.x = windowedX_;
    p.y = windowedY_;
    p.hasPosition = true;
    p.fullscreen = render_->device().fullscreen();
    if (!p.save(PrefsStore::current())) Log::warning("The window's size and place could not be kept for the next start");
    placementChanged_ = false;
}

void Application::pollEvents() {
    SDL_Event e;
    eventsThisFrame_ = 0;
    while (SDL_PollEvent(&e)) {
        ++eventsThisFrame_;
        for (auto& l : listeners_) l(e);
        if (e.type == SDL_QUIT) quitting_ = true;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            render_->device().toggleFullscreen();
            placementChanged_ = true;
            placementWipes_ = PrefsStore::wipes();
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) noteWindowPlacement();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                render_->device().refreshSize();
            // The window's pixels may be gone; the next frame is drawn even if unchanged.
            render_->device().invalidate();
        }
    }
}

void Application::step() {
    World& world = World::get();
    world.beginFrame();
    pollEvents();
    double now = Time::realtimeSinceStartup();
    if (options_.headless) {
        Time::advance(Time::fixedStep());
    } else {
        // A long stall (a dragged window, a debugger) must not leap the game clock; a still
        // screen's own wait is time that passed.
        double delta = now - lastFrame_;
        const double longest = waitedStill_ ? kLongestStillWait + 0.1 : 0.1;
        Time::advance(delta > longest ? longest : delta);
    }
    lastFrame_ = now;
    for (System* s : std::vector<System*>(world.systems())) s->beginFrame();
    world.runStarts();
    world.runUpdates();
    world.runRoutines();
    for (System* s : std::vector<System*>(world.systems())) s->afterUpdate();
    for (System* s : std::vector<System*>(world.systems())) s->layout();
    world.runLateUpdates();
    for (System* s : std::vector<System*>(world.systems())) s->render();
    world.runEndOfFrameRoutines();
    for (System* s : std::vector<System*>(world.systems())) s->endFrame();
    world.flushDestroys();
    world.endFrame();
    SceneManager::performPendingLoad();
}

bool Application::stillFrame() const {
    if (render_->drewLastFrame() || eventsThisFrame_ > 0) return false;
    // A held button or finger may turn into a long press or a drag without another event.
    if (SDL_GetMouseState(nullptr, nullptr) != 0) return false;
    for (int d = 0; d < SDL_GetNumTouchDevices(); ++d)
        if (SDL_GetNumTouchFingers(SDL_GetTouchDevice(d)) > 0) return false;
    return true;
}

void Application::pace() {
    if (options_.headless) return;
    if (int(Time::vSync()) != vsyncApplied_) {
        vsyncApplied_ = int(Time::vSync());
        render_->device().setVSync(Time::vSync());
    }
    const double now = Time::realtimeSinceStartup();
    if (deadline_ < 0) deadline_ = lastFrame_;
    deadline_ = nextDeadline(deadline_, now, Time::targetFrameRate());
    waitedStill_ = false;
    // A run of a counted number of frames (a script, a screenshot) steps them at the frame rate.
    if (options_.frames < 0 && stillFrame()) {
        // Nothing moves: sleep until input comes or something asked to be woken.
        const double wake = std::min({Time::wakeRequested(), World::get().nextRoutineWake(), kLongestStillWait});
        const double until = std::max(deadline_, lastFrame_ + wake);
        if (until > deadline_) {
            const int ms = int(std::ceil((until - now) * 1000));
            if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
            waitedStill_ = true;
            deadline_ = Time::realtimeSinceStartup();
            return;
        }
    }
    // Sleep, not spin, until the frame's slot is over.
    const double wait = deadline_ - now;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

double Application::nextDeadline(double deadline, double now, int targetFrameRate) {
    const double slot = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    const double next = deadline + slot;
    return next < now - slot ? now : next;
}

#ifdef __EMSCRIPTEN__
namespace {
// The time the frames took inside the game (not the browser's own painting), for benchmarks.
double browserFrameMs = 0;
int browserFrames = 0;
}  // namespace

void Application::browserFrame(void* self) {
    auto* app = static_cast<Application*>(self);
    if (app->quitting_) {
        emscripten_cancel_main_loop();
        return;
    }
    const double started = emscripten_get_now();
    app->step();
    browserFrameMs += emscripten_get_now() - started;
    ++browserFrames;
    // The page paints at the display's rate (60 Hz nearly everywhere): the game's target frame
    // rate is every n-th of its frames.
    int target = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    int every = target >= 60 ? 1 : int(60.0 / target + 0.5);
    if (every != app->vsyncApplied_) {
        app->vsyncApplied_ = every;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, every);
    }
}

}  // namespace engine

// The mean milliseconds of the frames since the last call (-1 when none ran), for benchmarks.
extern "C" EMSCRIPTEN_KEEPALIVE double quillory_frame_ms() {
    using namespace engine;
    const double mean = browserFrames ? browserFrameMs / browserFrames : -1;
    browserFrameMs = 0;
    browserFrames = 0;
    return mean;
}

namespace engine {
#endif

int Application::run() { return run(options_.scene); }

int Application::run(const std::string& scene) {
    SceneManager::loadScene(scene);
    if (!SceneManager::performPendingLoad()) {
        Log::error("The start scene '" + scene + "' could not be loaded; nothing was run");
        return 1;
    }
    bool wantShot = !options_.screenshot.empty();
    render_->setDrawing(!options_.headless);
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one frame per animation frame it grants, and this never returns.
    (void)wantShot;
    emscripten_set_main_loop_arg(&Application::browserFrame, this, 0, 1);
    return 0;
#endif
    bool shotFailed = false;
    int frame = 0;
    while (!quitting_) {
        bool last = options_.frames > 0 && frame + 1 >= options_.frames;
        if (last && wantShot) {
            std::string file = options_.screenshot;
            render_->captureAtEndOfFrame([file, &shotFailed](std::shared_ptr<Texture> pixels) {
                if (pixels && pixels->savePng(file)) {
                    Log::log("Screenshot written: " + file);
                } else {
                    shotFailed = true;
                    Log::error("The screenshot could not be written to '" + file + "'");
                }
            });
        }
        step();
        ++frame;
        if (options_.frames > 0 && frame >= options_.frames) break;
        pace();
    }
    keepWindowPlacement();
    // Reports sent just before the end (a last clear, a tutorial's finish) would otherwise be
    // cut off with the process.
    if (WebRequestSystem::get().inFlight() > 0) WebRequestSystem::get().finishInFlight(QUIT_GRACE_SECONDS);
    if (exitCode_ == 0 && options_.frames > 0 && SceneManager::failedLoads() > 0) {
        Log::error("A scene of this run could not be loaded (see above); the run did not do what was asked");
        return 1;
    }
    return shotFailed && exitCode_ == 0 ? 1 : exitCode_;
}

}  // namespace engine
