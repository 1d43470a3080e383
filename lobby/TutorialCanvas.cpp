/*
 * Shows a popup with the title and text its caller passes in, and closes it on its one handled
 * button. Both texts are replaced on each opening, so nothing remains from an earlier one.
 */
#include "lobby/TutorialCanvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "foundation/VibrationWrapper.h"
#include "screenkit/ScreenLookup.h"

ENGINE_REGISTER_COMPONENT(Quillory::TutorialCanvas, "TutorialCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

void TutorialCanvas::awake() {
    on("onClickButton", [this](const engine::Message& m) {
        if (auto object = m.sender.as<GameObject>()) onClickButton(object);
    });
}

void TutorialCanvas::show(const Param& param) {
    // The base class's version is named in full because show(param) hides it.
    ScreenSingleton::show();
    Ref<GameObject> root(&gameObject());
    ScreenLookup::setText(root, "Window/Frame/Header/Label", param.title);
    ScreenLookup::setText(root, "Window/Frame/Content/Body", param.body);
}

void TutorialCanvas::onClickButton(Ref<GameObject> button) {
    // Presses from other buttons are ignored, without vibration.
    if (!button || button->name() != "CloseButton") return;
    hide();
    VibrationWrapper::button();
}

}  // namespace Quillory
