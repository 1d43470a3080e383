#pragma once
#include <string>

namespace engine {

// One developer panel window for this frame, built item by item, so the game writes panels
// without seeing Dear ImGui. Make it only while DevGui::ready() is true (from an update or a
// DevGui::addPanel callback); the window closes when the DevPanel goes out of scope.
// Positions and sizes are screen pixels from the window's top-left corner.
class DevPanel {
public:
    // A fixed window without title bar, resizing, moving or scrolling, at (x, y) of that size.
    DevPanel(const std::string& name, float x, float y, float width, float height);
    ~DevPanel();
    DevPanel(const DevPanel&) = delete;
    DevPanel& operator=(const DevPanel&) = delete;

    void text(float x, float y, const std::string& text);
    // True in the frame the button was clicked. `id` tells apart buttons with the same label
    // (several "Play" buttons); empty means the label is the id.
    bool button(float x, float y, float width, float height, const std::string& label, const std::string& id = {});
};

}  // namespace engine
