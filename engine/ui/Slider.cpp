/*
 * Turns a number between two limits into anchors for a fill and a handle, and pointer positions
 * back into that number. A press or drag becomes a fraction of the track and goes through the same
 * setter that code uses, which clamps, redraws and, on a real change, notifies listeners and then
 * a named handler up the object tree. Loading and the silent setter skip the notification.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::Slider, "Slider")

namespace engine {

void Slider::awake() {
    Selectable::awake();
    updateVisuals();
}

float Slider::clampValue(float v) const {
    // The limits may be given in descending order, while std::clamp needs them sorted.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Descending limits work as well: from 10 to 0, the value 8 gives -2 / -10 = 0.2.
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * clamp01(n)); }

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    float next = clampValue(v);
    // Compared after clamping and rounding, so dragging past an end or within one whole step stays
    // silent.
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    // A listener may destroy the object or change the handler, so both are captured before the
    // call and the reference is tested after it.
    Ref<GameObject> self(&gameObject());
    std::string bound = handler;
    onValueChanged.invoke(value_);
    if (bound.empty() || !self) return;
    Message m{bound, Ref<Object>(self.get()), Table{{"gameObject", self}, {"value", value_}}};
    if (!self->sendMessageUpwards(m)) Log::warning("No handler '" + bound + "' above the slider '" + self->name() + "'");
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (fillRect) {
        Vec2 min{0, 0}, max{1, 1};
        // At n = 0.3 a reversed fill spans 0.7 to 1, a normal one 0 to 0.3.
        if (reversed()) (a == 0 ? min.x : min.y) = 1 - n;
        else (a == 0 ? max.x : max.y) = n;
        fillRect->setAnchors(min, max);
    }
    if (handleRect) {
        Vec2 min{0, 0}, max{1, 1};
        // Both anchors meet at this fraction along the axis and stay stretched across it.
        float at = reversed() ? 1 - n : n;
        (a == 0 ? min.x : min.y) = at;
        (a == 0 ? max.x : max.y) = at;
        handleRect->setAnchors(min, max);
    }
}

void Slider::followPointer(const PointerEvent& e) {
    // The track is the area the handle (or else the fill) slides in.
    RectTransform* track = nullptr;
    if (handleRect) track = handleRect->parentRect();
    if (!track && fillRect) track = fillRect->parentRect();
    if (!track) track = gameObject().getComponent<RectTransform>().get();
    Vec2 local;
    if (!track || !track->screenPointToLocal(e.position, e.camera, local)) return;
    Rect r = track->rect();
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // On a track from -100 to 100, local x = -50 gives 0.25, or 0.75 when reversed. Points beyond
    // the track are clamped by setNormalizedValue().
    float n = axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    setNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::onPointerDown(PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (isInteractable()) followPointer(e);
}

void Slider::onDrag(PointerEvent& e) {
    if (isInteractable()) followPointer(e);
}

void Slider::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    Selectable::loadProperties(p, context);
    std::string d = p.value("direction", std::string());
    if (d == "LeftToRight") direction = Direction::LeftToRight;
    else if (d == "RightToLeft") direction = Direction::RightToLeft;
    else if (d == "BottomToTop") direction = Direction::BottomToTop;
    else if (d == "TopToBottom") direction = Direction::TopToBottom;
    minValue = p.value("minValue", minValue);
    maxValue = p.value("maxValue", maxValue);
    wholeNumbers = p.value("wholeNumbers", wholeNumbers);
    handler = p.value("onValueChanged", handler);
    auto findRect = [&](const char* key) -> Ref<RectTransform> {
        auto it = p.find(key);
        if (it == p.end() || !it->is_string()) return {};
        auto target = context.resolveFrom(gameObject(), it->get<std::string>());
        return target ? target->getComponent<RectTransform>() : Ref<RectTransform>();
    };
    if (auto f = findRect("fillRect")) fillRect = f;
    if (auto h = findRect("handleRect")) handleRect = h;
    // Comes after the limits and wholeNumbers because clamping depends on them; without a "value"
    // key the current value is fitted to the new limits.
    value_ = clampValue(p.value("value", value_));
    updateVisuals();
}

}  // namespace engine
