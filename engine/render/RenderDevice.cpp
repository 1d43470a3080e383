#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
RenderDevice* currentDevice = nullptr;
void forgetTexture(const Texture* t) {
    if (currentDevice) currentDevice->forget(t);
}
}  // namespace

RenderDevice::RenderDevice() {
    currentDevice = this;
    Texture::destroyHook = &forgetTexture;
}

RenderDevice::~RenderDevice() {
    close();
    if (currentDevice == this) currentDevice = nullptr;
}

RenderDevice* RenderDevice::current() { return currentDevice; }

bool RenderDevice::openWindow(const std::string& title, int width, int height, bool fullscreen) {
    close();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("Video could not start: ") + SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        Log::error(std::string("Window could not open: ") + SDL_GetError());
        return false;
    }
    fullscreen_ = fullscreen;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::error(std::string("Renderer could not start: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    refreshSize();
    return true;
}

bool RenderDevice::openOffscreen(int width, int height) {
    close();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::error(std::string("Offscreen surface could not be made: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::error(std::string("Software renderer could not start: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    refreshSize();
    return true;
}

void RenderDevice::resizeOffscreen(int width, int height) {
    if (window_) return;
    openOffscreen(width, height);
}

void RenderDevice::close() {
    for (auto& [t, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    cache_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void RenderDevice::refreshSize() {
    if (!renderer_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    width_ = w;
    height_ = h;
    Screen::setSize(w, h);
}

void RenderDevice::toggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    refreshSize();
}

void RenderDevice::setViewport(Rect p) {
    SDL_Rect r{int(p.x + 0.5f), int(float(height_) - (p.y + p.height) + 0.5f), int(p.width + 0.5f), int(p.height + 0.5f)};
    // Drawing uses whole-surface pixel coordinates; the viewport only clips.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::resetViewport() { SDL_RenderSetClipRect(renderer_, nullptr); }

void RenderDevice::clear(Color c) {
    Color32 k = Color32::fromColor(c);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderFillRect(renderer_, &clip);
    else SDL_RenderClear(renderer_);
}

SDL_Texture* RenderDevice::upload(const Texture& t) {
    Cached& c = cache_[&t];
    if (c.texture && c.version == t.version() && c.width == t.width() && c.height == t.height()) return c.texture;
    if (!c.texture || c.width != t.width() || c.height != t.height()) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!c.texture) return nullptr;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.width = t.width();
        c.height = t.height();
    }
    SDL_UpdateTexture(c.texture, nullptr, t.data(), t.width() * 4);
    SDL_SetTextureScaleMode(c.texture, t.smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    c.version = t.version();
    return c.texture;
}

void RenderDevice::forget(const Texture* t) {
    auto it = cache_.find(t);
    if (it == cache_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    cache_.erase(it);
}

void RenderDevice::drawGeometry(const Texture* texture, const std::vector<PixelVertex>& vertices, const std::vector<int>& indices) {
    if (!renderer_ || vertices.empty()) return;
    SDL_Texture* tex = texture ? upload(*texture) : nullptr;
    std::vector<SDL_Vertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const auto& p = vertices[i];
        Color32 k = Color32::fromColor(p.color);
        v[i].position = {p.position.x, p.position.y};
        v[i].color = {k.r, k.g, k.b, k.a};
        v[i].tex_coord = {p.uv.x, p.uv.y};
    }
    SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

void RenderDevice::present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

std::shared_ptr<Texture> RenderDevice::readPixels() {
    if (!renderer_) return nullptr;
    auto tex = Texture::create(width_, height_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, tex->data(), width_ * 4);
    return tex;
}

void RenderDevice::setVSync(bool on) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
    if (renderer_ && window_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
#endif
}

}  // namespace engine
