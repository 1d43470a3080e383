/*
 * Turns ImGui's draw lists into SDL geometry calls. An ImGui context must be current when this
 * object is made and when it is destroyed, as both reach into its IO. prepare uploads the font
 * atlas once, and draw then scales the vertices into a reused buffer and issues one call per
 * visible command.
 */
#include "engine/devgui/DevGuiRenderer.h"

#include <SDL.h>
#include <imgui.h>

#include <cstddef>

namespace engine {

DevGuiRenderer::DevGuiRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "quillory_sdlrenderer";
    // Vertex offsets let ImGui emit meshes of more than 65536 vertices in one list.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
}

DevGuiRenderer::~DevGuiRenderer() {
    // The atlas forgets the texture before it is destroyed. SDL frees a renderer's textures along
    // with it, so this object has to go before the renderer does.
    if (font_) {
        ImGui::GetIO().Fonts->SetTexID(nullptr);
        SDL_DestroyTexture(font_);
    }
    ImGui::GetIO().BackendRendererName = nullptr;
}

bool DevGuiRenderer::prepare() {
    if (font_) return true;
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // On a little-endian machine this packed format lies in memory as R, G, B, A, the byte order
    // ImGui delivers. If creation fails, font_ stays null and the next call tries again.
    font_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!font_) return false;
    SDL_UpdateTexture(font_, nullptr, pixels, 4 * w);
    SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(font_, SDL_ScaleModeLinear);
    io.Fonts->SetTexID(static_cast<ImTextureID>(font_));
    return true;
}

void DevGuiRenderer::draw(const ImDrawData& data) {
    int fbWidth = int(data.DisplaySize.x * data.FramebufferScale.x);
    int fbHeight = int(data.DisplaySize.y * data.FramebufferScale.y);
    if (fbWidth <= 0 || fbHeight <= 0) return;

    // The game's own clip state is put back afterwards.
    SDL_Rect oldClip;
    bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &oldClip);

    ImVec2 offset = data.DisplayPos;
    ImVec2 scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        const ImDrawVert* vertices = list->VtxBuffer.Data;
        const ImDrawIdx* indices = list->IdxBuffer.Data;
        // Positions are scaled once per list, leaving the renderer's own scale untouched.
        xy_.resize(size_t(list->VtxBuffer.Size) * 2);
        for (int i = 0; i < list->VtxBuffer.Size; ++i) {
            // With an offset of 100 and a scale of 2, x = 110 becomes 20.
            xy_[2 * i] = (vertices[i].pos.x - offset.x) * scale.x;
            xy_[2 * i + 1] = (vertices[i].pos.y - offset.y) * scale.y;
        }
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // ImDrawCallback_ResetRenderState is a marker value, not a function, so it must
                // not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            float x0 = (cmd.ClipRect.x - offset.x) * scale.x, y0 = (cmd.ClipRect.y - offset.y) * scale.y;
            float x1 = (cmd.ClipRect.z - offset.x) * scale.x, y1 = (cmd.ClipRect.w - offset.y) * scale.y;
            // The rectangle is cut to the framebuffer: x from -10 to 50 becomes 0 to 50, and one
            // wholly outside ends up empty and is skipped.
            if (x0 < 0) x0 = 0;
            if (y0 < 0) y0 = 0;
            if (x1 > float(fbWidth)) x1 = float(fbWidth);
            if (y1 > float(fbHeight)) y1 = float(fbHeight);
            if (x1 <= x0 || y1 <= y0) continue;
            SDL_Rect clip{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
            SDL_RenderSetClipRect(renderer_, &clip);

            // A command's indices count from its VtxOffset, so positions, colours and texture
            // coordinates must all start at that vertex. With 70000 vertices and an offset of
            // 65000, 5000 remain.
            const ImDrawVert* first = vertices + cmd.VtxOffset;
            int count = list->VtxBuffer.Size - int(cmd.VtxOffset);
            SDL_RenderGeometryRaw(renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()), xy_.data() + 2 * cmd.VtxOffset, 2 * sizeof(float),
                                  reinterpret_cast<const SDL_Color*>(reinterpret_cast<const char*>(first) + offsetof(ImDrawVert, col)),
                                  sizeof(ImDrawVert),
                                  reinterpret_cast<const float*>(reinterpret_cast<const char*>(first) + offsetof(ImDrawVert, uv)),
                                  sizeof(ImDrawVert), count, indices + cmd.IdxOffset, int(cmd.ElemCount), sizeof(ImDrawIdx));
        }
    }
    // A null rectangle turns clipping off again.
    SDL_RenderSetClipRect(renderer_, hadClip ? &oldClip : nullptr);
}

}  // namespace engine
