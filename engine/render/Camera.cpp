/*
 * Maps points between world, viewport and screen space for an orthographic camera, and keeps the
 * list of cameras that the lookups search. Viewport space runs from 0 to 1 across the camera's
 * view, and the other conversions pass through it. A camera joins the list in awake();
 * allCameras() filters and sorts that list, and main() searches the result.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/LayoutValues.h"
#include "engine/render/Screen.h"

ENGINE_REGISTER_COMPONENT(engine::Camera, "Camera")

namespace engine {

namespace {
std::vector<Camera*>& registry() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

// Repeats the erase of onDestroy() so that no dangling pointer stays if that was not called;
// erasing an absent entry does nothing.
Camera::~Camera() { std::erase(registry(), this); }

void Camera::awake() { registry().push_back(this); }

void Camera::onDestroy() { std::erase(registry(), this); }

// rect holds fractions of the screen: a width of 0.5 on a 1920 pixel screen gives 960.
Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.f;
}

// orthographicSize is half the visible height. With size 5 and aspect 2 the view is 20 by 10, so a
// point 5 to the right of the camera lands at (5 + 10) / 20 = 0.75. z is the plain offset from the
// camera, and rotation plays no part.
Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {(world.x - c.x + halfW) / (2 * halfW), (world.y - c.y + halfH) / (2 * halfH), world.z - c.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    Vec3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x - halfW + v.x * 2 * halfW, c.y - halfH + v.y * 2 * halfH, c.z + v.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
    Rect p = pixelRect();
    // An empty rect gives 0 instead of a division by zero.
    return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

// With several tagged cameras the one with the lowest depth wins; with none the Ref is empty.
Ref<Camera> Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject().tag() == "MainCamera") return Ref<Camera>(c);
    return {};
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : registry())
        if (c->alive() && c->isActiveAndEnabled() && !c->gameObject().destroyPending()) out.push_back(c);
    // Stable, so cameras of equal depth keep the order in which they awoke.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

// A missing key keeps the current value, while value() throws if a key holds the wrong JSON type.
void Camera::loadProperties(const nlohmann::json& p, const LoadContext&) {
    orthographicSize = p.value("orthographicSize", orthographicSize);
    depth = p.value("depth", depth);
    cullingMask = p.value("cullingMask", cullingMask);
    clearSolid = p.value("clearSolid", clearSolid);
    if (p.contains("backgroundColor")) backgroundColor = layout::readColor(p["backgroundColor"], backgroundColor);
    if (p.contains("rect")) rect = layout::readRect(p["rect"], rect);
}

}  // namespace engine
