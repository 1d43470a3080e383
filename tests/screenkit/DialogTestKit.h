#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "screenkit/DialogManager.h"

// The dialog on screen and its buttons, as a player sees them: tests of every scene press
// dialogs through these.
namespace DialogTestKit {

// The request shown now, or null.
inline std::shared_ptr<Quillory::DialogManager::Param> shown() {
    for (auto& p : Quillory::DialogManager::getInsntace()->paramList)
        if (p->active) return p;
    return nullptr;
}

// The shown dialog's buttons in display order (the hidden template left out).
inline std::vector<engine::Ref<engine::Button>> buttons() {
    std::vector<engine::Ref<engine::Button>> out;
    auto param = shown();
    auto content = param && param->sceneObject ? param->sceneObject->find("Window/Frame/Content") : engine::Ref<engine::GameObject>();
    if (!content) return out;
    for (auto& child : content->children())
        if (child->activeSelf())
            if (auto b = child->getComponent<engine::Button>()) out.push_back(b);
    return out;
}

// After a frame (a dialog asked for shows from the next one), presses the shown dialog's
// button `index` and lets a frame run; false when there is no such button.
inline bool press(engine::Harness& h, int index) {
    h.step();
    auto all = buttons();
    if (size_t(index) >= all.size()) return false;
    all[size_t(index)]->press();
    h.step();
    return true;
}

}  // namespace DialogTestKit
