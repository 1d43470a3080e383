#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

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
    // A vertex as the renderer takes it (the layout of SDL_Vertex): device pixels, origin
    // top-left; 8-bit colour; uv 0..1 with v from the top.
    struct DeviceVertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };

    // Which renderer a window gets. Automatic takes the GPU's GL unless that GL is a software
    // rasteriser (no GPU driver), where SDL's own software renderer is quicker.
    enum class Choice { Automatic, Software, Gpu };
    // "auto", "software", "gpu"; anything else is automatic, with `known` false.
    static Choice choiceNamed(const std::string& name, bool& known);
    // Whether a GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)") is Mesa drawing on the CPU.
    static bool isSoftwareRasteriser(const std::string& glName);

    RenderDevice();
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool openWindow(const std::string& title, int width, int height, bool fullscreen, Choice choice = Choice::Gpu);
    // Whether drawing goes through SDL's software renderer (the offscreen target, or a window's
    // own framebuffer), and why the window's renderer was chosen.
    bool software() const { return software_; }
    const std::string& choiceReason() const { return choiceReason_; }
    bool openOffscreen(int width, int height);
    void close();
    bool isWindow() const { return window_ != nullptr; }
    bool isOpen() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }

    // Size of the drawing surface in pixels (the window's pixels on HiDPI screens).
    int width() const { return width_; }
    int height() const { return height_; }
    // Drawing pixels per window point (above 1 on HiDPI screens); pointer events come in points.
    Vec2 pixelsPerPoint() const { return pixelsPerPoint_; }
    void resizeOffscreen(int width, int height);
    void refreshSize();
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

    // Drawing calls are recorded during a frame and run by flush(). A frame whose calls match
    // the last one's exactly is not drawn again: a still scene costs no rasterising. On the
    // software renderer only the areas whose drawing differs from the last frame's are drawn
    // again (and presented); `force` draws the whole frame.
    bool flush(bool force);
    // Off, every drawn frame is drawn whole (tests compare the two ways).
    void setPartialRedraw(bool on) { partial_ = on; }
    // The areas the last drawn frame drew, in pixels from the top-left; empty after a whole
    // frame was drawn.
    const std::vector<Rect>& lastDamage() const { return damageRects_; }
    // Draws the last flushed frame again whole and returns its pixels: what a full redraw
    // makes, to hold beside what the partial one made.
    std::shared_ptr<Texture> redrawWhole();
    // The next flush draws even an unchanged frame (exposed or resized window, overlays).
    void invalidate() { invalid_ = true; }

    // Clips the following drawing to a rectangle in pixels with the origin bottom-left.
    void setViewport(Rect pixelsBottomLeft);
    void resetViewport();
    void clear(Color color);
    void drawGeometry(const Texture* texture, const std::vector<PixelVertex>& vertices, const std::vector<int>& indices);
    // The fast path of sprites: one quad (corners in order around it), batched with the
    // quads before it that use the same texture.
    void drawQuad(const Texture* texture, const DeviceVertex (&corners)[4]);
    void present();
    // The pixels drawn so far this frame.
    std::shared_ptr<Texture> readPixels();
    void setVSync(bool on);
    // Calls to the renderer that the last flushed frame took (after batching).
    size_t lastFrameBatches() const;
    // On the software renderer, axis-aligned quads go as rectangle copies and fills, opaque
    // pictures without blending; off, every triangle takes the general path (tests compare
    // the two). A GPU renderer always takes the triangles, which it draws exactly and fast.
    void setFastPaths(bool on) { fastPaths_ = on; }

    SDL_Texture* upload(const Texture& texture);
    void forget(const Texture* texture);
    static RenderDevice* current();

