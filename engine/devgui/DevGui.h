#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Developer panels drawn with Dear ImGui over everything else. Two ways to use it:
//   DevGui::addPanel([this]{ DevPanel panel(...); ... }, owner);   every frame while owner lives
//   if (DevGui::ready()) { DevPanel panel(...); ... }              from an update
// Game code draws through DevPanel; only the engine calls ImGui itself. Nothing is set up until
// first used, so a game without panels pays nothing.
class DevGui {
public:
    using PanelId = int;
    // Runs `panel` once a frame (after the updates) while `owner` lives, so a capture of the
    // owner never outlives it; an absent owner adds nothing (a warning) and gives id 0.
    static PanelId addPanel(std::function<void()> panel, Ref<Component> owner);
    // Ends a panel before its owner goes.
    static void removePanel(PanelId id);
    static int panelCount();

    // Opens this frame's GUI frame if needed. True when ImGui calls may be made now; false when
    // there is nothing to draw on (no renderer).
    static bool ready();
    // Whether the GUI has the pointer or the keyboard this frame; the game ignores them then.
    static bool wantsPointer();
    static bool wantsKeyboard();

private:
    friend class DevGuiSession;
    static bool hasPanels();
    static void runPanels();
};

}  // namespace engine
