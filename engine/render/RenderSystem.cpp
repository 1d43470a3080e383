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

void collect(GameObject* o, int mask, std::vector<Renderable*>& out) {
    if (!o->activeSelf() || o->destroyPending()) return;
    if (mask & (1 << o->layer()))
        for (Component* c : o->components())
            if (auto* r = dynamic_cast<Renderable*>(c); r && r->enabled()) out.push_back(r);
    for (auto& child : o->children()) collect(child.get(), mask, out);
}
}  // namespace

RenderSystem::RenderSystem() {
    currentSystem = this;
    World::get().addSystem(this);
}

RenderSystem::~RenderSystem() {
    World::get().removeSystem(this);
    if (currentSystem == this) currentSystem = nullptr;
}

RenderSystem* RenderSystem::current() { return currentSystem; }

void RenderSystem::addOverlay(std::function<void(RenderDevice&)> overlay) { overlays_.push_back(std::move(overlay)); }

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
        return c->clearSolid && c->rect.x <= 0 && c->rect.y <= 0 && c->rect.xMax() >= 1 && c->rect.yMax() >= 1;
    };
    bool firstClearsAll = !cameras.empty() && coversScreen(cameras.front());
    if (!firstClearsAll) device_.clear(Color::black());
    std::vector<Renderable*> list;
    for (Camera* cam : cameras) {
        if (cam == cameras.front() && firstClearsAll) {
            device_.clear(cam->backgroundColor);
        } else {
            device_.setViewport(cam->pixelRect());
            if (cam->clearSolid) device_.clear(cam->backgroundColor);
        }
        if (cam->cullingMask == 0) continue;
        list.clear();
        for (GameObject* root : World::get().roots()) collect(root, cam->cullingMask, list);
        std::stable_sort(list.begin(), list.end(), [](Renderable* a, Renderable* b) { return a->sortingOrder < b->sortingOrder; });
        RenderContext context(device_, *cam);
        for (Renderable* r : list) r->draw(context);
    }
    device_.resetViewport();
    // Overlays draw straight to the renderer, so a frame with any is always drawn.
    drewThisFrame_ = device_.flush(forceDraw_ || !overlays_.empty());
    forceDraw_ = false;
    if (drewThisFrame_)
        for (auto& overlay : overlays_) overlay(device_);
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
    if (!captures_.empty()) {
        if (!drewThisFrame_) {
            forceDraw_ = true;
            drawFrame();
        }
        auto pixels = device_.readPixels();
        auto callbacks = std::move(captures_);
        captures_.clear();
        for (auto& cb : callbacks) cb(pixels);
    }
    if (drewThisFrame_) device_.present();
}

}  // namespace engine
