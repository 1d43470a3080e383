#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Renderable;
class Texture;

// Draws each frame: cameras by depth, each clearing its viewport and drawing the world
// renderables it sees by sorting order, then the overlays (developer panels) over everything.
class RenderSystem : public System {
public:
    RenderSystem();
    ~RenderSystem() override;
    static RenderSystem* current();

    RenderDevice& device() { return device_; }
    // Headless tests step frames without drawing them unless a picture is wanted.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    void render() override;
    // Whether the last frame changed the picture (a still screen draws nothing).
    bool drewLastFrame() const { return drewThisFrame_; }
    // Draws the current state now (even when drawing is off) and returns the pixels.
    std::shared_ptr<Texture> capture();
    // Asks for the picture at the end of this frame; the callback receives it.
    void captureAtEndOfFrame(std::function<void(std::shared_ptr<Texture>)> callback);
    void endFrame() override;

    // Runs after each drawn frame, before it is shown and before the frame's destroys (tests
    // hold a partly redrawn frame beside the same frame drawn whole).
    void setFrameObserver(std::function<void(RenderDevice&)> observer) { observer_ = std::move(observer); }

    // Overlays draw after all cameras, in the order added (the developer GUI is one).
    void addOverlay(std::function<void(RenderDevice&)> overlay);
    // Drawn over every camera as part of the frame's own drawing (the keyboard's focus ring),
    // so an unchanged frame is still skipped; in the order added.
    // Kept for the process, for every render system.
    static void addTopLayer(std::function<void(RenderDevice&)> layer);

    // A renderable found for this frame and the layer of its object.
    struct Drawn {
        Renderable* renderable;
        int layer;
    };

private:
    void drawFrame();
    void collectRenderables();
    RenderDevice device_;
    bool drawing_ = true;
    bool drewThisFrame_ = false;
    bool forceDraw_ = false;
    std::vector<std::function<void(std::shared_ptr<Texture>)>> captures_;
    std::vector<std::function<void(RenderDevice&)>> overlays_;
    std::function<void(RenderDevice&)> observer_;
    std::vector<Drawn> drawn_;
    // The renderables of the active objects in hierarchy order, kept while the hierarchy stands.
    std::vector<Renderable*> renderables_;
    uint64_t renderablesVersion_ = 0;
};

}  // namespace engine
