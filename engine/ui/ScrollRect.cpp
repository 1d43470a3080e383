/*
 * Moves a content rectangle inside a view by drag, wheel, glide or a 0 to 1 position, and reports
 * moves made by drag, wheel, glide and scrollToShow. Every limit rests on one measurement: both
 * rectangles in the view's local space, from which the correction that closes a gap at an edge is
 * worked out. Drags place the content relative to where they began, and the late update turns its
 * movement into a speed that carries on after release. Code that measures after a change of
 * content needs the layout run first, so most entry points do that before reading rectangles.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::ScrollRect, "ScrollRect")

namespace engine {

namespace {
float axisOf(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
void setAxis(Vec2& v, int a, float value) { (a == 0 ? v.x : v.y) = value; }

// How far content dragged past its end goes: less and less the further it is pulled.
float rubber(float overStretch, float viewSize) {
    // Guards the division below; a view without extent gives no stretch.
    if (viewSize <= 0) return 0;
    float sign = overStretch < 0 ? -1.f : 1.f;
    // The result nears viewSize but never reaches it. With a view of 400, a pull of 100 gives (1 -
    // 1 / 1.1375) * 400, about 48.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring step. `speed` is read and written back, so the caller must keep it
// between frames. From 100 to 0 at rest with smoothTime 0.1 and dt 0.02: omega is 20, x 0.4, decay
// about 0.67, and the result about 93.8.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step went past the target from either side, or landed on it; ending there with
    // no speed prevents swinging.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

void layOut(Component& c) {
    if (auto canvas = c.gameObject().getComponentInParent<Canvas>()) canvas->updateLayout();
}
}  // namespace

RectTransform* ScrollRect::view() const {
    if (viewport) return viewport.get();
    return gameObject().getComponent<RectTransform>().get();
}

namespace {
// The rectangle `r` covers, in the local space of the view `v` (its corners' bounding box).
Rect scrollViewSpaceRect(const RectTransform& v, const RectTransform& r) {
    Vec3 corners[4];
    r.worldCorners(corners);
    // Going through world space lets the two rectangles have different parents, scales or
    // rotations.
    Matrix4 toView = v.transform().worldToLocalMatrix();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec3& c : corners) {
        Vec3 p = toView.transformPoint(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// Leaves the outputs unset or partly stale when it returns false, so callers must check it first.
bool ScrollRect::bounds(Rect& viewBounds, Rect& contentBounds) const {
    RectTransform* v = view();
    if (!v || !content) return false;
    viewBounds = v->rect();
    contentBounds = scrollViewSpaceRect(*v, *content);
    // Content smaller than the view behaves as if it filled the view from its pivot's side.
    Vec2 pivot = content->pivot();
    if (contentBounds.width < viewBounds.width) {
        float excess = viewBounds.width - contentBounds.width;
        // With a view 400 wide and content 100 wide, pivot 0 keeps the left edge and extends
        // right, while pivot 1 moves the left edge back by 300 and keeps the right edge.
        contentBounds.x -= excess * pivot.x;
        contentBounds.width = viewBounds.width;
    }
    if (contentBounds.height < viewBounds.height) {
        float excess = viewBounds.height - contentBounds.height;
        contentBounds.y -= excess * pivot.y;
        contentBounds.height = viewBounds.height;
    }
    return true;
}

// The correction to add after moving the content by `delta` so that no gap shows at an edge; zero
// means the move is within limits. View 0 to 100, content -50 to 150, delta 70: the content's low
// edge lands on 20, so the offset is -20. Axes that do not scroll stay zero.
Vec2 ScrollRect::offsetFor(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == Movement::Unrestricted) return offset;
    Rect vb, cb;
    if (!bounds(vb, cb)) return offset;
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        float cmin = (a == 0 ? cb.x : cb.y) + axisOf(delta, a);
        float cmax = (a == 0 ? cb.xMax() : cb.yMax()) + axisOf(delta, a);
        float vmin = a == 0 ? vb.x : vb.y, vmax = a == 0 ? vb.xMax() : vb.yMax();
        float minOffset = vmin - cmin, maxOffset = vmax - cmax;
        if (minOffset < -0.001f) setAxis(offset, a, minOffset);
        else if (maxOffset > 0.001f) setAxis(offset, a, maxOffset);
    }
    return offset;
}

void ScrollRect::setContentPosition(Vec2 p) {
    if (!content) return;
    Vec2 now = content->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    // Without a real move listeners are not called, so lateUpdate can come here each frame.
    if (p == now) return;
    content->setAnchoredPosition(p);
    // The argument is computed after the move and runs the canvas layout again, so listeners get
    // the new position.
    onValueChanged.invoke(normalizedPosition());
}

bool ScrollRect::pointerLocal(const PointerEvent& e, Vec2& local) const {
    RectTransform* v = view();
    return v && v->screenPointToLocal(e.position, e.camera, local);
}

void ScrollRect::onPointerDown(PointerEvent&) { velocity_ = {}; }

// Moves the content by the least distance that brings the child into view. If the child sticks out
// on both sides, its bottom or left edge wins. The edges of the content are not checked here.
void ScrollRect::scrollToShow(const RectTransform& child) {
    RectTransform* v = view();
    if (!v || !content) return;
    layOut(*this);
    const Rect shown = scrollViewSpaceRect(*v, child);
    const float x0 = shown.x, y0 = shown.y, x1 = shown.xMax(), y1 = shown.yMax();
    Rect vb = v->rect();
    Vec2 shift{};
    // Content moves the opposite way to what it shows: to see what is below, it goes up.
    if (y0 < vb.y) shift.y = vb.y - y0;
    else if (y1 > vb.yMax()) shift.y = vb.yMax() - y1;
    if (x0 < vb.x) shift.x = vb.x - x0;
    else if (x1 > vb.xMax()) shift.x = vb.xMax() - x1;
    if (shift == Vec2{}) return;
    velocity_ = {};
    setContentPosition(content->anchoredPosition() + shift);
    layOut(*this);
}

void ScrollRect::onBeginDrag(PointerEvent& e) {
    if (!content || !isActiveAndEnabled()) return;
    layOut(*this);
    // Returning before dragging_ is set makes onDrag ignore the rest of a drag whose start could
    // not be located.
    if (!pointerLocal(e, pointerStart_)) return;
    // The drag starts where the press was, so the threshold's distance is not lost.
    Vec2 pressLocal;
    RectTransform* v = view();
    if (v && v->screenPointToLocal(e.pressPosition, e.camera, pressLocal)) pointerStart_ = pressLocal;
    contentStart_ = content->anchoredPosition();
    velocity_ = {};
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEvent& e) {
    if (!dragging_ || !content) return;
    Vec2 local;
    if (!pointerLocal(e, local)) return;
    // Counted from the start of the drag rather than the last event, so rounding does not add up
    // and a pointer that returns brings the content back.
    Vec2 position = contentStart_ + (local - pointerStart_);
    Vec2 offset = offsetFor(position - content->anchoredPosition());
    position = position + offset;
    if (movementType == Movement::Elastic) {
        Rect vb, cb;
        // The result needs no check: a non-zero offset below means offsetFor has just measured the
        // same rectangles.
        bounds(vb, cb);
        // The position already sits at the edge, and offset points inwards, so subtracting goes
        // outwards again. An offset of -100 in a view of 400 leaves the content about 48 past the
        // edge.
        if (offset.x != 0) position.x -= rubber(offset.x, vb.width);
        if (offset.y != 0) position.y -= rubber(offset.y, vb.height);
    }
    setContentPosition(position);
}

// velocity_ is kept, since lateUpdate glides on from it.
void ScrollRect::onEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::onScroll(PointerEvent&, Vec2 steps) {
    if (!content) return;
    layOut(*this);
    Vec2 delta = steps;
    // A plain wheel scrolls a list that only runs sideways.
    if (!vertical && horizontal && delta.x == 0) delta.x = -delta.y;
    // Wheel up shows what lies above (or to the left): the content moves down (right).
    Vec2 position = content->anchoredPosition() + Vec2{delta.x * -scrollSensitivity, delta.y * -scrollSensitivity};
    // Elastic content is held at its ends here too, so the wheel does not stretch it.
    if (movementType == Movement::Clamped || movementType == Movement::Elastic) position = position + offsetFor(position - content->anchoredPosition());
    velocity_ = {};
    setContentPosition(position);
}

void ScrollRect::lateUpdate() {
    if (!content) return;
    float dt = Time::deltaTime();
    // The speed below is divided by dt, so a paused frame must stop here.
    if (dt <= 0) return;
    Vec2 offset = offsetFor({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float v = axisOf(velocity_, a);
            float p = axisOf(position, a);
            if (movementType == Movement::Elastic && axisOf(offset, a) != 0) {
                // `v` carries the glide's speed into the spring, so content that runs past its end
                // slows and returns without a jolt.
                p = smoothDamp(p, p + axisOf(offset, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // decelerationRate is the share of speed left after one second, whatever the frame
                // rate: at 0.25, two half-second frames each keep 0.5.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
            setAxis(velocity_, a, v);
            setAxis(position, a, p);
        }
        if (movementType == Movement::Clamped) position = position + offsetFor(position - content->anchoredPosition());
        setContentPosition(position);
    }
    Vec2 now = content->anchoredPosition();
    // Blends towards the latest speed so one uneven frame does not decide the throw. At dt 0.02
    // the weight is 0.2: a move of 10 is 500 per second, which from rest gives 100.
    if (dragging_ && inertia && hasPrev_) velocity_ = velocity_ + ((now - prevPosition_) / dt - velocity_) * std::min(1.f, dt * 10);
    prevPosition_ = now;
    hasPrev_ = true;
}

Vec2 ScrollRect::normalizedPosition() {
    layOut(*this);
    Rect vb, cb;
    if (!bounds(vb, cb)) return {};
    // The hidden part on the left over all that is hidden: content 300, view 100 and 50 hidden
    // give 50 / 200 = 0.25. Stretched content can give values outside 0 to 1. When nothing can
    // scroll, the answer is just 0 or 1.
    float x = cb.width > vb.width + 0.001f ? (vb.x - cb.x) / (cb.width - vb.width) : (vb.x > cb.x + 0.001f ? 1.f : 0.f);
    float y = cb.height > vb.height + 0.001f ? (vb.y - cb.y) / (cb.height - vb.height) : (vb.y > cb.y + 0.001f ? 1.f : 0.f);
    return {x, y};
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
    setHorizontalNormalizedPosition(n.x);
    setVerticalNormalizedPosition(n.y);
}

// Writes the position directly, so onValueChanged is not raised, the `horizontal` switch is not
// consulted and x is not limited to 0 to 1.
void ScrollRect::setHorizontalNormalizedPosition(float x) {
    layOut(*this);
    Rect vb, cb;
    if (!content || !bounds(vb, cb)) return;
    // Wanted hidden width less the present one. Content 300, view 100, 50 hidden and x 0.5: 100 -
    // 50, so the content moves 50 left.
    float delta = x * (cb.width - vb.width) - (vb.x - cb.x);
    Vec2 p = content->anchoredPosition();
    content->setAnchoredPosition({p.x - delta, p.y});
    velocity_.x = 0;
    // Keeps lateUpdate from reading this jump as drag speed.
    prevPosition_ = content->anchoredPosition();
}

void ScrollRect::setVerticalNormalizedPosition(float y) {
    layOut(*this);
    Rect vb, cb;
    if (!content || !bounds(vb, cb)) return;
    // 0 is the bottom and 1 the top: content 500 in a view of 200 has 300 hidden below at y = 1.
    float delta = y * (cb.height - vb.height) - (vb.y - cb.y);
    Vec2 p = content->anchoredPosition();
    content->setAnchoredPosition({p.x, p.y - delta});
    velocity_.y = 0;
    prevPosition_ = content->anchoredPosition();
}

void ScrollRect::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    // A missing key, a value that is not a string or an unresolved target gives an empty
    // reference, and the present one is then kept.
    auto findRect = [&](const char* key) -> Ref<RectTransform> {
        auto it = p.find(key);
        if (it == p.end() || !it->is_string()) return {};
        auto target = context.resolveFrom(gameObject(), it->get<std::string>());
        return target ? target->getComponent<RectTransform>() : Ref<RectTransform>();
    };
    if (auto c = findRect("content")) content = c;
    if (auto v = findRect("viewport")) viewport = v;
    horizontal = p.value("horizontal", horizontal);
    vertical = p.value("vertical", vertical);
    // An absent or unknown name matches no case and leaves movementType as it was.
    std::string m = p.value("movementType", std::string());
    if (m == "Unrestricted") movementType = Movement::Unrestricted;
    else if (m == "Elastic") movementType = Movement::Elastic;
    else if (m == "Clamped") movementType = Movement::Clamped;
    elasticity = p.value("elasticity", elasticity);
    inertia = p.value("inertia", inertia);
    decelerationRate = p.value("decelerationRate", decelerationRate);
    scrollSensitivity = p.value("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
