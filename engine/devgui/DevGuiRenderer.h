#pragma once
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct ImDrawData;

namespace engine {

// Draws Dear ImGui's triangle lists with an SDL renderer. Debian's libimgui ships the
// SDL_Renderer backend only as documentation source, so the game carries this small one.
class DevGuiRenderer {
public:
    explicit DevGuiRenderer(SDL_Renderer* renderer);
    ~DevGuiRenderer();
    DevGuiRenderer(const DevGuiRenderer&) = delete;
    DevGuiRenderer& operator=(const DevGuiRenderer&) = delete;

    // Builds the font texture the first time; call before ImGui::NewFrame.
    bool prepare();
    void draw(const ImDrawData& data);

private:
    SDL_Renderer* renderer_;
    SDL_Texture* font_ = nullptr;
    std::vector<float> xy_;
};

}  // namespace engine
