/*
 * Drives a whole headless Application from test code. Input methods only post events to its input
 * system, so the game reacts at the next step(); tap(), drag() and pressKey() step by themselves,
 * while the single down, move and up calls leave that to the test. Interface and world helpers
 * first work out a screen point and then use the same pointer calls. The constructor sets
 * process-wide state (time, safe area, log sink, random seed), so two harnesses must not be alive
 * at once.
 */
#include "engine/testing/Harness.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"

#ifndef QUILLORY_DEFAULT_RESOURCES
#define QUILLORY_DEFAULT_RESOURCES "resources"
#endif

namespace engine {

Harness::Harness(int width, int height) {
    std::random_device rd;
    dataDir_ = std::filesystem::temp_directory_path() / ("quillory-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dataDir_);
    Time::reset();
    Screen::clearSafeArea();
    // Installed before the application is made, so its start-up lines are captured too. The sink
    // holds a raw pointer to this object, which therefore must stay in place until the destructor
    // removes it.
    Log::setSink(
        [](Log::Level level, std::string_view message, void* user) {
            auto* self = static_cast<Harness*>(user);
            self->lines_.emplace_back(message);
            if (level != Log::Level::Log) self->warnings_.emplace_back(message);
        },
        this);
    AppOptions o;
    o.headless = true;
    o.mute = true;
    o.dataDir = dataDir_.string();
    o.windowWidth = width;
    o.windowHeight = height;
    const char* res = std::getenv("QUILLORY_RESOURCES");
    // The environment variable wins over the built-in folder, but only when it is not empty.
    o.resources = res && *res ? res : QUILLORY_DEFAULT_RESOURCES;
    app_ = std::make_unique<Application>(o);
    app_->init();
    // Runs under test are repeatable: the generator starts from the same seed every time.
    Random::initState(0);
    FocusNavigator::forgetRun();
    app_->renderer().setDrawing(false);
}

Harness::~Harness() {
    // The application goes first, while the sink and the line vectors still exist to take what it
    // logs on shutdown. Left to member order, the vectors would be destroyed before it.
    app_.reset();
    NotificationCenter::defaultCenter().clear();
    Log::setSink(nullptr, nullptr);
    Log::closeFile();
    Time::reset();
    std::error_code ec;
    // Takes an error code because an exception leaving a destructor would end the test process; a
    // folder that cannot be removed is left behind.
    std::filesystem::remove_all(dataDir_, ec);
}

bool Harness::loadScene(const std::string& name) {
    SceneManager::loadScene(name);
    // Carries out the requested load at once, without waiting for a step, and passes on whether it
    // worked.
    return SceneManager::performPendingLoad();
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) app_->step();
}

void Harness::stepSeconds(double seconds) {
    // The small allowance absorbs rounding in summed frame times. With steps of 0.1 s, eight of
    // them add up to just under 0.8, and without it stepSeconds(0.8) would run a ninth. Time must
    // advance with each step, or the loop does not end.
    double end = Time::time() + seconds - 1e-6;
    while (Time::time() < end) app_->step();
}

Ref<GameObject> Harness::find(const std::string& path) const { return GameObject::findGlobal(path); }

void Harness::resize(int width, int height) {
    app_->renderer().device().resizeOffscreen(width, height);
}

namespace {
void send(Application& app, InputEvent::Kind kind, int code, Vec2 position) {
    app.input().post({kind, code, position, {}, {}});
}
}  // namespace

void Harness::pointerDown(Vec2 screen, int button) {
    // The move is posted first so that the pointer is already at the point when the button goes
    // down.
    send(*app_, InputEvent::Kind::PointerMove, 0, screen);
    send(*app_, InputEvent::Kind::KeyDown, int(KeyCode::Mouse0) + button, screen);
}

void Harness::pointerMove(Vec2 screen) { send(*app_, InputEvent::Kind::PointerMove, 0, screen); }

void Harness::pointerUp(Vec2 screen, int button) {
    send(*app_, InputEvent::Kind::PointerMove, 0, screen);
    send(*app_, InputEvent::Kind::KeyUp, int(KeyCode::Mouse0) + button, screen);
}

void Harness::tap(Vec2 screen) {
    pointerDown(screen);
    // Puts press and release in separate frames, so the game can see the button held.
    step();
    pointerUp(screen);
    step();
}

void Harness::drag(Vec2 from, Vec2 to, int frames) {
    pointerDown(from);
    step();
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last move land on `to`: from x = 0 to 100 in 4 frames gives
        // 25, 50, 75, 100. With `frames` at 0 the loop is skipped, and pointerUp() still moves to
        // `to` before releasing. The whole drag takes frames + 2 steps.
        float t = float(i) / float(std::max(frames, 1));
        pointerMove(from + (to - from) * t);
        step();
    }
    pointerUp(to);
    step();
}

