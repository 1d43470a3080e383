/*
 * Turns a click or a direct press() into calls of the code listeners, followed by a message sent
 * up the hierarchy.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(engine::Button, "Button")

namespace engine {

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    // A listener may destroy this button's screen; hold only what outlives that.
    Ref<GameObject> self(&gameObject());
    // Copied because the listeners may destroy the button, and its handler member with it; in that
    // case self is empty and no message is sent.
    std::string bound = handler;
    onClick.invoke();
    if (bound.empty() || !self) return;
    Message m{bound, Ref<Object>(self.get()), Table{{"gameObject", self}}};
    if (!self->sendMessageUpwards(m)) Log::warning("No handler '" + bound + "' above the button '" + self->name() + "'");
}

void Button::onPointerClick(PointerEvent&) { press(); }

void Button::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    Selectable::loadProperties(p, context);
    // A missing key keeps the present value.
    handler = p.value("onClick", handler);
    cancel = p.value("cancel", cancel);
}

}  // namespace engine
