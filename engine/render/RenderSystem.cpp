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
    device_.clear(Color::black());
    std::vector<Renderable*> list;
    for (Camera* cam : Camera::allCameras()) {
        device_.setViewport(cam->pixelRect());
        if (cam->clearSolid) device_.clear(cam->backgroundColor);
        if (cam->cullingMask == 0) continue;
        list.clear();
        for (GameObject* root : World::get().roots()) collect(root, cam->cullingMask, list);
        std::stable_sort(list.begin(), list.end(), [](Renderable* a, Renderable* b) { return a->sortingOrder < b->sortingOrder; });
        RenderContext context(device_, *cam);
        for (Renderable* r : list) r->draw(context);
    }
    device_.resetViewport();
    for (auto& overlay : overlays_) overlay(device_);
    drewThisFrame_ = true;
}

std::shared_ptr<Texture> RenderSystem::capture() {
    drawFrame();
    return device_.readPixels();
}

void RenderSystem::captureAtEndOfFrame(std::function<void(std::shared_ptr<Texture>)> callback) {
    captures_.push_back(std::move(callback));
}

void RenderSystem::endFrame() {
    if (!captures_.empty()) {
        if (!drewThisFrame_) drawFrame();
        auto pixels = device_.readPixels();
        auto callbacks = std::move(captures_);
        captures_.clear();
        for (auto& cb : callbacks) cb(pixels);
    }
    if (drewThisFrame_) device_.present();
}

}  // namespace engine
