#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// The shared part of buttons, sliders and dropdowns: whether it may be used, and how it shows
// a press (a tint of its target graphic, and a slight shrink of the whole element).
class Selectable : public Component, public PointerHandler {
public:
    using Family = Selectable;
    Selectable();
    ~Selectable() override;
    // Every selectable that exists, in creation order (the keyboard's focus looks through them).
    static const std::vector<Selectable*>& all();

    enum class Transition { None, ColorTint };
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;
    // Drawn size while pressed (the element's own transform is left to tweens).
    float pressedScale = 0.95f;
    Ref<Graphic> targetGraphic;
    // The keyboard's focus may stop here; false for helpers such as a full-screen catcher of taps.
    bool navigable = true;
    // The focus starts here when the screen that holds it opens (a dialog's main button).
    bool focusFirst = false;

    // Its own flag and every canvas group above it allow interaction.
    bool isInteractable() const;
    bool isPressed() const { return pressed_ || flash_ > 0; }
    // Shows a press that came without a pointer (a key), for a moment.
    void flashPress() { flash_ = 0.12f; }
    float visualScale() const { return scale_; }

    bool takesPress() const override { return true; }
    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onPressCancelled(PointerEvent& e) override;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    bool pressed_ = false;
    float flash_ = 0;
    float scale_ = 1;
    Color shown_ = Color::white();
    Color fadeFrom_ = Color::white(), fadeTo_ = Color::white();
    float fadeElapsed_ = 0;
};

}  // namespace engine
