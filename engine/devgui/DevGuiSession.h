#pragma once
#include <memory>

#include "engine/core/System.h"

union SDL_Event;
struct ImGuiContext;

namespace engine {

class DevGuiRenderer;
class RenderSystem;

// One Dear ImGui context bound to one renderer. It lives exactly as long as the render system
// that draws it: the overlay holding it goes before the renderer, so the GUI's textures are
// released while their renderer still exists.
class DevGuiSession : public System {
public:
    static std::shared_ptr<DevGuiSession> current();
    // The session of the current render system, made on first use; null without a renderer.
    static std::shared_ptr<DevGuiSession> obtain();
    ~DevGuiSession() override;

    bool openFrame();
    bool frameOpen() const { return frameOpen_; }
    bool wantsPointer() const;
    bool wantsKeyboard() const;

    void beginFrame() override;
    void afterUpdate() override;
    void endFrame() override;

private:
    explicit DevGuiSession(RenderSystem& renderer);
    void draw();
    void close();
    void processEvent(const SDL_Event& event);
    RenderSystem& renderer_;
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<DevGuiRenderer> drawer_;
    bool platform_ = false;  // the SDL window backend runs (a real window, not headless)
    bool frameOpen_ = false;
    bool hasDrawData_ = false;
};

}  // namespace engine
