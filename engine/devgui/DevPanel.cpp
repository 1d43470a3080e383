/*
 * Wraps one Dear ImGui window in an object's lifetime: the constructor begins it, the destructor
 * ends it, and items are placed in between at exact positions. No state is kept here, so calls act
 * on whichever ImGui window is current, and nested panels must close in reverse order.
 */
#include "engine/devgui/DevPanel.h"

#include <imgui.h>

namespace engine {

DevPanel::DevPanel(const std::string& name, float x, float y, float width, float height) {
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
    ImGui::SetNextWindowPos(ImVec2(x, y));
    ImGui::SetNextWindowSize(ImVec2(width, height));
    // Begin is always paired with End, whatever Begin returns.
    ImGui::Begin(name.c_str(), nullptr, flags);
}

DevPanel::~DevPanel() { ImGui::End(); }

void DevPanel::text(float x, float y, const std::string& text) {
    ImGui::SetCursorScreenPos(ImVec2(x, y));
    ImGui::TextUnformatted(text.c_str());
}

bool DevPanel::button(float x, float y, float width, float height, const std::string& label, const std::string& id) {
    ImGui::SetCursorScreenPos(ImVec2(x, y));
    if (id.empty()) return ImGui::Button(label.c_str(), ImVec2(width, height));
    // ImGui hashes the pushed id together with the label, so two "Play" buttons with ids "a" and
    // "b" stay separate. The pop must come before the return, or later items would inherit the id.
    ImGui::PushID(id.c_str());
    const bool clicked = ImGui::Button(label.c_str(), ImVec2(width, height));
    ImGui::PopID();
    return clicked;
}

}  // namespace engine
