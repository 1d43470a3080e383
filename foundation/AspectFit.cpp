/*
 * Derives a camera's viewport and orthographic size from the design and screen shapes, and makes
 * the camera that clears the bars.
 */
#include "foundation/AspectFit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void AspectFit::fit(engine::Camera& camera, engine::Vec2 design, engine::Vec2 screen, float halfHeight) {
    // Sizes not above zero leave the camera unchanged and avoid dividing by zero.
    if (design.x <= 0 || design.y <= 0 || screen.x <= 0 || screen.y <= 0) return;
    const float designRate = design.y / design.x;
    const float screenRate = screen.y / screen.x;
    if (designRate > screenRate) {
        // A 9:16 design on a square screen gives r = 0.5625, starting at x = 0.21875.
        const float r = screenRate / designRate;
        camera.rect = {(1 - r) / 2, 0, r, 1};
        camera.orthographicSize = halfHeight;
    } else {
        camera.rect = {0, 0, 1, 1};
        // Keeps the visible width constant: for 9:16, half-height 3 becomes 3.375 on a 9:18
        // screen.
        camera.orthographicSize = halfHeight * screenRate / designRate;
    }
}

engine::Ref<engine::Camera> AspectFit::createBarCamera(const char* name) {
    auto object = engine::GameObject::create(name);
    auto camera = object->addComponent<engine::Camera>();
    camera->depth = -99;
    camera->fieldOfView = 1;
    camera->nearClipPlane = 1;
    camera->farClipPlane = 1.1f;
    // Draws no objects, only its clear colour.
    camera->cullingMask = 0;
    camera->clearSolid = true;
    return camera;
}
