#include "lobby/TutorialCanvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "foundation/Singletons.h"
#include "foundation/VibrationWrapper.h"
#include "screenkit/ScreenLookup.h"

ENGINE_REGISTER_COMPONENT(Quillory::TutorialCanvas, "TutorialCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

Ref<TutorialCanvas> TutorialCanvas::getInstance() {
    return Plover::templateInstance<TutorialCanvas>(instance_, TEMPLATE, &TutorialCanvas::init);
}

void TutorialCanvas::awake() {
    on("onClickButton", [this](const engine::Message& m) {
        if (auto object = m.sender.as<GameObject>()) onClickButton(object);
    });
}

void TutorialCanvas::init() {
    if (auto canvas = getComponent<engine::Canvas>()) canvas->worldCamera = engine::Camera::main();
}

Ref<GameObject> TutorialCanvas::popup() const {
    return gameObject().childCount() > 0 ? gameObject().child(0) : Ref<GameObject>();
}

void TutorialCanvas::show(const Param& param) {
    if (auto p = popup()) p->setActive(true);
    Ref<GameObject> root(&gameObject());
    ScreenLookup::setText(root, "Window/Frame/Header/Label", param.title);
    ScreenLookup::setText(root, "Window/Frame/Content/Body", param.body);
}

void TutorialCanvas::hide() {
    if (auto p = popup()) p->setActive(false);
}

void TutorialCanvas::onClickButton(Ref<GameObject> button) {
    if (!button || button->name() != "CloseButton") return;
    hide();
    VibrationWrapper::button();
}

}  // namespace Quillory
