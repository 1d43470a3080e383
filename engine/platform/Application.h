#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"

union SDL_Event;

namespace engine {

class InputSystem;
class RenderSystem;

struct AppOptions {
    std::string scene = "Boot";
    std::string dataDir;
    std::string resources;
    std::string screenshot;
    int frames = -1;  // run this many frames, then exit 0; -1 runs until quit
    int windowWidth = 0, windowHeight = 0;
    bool headless = false;
    bool fullscreen = false;
    bool mute = false;
};

// The program's frame loop. In a window it paces frames by sleeping to the target frame rate,
// whether or not vsync is on, and on a still screen (nothing drawn, no input, nothing asking
// for a frame) it waits for the next event or timer instead, unless it runs a counted number
// of frames; headless it steps
// 1 / target frame rate per frame and never sleeps.
class Application {
public:
    enum class Parse { Run, Help, Error };
    static Parse parseArgs(int argc, char** argv, AppOptions& out, std::string& message);
    static std::string usage();

    explicit Application(AppOptions options);
    ~Application();
    static Application* current();
    static constexpr double QUIT_GRACE_SECONDS = 1.0;

    // False (with the reason logged) when the game cannot run: no display, no resources, a data
    // folder that cannot be made or written.
    bool init();
    // Runs the start scene (or `scene`) until quit or the last of --frames; the exit status.
    // Web transfers still in flight then get QUIT_GRACE_SECONDS to finish.
    int run();
    int run(const std::string& scene);
    // Whether this copy owns its data folder (init chose it).
    DataFolder::Claim dataFolderClaim() const { return claim_; }
    // One whole frame: events, clock, every phase, deferred destroys, a pending scene load.
    void step();
    void quit() { quitting_ = true; }
    // Ends the run after this frame with `exitCode` as the program's status.
    void quit(int exitCode) {
        exitCode_ = exitCode;
        quitting_ = true;
    }
    bool quitting() const { return quitting_; }
    int exitCode() const { return exitCode_; }
    const AppOptions& options() const { return options_; }
    RenderSystem& renderer() { return *render_; }
    InputSystem& input() { return *input_; }

    // The next frame's deadline after one due at `deadline`, now being `now`: one slot on, so
    // that oversleeping never adds up; a loop that fell more than a slot behind starts afresh.
    static double nextDeadline(double deadline, double now, int targetFrameRate);
    // The longest a still screen waits without a frame: update-driven timers that ask for no
    // wake are at most this late.
    static constexpr double kLongestStillWait = 0.25;

    // Engine modules (input, developer GUI) see each SDL event first.
    void addEventListener(std::function<void(const SDL_Event&)> listener);

private:
    void pollEvents();
    void pace();
    static void browserFrame(void* app);  // the browser build's frame callback
    bool stillFrame() const;
    void openWindow();
    void noteWindowPlacement();
    void keepWindowPlacement();
    AppOptions options_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<InputSystem> input_;
    // The windowed size and place last seen, and whether the player changed them this run.
    int windowedW_ = 0, windowedH_ = 0, windowedX_ = 0, windowedY_ = 0;
    bool placementChanged_ = false;
    int placementWipes_ = 0;  // the preferences' wipes when it last changed
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    bool quitting_ = false;
    int exitCode_ = 0;
    DataFolder::Claim claim_ = DataFolder::Claim::Owned;
    double lastFrame_ = 0;
    double deadline_ = -1;     // when the next frame is due (real seconds)
    int eventsThisFrame_ = 0;
    bool waitedStill_ = false;  // the last wait was a still screen's, and may exceed a frame
    int vsyncApplied_ = -1;  // the swap interval last asked of the renderer
};

}  // namespace engine
