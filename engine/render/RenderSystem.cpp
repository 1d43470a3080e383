/*
 * Turns the state of the world into at most one presented picture per frame. render() runs
 * drawFrame(), which records the clears, the cameras' renderables and the top layers on the
 * device; flush() then decides whether anything has to be drawn. drewThisFrame_ carries that
 * answer to endFrame(), which serves waiting captures and presents only what was drawn. render()
 * must therefore come before endFrame() in a frame.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
RenderSystem* currentSystem = nullptr;

// An object being destroyed at the end of the frame is no longer drawn, nor anything below it.
bool leaving(const GameObject& o) {
    // Starts at the object itself and climbs to the root, since a pending parent takes its
    // children with it.
    for (const GameObject* p = &o; p; p = p->rawParent())
        if (p->destroyPending()) return true;
    return false;
}
}  // namespace

RenderSystem::RenderSystem() {
    currentSystem = this;
    World::get().addSystem(this);
}

RenderSystem::~RenderSystem() {
    World::get().removeSystem(this);
    // A system made later may already be current; it stays so when this one goes.
    if (currentSystem == this) currentSystem = nullptr;
}

RenderSystem* RenderSystem::current() { return currentSystem; }

void RenderSystem::addOverlay(std::function<void(RenderDevice&)> overlay) { overlays_.push_back(std::move(overlay)); }

namespace {
std::vector<std::function<void(RenderDevice&)>>& topLayers() {
    static std::vector<std::function<void(RenderDevice&)>> list;
    return list;
}
}  // namespace

void RenderSystem::addTopLayer(std::function<void(RenderDevice&)> layer) { topLayers().push_back(std::move(layer)); }

void RenderSystem::render() {
    drewThisFrame_ = false;
    if (drawing_ || !captures_.empty()) drawFrame();
}

void RenderSystem::drawFrame() {
    if (!device_.isOpen()) return;
    device_.refreshSize();
    device_.resetViewport();
    auto cameras = Camera::allCameras();
    // A first camera that clears the whole screen makes the black clear redundant; one clear
    // less is a whole-screen fill less on software renderers.
    auto coversScreen = [](const Camera* c) {
        // rect is in fractions of the surface: {0, 0, 1, 1} covers it, while {0, 0, 0.5, 1} leaves
        // the right half to the black clear.
        return c->clearSolid && c->rect.x <= 0 && c->rect.y <= 0 && c->rect.xMax() >= 1 && c->rect.yMax() >= 1;
    };
    bool firstClearsAll = !cameras.empty() && coversScreen(cameras.front());
    if (!firstClearsAll) device_.clear(Color::black());
    collectRenderables();
    drawn_.clear();
    for (Renderable* r : renderables_) drawn_.push_back({r, r->gameObject().layer()});
    // One stable sort for every camera: ties keep hierarchy order.
    std::stable_sort(drawn_.begin(), drawn_.end(),
                     [](const auto& a, const auto& b) { return a.renderable->sortingOrder < b.renderable->sortingOrder; });
    for (Camera* cam : cameras) {
        Rect px = cam->pixelRect();
        if (px.width <= 0 || px.height <= 0) continue;
        if (cam == cameras.front() && firstClearsAll) {
            device_.clear(cam->backgroundColor);
        } else {
            device_.setViewport(px);
            if (cam->clearSolid) device_.clear(cam->backgroundColor);
        }
        // Tested after the clear, so a camera that sees no layer still paints its background.
        if (cam->cullingMask == 0) continue;
        RenderContext context(device_, *cam);
        for (const auto& d : drawn_)
            if (cam->drawsLayer(d.layer)) d.renderable->draw(context);
    }
    device_.resetViewport();
    for (auto& layer : topLayers()) layer(device_);
    // Overlays draw straight to the renderer, so a frame with any is always drawn.
    drewThisFrame_ = device_.flush(forceDraw_ || !overlays_.empty());
    forceDraw_ = false;
    if (drewThisFrame_)
        for (auto& overlay : overlays_) overlay(device_);
}

void RenderSystem::collectRenderables() {
    World& world = World::get();
    // The list holds raw pointers, good only while the version stands; a component removed without
    // a new version would still be drawn from here.
    if (renderablesVersion_ == world.hierarchyVersion()) return;
    renderables_.clear();
    auto active = world.activeComponents();
    for (Component* c : *active)
        if (auto* r = c->as<Renderable>(); r && !leaving(r->gameObject())) renderables_.push_back(r);
    renderablesVersion_ = world.hierarchyVersion();
}

std::shared_ptr<Texture> RenderSystem::capture() {
    forceDraw_ = true;
    drawFrame();
    return device_.readPixels();
}

void RenderSystem::captureAtEndOfFrame(std::function<void(std::shared_ptr<Texture>)> callback) {
    captures_.push_back(std::move(callback));
}

void RenderSystem::endFrame() {
    if (drewThisFrame_ && observer_) observer_(device_);
    if (!captures_.empty()) {
        if (!drewThisFrame_) {
            // Reached, for instance, when the frame was unchanged or the capture was asked for
            // after render() with drawing off. The observer has had its turn by now and does not
            // see this frame.
            forceDraw_ = true;
            drawFrame();
        }
        auto pixels = device_.readPixels();
        // The list is emptied before the calls, so a callback may ask for another capture; that
        // one waits for the next endFrame().
        auto callbacks = std::move(captures_);
        captures_.clear();
        for (auto& cb : callbacks) cb(pixels);
    }
    if (drewThisFrame_) device_.present();
}

}  // namespace engine
