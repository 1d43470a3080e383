#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Application;
class Texture;

// The headless game for tests: offscreen drawing, a fixed time step, silent audio and a
// temporary data folder that is removed afterwards. Frames are not drawn unless a test asks
// for a picture, so long scenarios stay fast.
class Harness {
public:
    explicit Harness(int width = 640, int height = 1136);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    bool loadScene(const std::string& name);
    void step(int frames = 1);
    // Steps whole frames until `seconds` of game time have passed.
    void stepSeconds(double seconds);
    Ref<GameObject> find(const std::string& path) const;

    // The drawing surface's size in pixels (a window resize or another phone).
    void resize(int width, int height);

    // Simulated input, seen by the game from the next step on. Screen points are pixels with
    // the origin bottom-left; world points are turned into screen points by the main camera.
    void pointerDown(Vec2 screen, int button = 0);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen, int button = 0);
    void pointerDownWorld(Vec3 world) { pointerDown(worldToScreen(world)); }
    void pointerMoveWorld(Vec3 world) { pointerMove(worldToScreen(world)); }
    void pointerUpWorld(Vec3 world) { pointerUp(worldToScreen(world)); }
    // Down, one step, up, one step.
    void tap(Vec2 screen);
    void tapWorld(Vec3 world) { tap(worldToScreen(world)); }
    // Down at `from`, `frames` steps of moving to `to`, then up there and one more step.
    void drag(Vec2 from, Vec2 to, int frames = 10);
    void dragWorld(Vec3 from, Vec3 to, int frames = 10) { drag(worldToScreen(from), worldToScreen(to), frames); }
    Vec2 worldToScreen(Vec3 world) const;

    // Interface elements by path ("Canvas/Window/OkButton"): the screen point of the element's
    // centre through its canvas's camera (false when it is missing or not shown).
    bool uiScreenPoint(const std::string& path, Vec2& screen) const;
    // Taps the centre of the element; false (and nothing pressed) when it is missing.
    bool tapUI(const std::string& path);
    // Drags inside the element (a scroll view) from its centre by `delta` design units over
    // `frames` steps, then releases; false when it is missing.
    bool dragScroll(const std::string& path, Vec2 delta, int frames = 10);

    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    // Down, one step, up, one step.
    void pressKey(KeyCode key);
    // A file dropped onto the window, and text typed (as the input method hands it over).
    void dropFile(const std::string& path);
    void typeText(const std::string& text);

    // Fingers, as a phone's touch screen reports them; the device then counts as touch-capable.
    void touchDown(int finger, Vec2 screen);
    void touchMove(int finger, Vec2 screen);
    void touchUp(int finger, Vec2 screen);
    void setTouchSupported(bool supported);

    std::shared_ptr<Texture> screenshot();
    // Writes a screenshot under the build folder's "screenshots" for people to look at.
    std::filesystem::path saveScreenshot(const std::string& name);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    Application& app() { return *app_; }

    // Log lines at warning level or above since the harness started.
    const std::vector<std::string>& warnings() const { return warnings_; }
    // Every log line since the harness started.
    const std::vector<std::string>& lines() const { return lines_; }
    bool logged(const std::string& fragment) const;
    // Every line logged since the harness started, in order.
    const std::vector<std::string>& logLines() const { return lines_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<Application> app_;
    std::vector<std::string> lines_;
    std::vector<std::string> warnings_;
};

}  // namespace engine
