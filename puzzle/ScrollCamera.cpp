/*
 * Slides its own object sideways with a drag and lets it glide on after release. A gesture
 * notification starts the drag, then update turns each frame's pointer movement into a velocity,
 * applies it between the limits and damps it. activate must come first: it registers for the
 * gesture and sets the flag update checks.
 */
#include "puzzle/ScrollCamera.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Camera.h"
#include "foundation/Notifications.h"
#include "puzzle/TapWrapper.h"

ENGINE_REGISTER_COMPONENT(Quillory::ScrollCamera, "ScrollCamera")

namespace Quillory {

namespace {
engine::Camera* cameraFor(engine::Component& c) {
    if (auto own = c.gameObject().getComponent<engine::Camera>()) return own.get();
    return engine::Camera::main().get();
}
}  // namespace

void ScrollCamera::awake() {
    on(Notifications::ON_GESTURE, [this](const engine::Message&) {
        isDragging = true;
        mouseInitPosSceen = TapWrapper::getMousePosition().xy();
        dragVelocity = {};
    });
}

void ScrollCamera::activate(float min, float max) {
    is_active = true;
    minX = min;
    maxX = max;
    engine::NotificationCenter::defaultCenter().addObserver(engine::Ref<engine::Component>(this), Notifications::ON_GESTURE);
}

void ScrollCamera::update() {
    if (!is_active) return;
    engine::Camera* camera = cameraFor(*this);
    bool held = TapWrapper::getMouseButton();
    if (isDragging && held && camera) {
        engine::Vec2 now = TapWrapper::getMousePosition().xy();
        float viewportNow = camera->screenToViewportPoint({now.x, now.y, 0}).x;
        float viewportThen = camera->screenToViewportPoint({mouseInitPosSceen.x, mouseInitPosSceen.y, 0}).x;
        // With orthographicSize 5, a pointer moving right by 0.1 of the view gives -1, so the
        // camera goes left and the scene follows the finger.
        dragVelocity = {-2.f * camera->orthographicSize * (viewportNow - viewportThen), 0};
        mouseInitPosSceen = now;
    } else if (isDragging && !held) {
        // The velocity is kept on release, which produces the glide.
        isDragging = false;
    }
    engine::Vec3 p = transform().position();
    // std::clamp requires minX to be no greater than maxX.
    p.x = std::clamp(p.x + dragVelocity.x, minX, maxX);
    p.y += dragVelocity.y;
    transform().setPosition(p);
    // The fling slows down frame by frame.
    dragVelocity = dragVelocity * 0.95f;
}

}  // namespace Quillory
