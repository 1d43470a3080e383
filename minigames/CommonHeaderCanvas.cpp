#include "minigames/CommonHeaderCanvas.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/Singletons.h"

// A scene layout may place the header itself (the scenes of games still to come do).
ENGINE_REGISTER_COMPONENT(Orrin::CommonHeaderCanvas, "CommonHeaderCanvas")

namespace Orrin {

using engine::GameObject;
using engine::Ref;

Ref<CommonHeaderCanvas> CommonHeaderCanvas::getInstance() {
    return Plover::templateInstance<CommonHeaderCanvas>(instance, "Prefabs/CommonHeaderCanvas", nullptr, true);
}

CommonHeaderCanvas::CommonHeaderCanvas() {
    on("onClickButton", [this](const engine::Message& m) {
        // Buttons send themselves; either the element's object or one of its components.
        if (auto object = m.sender.as<GameObject>()) onClickButton(*object);
        else if (auto component = m.sender.as<engine::Component>()) onClickButton(component->gameObject());
    });
}

void CommonHeaderCanvas::awake() {
    if (!instance) instance = Ref<CommonHeaderCanvas>(this);
}

void CommonHeaderCanvas::setHeaderActive(bool active) {
    if (gameObject().childCount() > 0) gameObject().child(0)->setActive(active);
}

void CommonHeaderCanvas::show() { setHeaderActive(true); }

void CommonHeaderCanvas::hide() { setHeaderActive(false); }

bool CommonHeaderCanvas::isShown() const { return gameObject().childCount() > 0 && gameObject().child(0)->activeSelf(); }

void CommonHeaderCanvas::onClickButton(GameObject& o) {
    if (o.name() == "CloseButton") engine::SceneManager::loadScene("LobbyScene");
}

}  // namespace Orrin
