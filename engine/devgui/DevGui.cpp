/*
 * Keeps one list of panels for the whole process and passes questions about the frame and input on
 * to the session. A panel whose owner has gone is dropped when the list is next counted, checked
 * or run, not at the moment the owner dies. Adding a panel or calling ready obtains the session,
 * while the input questions only look at the current one.
 */
#include "engine/devgui/DevGui.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/devgui/DevGuiSession.h"

namespace engine {

namespace {
struct Panel {
    DevGui::PanelId id;
    std::function<void()> draw;
    Ref<Component> owner;
};

std::vector<Panel>& panels() {
    static std::vector<Panel> list;
    return list;
}

void dropOrphans() {
    auto& list = panels();
    list.erase(std::remove_if(list.begin(), list.end(), [](const Panel& p) { return !p.owner; }), list.end());
}
}  // namespace

DevGui::PanelId DevGui::addPanel(std::function<void()> panel, Ref<Component> owner) {
    static PanelId nextId = 1;
    if (!owner || !panel) {
        Log::warning("A developer panel without a living owner was not added");
        // Ids start at 1, so 0 matches no panel.
        return 0;
    }
    panels().push_back({nextId, std::move(panel), std::move(owner)});
    // The session must exist for the panel to be drawn from the next frame on.
    DevGuiSession::obtain();
    return nextId++;
}

void DevGui::removePanel(PanelId id) {
    auto& list = panels();
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Panel& p) { return p.id == id; }), list.end());
}

int DevGui::panelCount() {
    dropOrphans();
    return int(panels().size());
}

bool DevGui::hasPanels() {
    dropOrphans();
    return !panels().empty();
}

void DevGui::runPanels() {
    dropOrphans();
    // A panel may add or remove panels while it runs; walk a copy.
    auto list = panels();
    for (auto& p : list)
        if (p.owner) p.draw();
}

bool DevGui::ready() {
    auto session = DevGuiSession::obtain();
    return session && session->openFrame();
}

bool DevGui::wantsPointer() {
    auto session = DevGuiSession::current();
    // Without a session the answer is false, and the game keeps its input.
    return session && session->wantsPointer();
}

bool DevGui::wantsKeyboard() {
    auto session = DevGuiSession::current();
    return session && session->wantsKeyboard();
}

}  // namespace engine
