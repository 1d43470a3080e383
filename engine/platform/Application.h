#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
// whether or not vsync is on; headless it steps 1 / target frame rate per frame and never sleeps.
class Application {
public:
    enum class Parse { Run, Help, Error };
    static Parse parseArgs(int argc, char** argv, AppOptions& out, std::string& message);
    static std::string usage();

    explicit Application(AppOptions options);
    ~Application();
    static Application* current();

    bool init();
    int run();
    // One whole frame: events, clock, every phase, deferred destroys, a pending scene load.
    void step();
    void quit() { quitting_ = true; }
    bool quitting() const { return quitting_; }
    const AppOptions& options() const { return options_; }
    RenderSystem& renderer() { return *render_; }
    InputSystem& input() { return *input_; }

    // What a frame that took `frameSeconds` sleeps: in a window the rest of its slot at the
    // target frame rate (60 when unset), with or without vsync; headless nothing.
    static double frameWait(double frameSeconds, int targetFrameRate, bool headless);

    // Engine modules (input, developer GUI) see each SDL event first.
    void addEventListener(std::function<void(const SDL_Event&)> listener);

private:
    void pollEvents();
    void pace(double frameStart);
    static void browserFrame(void* app);  // the browser build's frame callback
    AppOptions options_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<InputSystem> input_;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    bool quitting_ = false;
    double lastFrame_ = 0;
    int vsyncApplied_ = -1;  // the swap interval last asked of the renderer
};

}  // namespace engine
