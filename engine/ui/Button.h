#pragma once
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A pressable element. A click (press and release on it) runs the listeners added in code,
// then the layout's handler binding: the message `handler` ("onClickButton") goes to the
// nearest object, from the button upwards, that handles it, with the button as its sender.
class Button : public Selectable {
public:
    UIEvent<> onClick;
    std::string handler;
    // Escape and the controller's B press it while it is the back or close control in front.
    bool cancel = false;

    // What a tap does, without a pointer (keyboard shortcuts, tests of screens).
    void press();
    void onPointerClick(PointerEvent& e) override;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;
};

}  // namespace engine