private:
    struct Command {
        enum class Kind { Clear, Clip, NoClip, Geometry } kind;
        Color color;
        int clip[4];
        const Texture* texture;
        uint64_t textureVersion;
        size_t firstVertex, vertexCount, firstIndex, indexCount;
        size_t firstItem, itemCount;
    };
    // One drawing call as it was asked (a clear, a mesh, a quad): what two frames are compared
    // by. Its box holds every pixel it can touch, cut to the clip it was drawn under.
    struct Item {
        size_t command;
        size_t firstVertex, vertexCount, firstIndex, indexCount;
        int clip[4];  // x, y, w, h; w < 0 when nothing clips
        int box[4];   // x0, y0, x1, y1
        uint64_t hash;
    };
    void addItem(size_t command, size_t firstVertex, size_t firstIndex);
    bool sameItem(const Item& a, const Item& b) const;
    // The boxes where this frame's items and the last frame's differ; false when the whole
    // frame is to be drawn.
    bool findDamage(std::vector<SDL_Rect>& out);
    void addDamage(std::vector<SDL_Rect>& rects, const int (&box)[4]) const;
    Command& geometryCommand(const Texture* texture, size_t vertices);
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;   // every pixel's alpha is 255
        bool uniform = false;  // every pixel is `colour`
        uint8_t colour[4] = {0, 0, 0, 0};
        int blend = -1;        // the blend mode last set on the SDL texture
        bool tinted = false;   // a copy left its colour and alpha on the SDL texture
    };
    // A quad as whole device pixels and texels, when it is an upright rectangle of one tint.
    struct ScreenRect {
        int x0, y0, x1, y1;
        int u0, v0, u1, v1;
        uint8_t colour[4];
        float width = 0, height = 0;  // the quad's own size in pixels, before cutting to whole pixels
        bool oneToOne() const { return u1 - u0 == x1 - x0 && v1 - v0 == y1 - y0; }
    };
    static bool screenRectOf(const DeviceVertex (&q)[4], int texWidth, int texHeight, ScreenRect& out);
    // Runs the recorded frame; with a region, only the items that touch it, cut to it.
    void execute(const SDL_Rect* region);
    void drawCommand(const Command& c, const SDL_Rect* region);
    void copyRect(SDL_Texture* texture, Cached* info, const ScreenRect& r);
    // A picture's rectangle stretched to a size once, kept while it is drawn at that size:
    // the software renderer would otherwise stretch it again for every copy.
    // A tinted copy keeps its tint in its pixels too (white for a plain stretch).
    struct StretchKey {
        const Texture* texture;
        uint64_t version;
        int x, y, w, h, toW, toH;
        uint32_t tint;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchHash {
        size_t operator()(const StretchKey& k) const;
    };
    struct Stretched {
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
        int asked = 0;
    };
    SDL_Texture* stretched(SDL_Texture* texture, Cached* info, const Texture* source, const int (&src)[4], int w, int h);
    // The rectangle at a size with a tint in its pixels, once the same copy has been asked for
    // before (a tint that changes every frame, in a fade, is not worth a copy each frame).
    SDL_Texture* tinted(SDL_Texture* texture, Cached* info, const Texture* source, const int (&src)[4], int w, int h, const uint8_t (&tint)[4]);
    SDL_Texture* prepare(Stretched& e, SDL_Texture* texture, Cached* info, const int (&src)[4], int w, int h, const uint8_t (&tint)[4]);
    void dropStretched(bool all, const Texture* of);
    void drawTriangles(SDL_Texture* texture, Cached* info, const DeviceVertex* vertices, const int* indices, int count);
    // One opaque white texel (GPU renderers only); null when it cannot be made.
    SDL_Texture* whiteTexel();
    void setBlend(SDL_Texture* texture, Cached* info, bool blend);
    bool sameAsLast() const;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    Vec2 pixelsPerPoint_{1, 1};
    bool fullscreen_ = false;
    std::unordered_map<const Texture*, Cached> cache_;
    std::vector<Command> commands_, lastCommands_;
    std::vector<DeviceVertex> vertices_, lastVertices_;
    std::vector<int> indices_, lastIndices_;
    std::vector<Item> items_, lastItems_;
    int clipNow_[4] = {0, 0, -1, -1};
    std::vector<SDL_Rect> damage_;
    std::vector<Rect> damageRects_;
    std::vector<int> filtered_;
    bool partial_ = true;
    bool frozen_ = false;
    uint64_t lastWholeFrame_ = 0;
    static constexpr size_t kKeptStretches = 512;  // drawing again for a comparison: no cached copy made or counted
    bool presentDamage_ = false;  // the next present shows only the damaged areas
    std::string choiceReason_;
    std::unordered_map<StretchKey, Stretched, StretchHash> stretched_;
    uint64_t frame_ = 0;
    bool software_ = false;
    const Texture* drawing_ = nullptr;  // the texture of the command being drawn
    std::vector<int> runIndices_;
    std::vector<uint32_t> converted_;
    SDL_Texture* white_ = nullptr;
    bool invalid_ = true;
    bool fastPaths_ = true;
    bool opaqueFrame_ = false;  // the last frame began with an opaque clear of the whole screen
};

}  // namespace engine
