/*
 * Turns pointer presses and key flashes into the tint and scale of a control, and keeps the list
 * of live selectables. The pointer handlers just set or clear pressed_; update reads it together
 * with flash_ and the interactable state, and eases scale_ and the tint towards what they call
 * for. The constructor and destructor keep the registry in step with the objects that exist, so a
 * pointer in it does not outlive its object.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Time.h"
#include "engine/render/LayoutValues.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
std::vector<Selectable*>& registry() {
    static std::vector<Selectable*> list;
    return list;
}
}  // namespace

Selectable::Selectable() {
    joinFamily(this);
    registry().push_back(this);
}

Selectable::~Selectable() { std::erase(registry(), this); }

const std::vector<Selectable*>& Selectable::all() { return registry(); }

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
    // All three colours start equal, so the first update has nothing to fade unless the state has
    // changed by then.
    shown_ = fadeFrom_ = fadeTo_ = isInteractable() ? normalColor : disabledColor;
    if (targetGraphic && transition == Transition::ColorTint) targetGraphic->setTint(shown_);
}

bool Selectable::isInteractable() const {
    if (!interactable) return false;
    for (const GameObject* o = &gameObject(); o; o = o->rawParent()) {
        auto* g = o->rawComponent<CanvasGroup>();
        if (!g) continue;
        if (!g->interactable) return false;
        // The group's own flag is tested before this stop, so a group that ignores its parents can
        // still block what lies beneath it.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::onPointerDown(PointerEvent&) { pressed_ = isInteractable(); }

void Selectable::onPointerUp(PointerEvent&) { pressed_ = false; }

void Selectable::onPressCancelled(PointerEvent&) { pressed_ = false; }

void Selectable::onDisable() {
    pressed_ = false;
    flash_ = 0;
    scale_ = 1;
}

void Selectable::update() {
    float dt = Time::deltaTime();
    bool usable = isInteractable();
    // The press is dropped for good: a control that becomes usable again under a held pointer
    // waits for a new press.
    if (!usable) pressed_ = false;
    if (flash_ > 0) flash_ = std::max(0.f, flash_ - dt);
    const bool shownPressed = pressed_ || flash_ > 0;
    float targetScale = shownPressed ? pressedScale : 1.f;
    // Small feedback: the shrink and the tint settle within about a tenth of a second.
    float step = dt / 0.08f;
    // The step is a share of the whole shrink, so a deep and a slight one take the same 0.08 s:
    // with pressedScale 0.95 and dt 0.016 the scale moves 0.2 * 0.05 = 0.01 a frame, five frames
    // in all.
    scale_ = scale_ < targetScale ? std::min(targetScale, scale_ + step * (1 - pressedScale))
                                  : std::max(targetScale, scale_ - step * (1 - pressedScale));
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color target = !usable ? disabledColor : shownPressed ? pressedColor : normalColor;
    // A linear cross-fade from wherever the tint was when the state changed.
    if (!(target == fadeTo_)) {
        // Starting from shown_ and not from the old target keeps a fade that is reversed halfway
        // from jumping.
        fadeFrom_ = shown_;
        fadeTo_ = target;
        fadeElapsed_ = 0;
    }
    fadeElapsed_ += dt;
    float t = fadeDuration > 0 ? std::min(1.f, fadeElapsed_ / fadeDuration) : 1.f;
    shown_ = Color::lerp(fadeFrom_, fadeTo_, t);
    targetGraphic->setTint(shown_);
}

void Selectable::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    interactable = p.value("interactable", interactable);
    if (p.contains("transition")) transition = p["transition"] == "None" ? Transition::None : Transition::ColorTint;
    if (p.contains("normalColor")) normalColor = layout::readColor(p["normalColor"], normalColor);
    if (p.contains("pressedColor")) pressedColor = layout::readColor(p["pressedColor"], pressedColor);
    if (p.contains("disabledColor")) disabledColor = layout::readColor(p["disabledColor"], disabledColor);
    fadeDuration = p.value("fadeDuration", fadeDuration);
    pressedScale = p.value("pressedScale", pressedScale);
    navigable = p.value("navigable", navigable);
    focusFirst = p.value("focusFirst", focusFirst);
    if (auto t = p.find("targetGraphic"); t != p.end() && t->is_string()) {
        if (auto target = context.resolveFrom(gameObject(), t->get<std::string>())) targetGraphic = target->getComponent<Graphic>();
    }
}

}  // namespace engine
