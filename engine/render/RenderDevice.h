#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture;

// The SDL drawing backend: a window with its renderer, or an offscreen software target that
// takes the same drawing path (headless runs and tests). Uploads textures when they change.
class RenderDevice {
public:
    struct PixelVertex {
        Vec2 position;  // device pixels, origin top-left
        Vec2 uv;
        Color color;
    };

    RenderDevice();
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool openWindow(const std::string& title, int width, int height, bool fullscreen);
    bool openOffscreen(int width, int height);
    void close();
    bool isWindow() const { return window_ != nullptr; }
    bool isOpen() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // Size of the drawing surface in pixels (the window's pixels on HiDPI screens).
    int width() const { return width_; }
    int height() const { return height_; }
    void resizeOffscreen(int width, int height);
    void refreshSize();
    void toggleFullscreen();

    void setViewport(Rect pixelsBottomLeft);
    void resetViewport();
    void clear(Color color);
    void drawGeometry(const Texture* texture, const std::vector<PixelVertex>& vertices, const std::vector<int>& indices);
    void present();
    // The pixels drawn so far this frame.
    std::shared_ptr<Texture> readPixels();
    void setVSync(bool on);

    SDL_Texture* upload(const Texture& texture);
    void forget(const Texture* texture);
    static RenderDevice* current();

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
    };
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    bool fullscreen_ = false;
    std::unordered_map<const Texture*, Cached> cache_;
};

}  // namespace engine