Vec2 Harness::worldToScreen(Vec3 world) const {
    auto camera = Camera::main();
    if (!camera) {
        Log::warning("Harness: no main camera to place a world point; using it as a screen point");
        return world.xy();
    }
    return camera->worldToScreenPoint(world).xy();
}

bool Harness::uiScreenPoint(const std::string& path, Vec2& screen) const {
    auto object = find(path);
    if (!object || !object->activeInHierarchy()) return false;
    auto rect = object->getComponent<RectTransform>();
    auto canvas = object->getComponentInParent<Canvas>();
    if (!rect || !canvas) return false;
    // Brings the layout up to date first, so the point is right even when something changed since
    // the last step. On failure `screen` is left as it was.
    canvas->updateLayout();
    Camera* camera = canvas->camera();
    if (!camera) return false;
    Vec3 centre = rect->transform().transformPoint({rect->rect().center().x, rect->rect().center().y, 0});
    screen = camera->worldToScreenPoint(centre).xy();
    return true;
}

bool Harness::tapUI(const std::string& path) {
    Vec2 screen;
    if (!uiScreenPoint(path, screen)) {
        Log::warning("Harness: no interface element '" + path + "' to tap");
        return false;
    }
    // Only a screen point is pressed; nothing here checks that the element itself receives the
    // tap.
    tap(screen);
    return true;
}

bool Harness::dragScroll(const std::string& path, Vec2 delta, int frames) {
    Vec2 from;
    if (!uiScreenPoint(path, from)) {
        Log::warning("Harness: no interface element '" + path + "' to drag");
        return false;
    }
    auto canvas = find(path)->getComponentInParent<Canvas>();
    // Turns design units into pixels: at a scale factor of 2, a delta of 100 drags 200 pixels.
    float scale = canvas ? canvas->scaleFactor() : 1.f;
    drag(from, from + delta * scale, frames);
    return true;
}

void Harness::dropFile(const std::string& path) { app_->input().post({InputEvent::Kind::FileDrop, 0, {}, {}, path}); }

void Harness::typeText(const std::string& text) { app_->input().post({InputEvent::Kind::Text, 0, {}, {}, text}); }

void Harness::keyDown(KeyCode key) { send(*app_, InputEvent::Kind::KeyDown, int(key), {}); }

void Harness::keyUp(KeyCode key) { send(*app_, InputEvent::Kind::KeyUp, int(key), {}); }

void Harness::pressKey(KeyCode key) {
    keyDown(key);
    step();
    keyUp(key);
    step();
}

void Harness::touchDown(int finger, Vec2 screen) {
    // Stays on after the finger lifts; a test that needs it off again calls
    // setTouchSupported(false).
    app_->input().setTouchSupported(true);
    send(*app_, InputEvent::Kind::TouchDown, finger, screen);
}

void Harness::touchMove(int finger, Vec2 screen) { send(*app_, InputEvent::Kind::TouchMove, finger, screen); }

void Harness::touchUp(int finger, Vec2 screen) { send(*app_, InputEvent::Kind::TouchUp, finger, screen); }

void Harness::setTouchSupported(bool supported) { app_->input().setTouchSupported(supported); }

std::shared_ptr<Texture> Harness::screenshot() { return app_->renderer().capture(); }

std::filesystem::path Harness::saveScreenshot(const std::string& name) {
    // Based on the compiled-in folder, not on QUILLORY_RESOURCES. With the fallback "resources"
    // the parent is empty, so pictures go to "screenshots" in the working directory.
    std::filesystem::path dir = std::filesystem::path(QUILLORY_DEFAULT_RESOURCES).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    auto file = dir / (name + ".png");
    if (auto shot = screenshot()) shot->savePng(file);
    // The path is returned even when there was no picture to write.
    return file;
}

bool Harness::logged(const std::string& fragment) const {
    // A case-sensitive search through lines of every level, not only warnings.
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
