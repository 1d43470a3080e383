#include "foundation/WindowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Plover {

namespace {
constexpr const char* OBJECT_NAME = "WINDOW_CAMERA";

void setLayerBelow(const engine::Ref<engine::GameObject>& object, int layer) {
    object->setLayer(layer);
    for (auto& child : object->children()) setLayerBelow(child, layer);
}
}  // namespace

engine::Ref<engine::Camera> WindowCamera::current() {
    // Always this camera, not the main one where it covers the window now: the scene's camera
    // may keep to a band later (its fitting runs after screens are first built).
    auto main = engine::Camera::main();
    if (!main) return main;
    engine::Ref<engine::Camera> camera;
    for (engine::Camera* c : engine::Camera::allCameras())
        if (c->gameObject().name() == OBJECT_NAME) camera = engine::Ref<engine::Camera>(c);
    if (!camera) {
        camera = engine::GameObject::create(OBJECT_NAME)->addComponent<engine::Camera>();
        camera->clearSolid = false;
        camera->cullingMask = 1 << LAYER;
    }
    camera->depth = main->depth + 1;
    camera->orthographicSize = main->orthographicSize;
    return camera;
}

void WindowCamera::cover(const engine::Ref<engine::GameObject>& root) {
    if (!root) return;
    auto camera = current();
    for (auto& canvas : root->getComponentsInChildren<engine::Canvas>(true)) canvas->worldCamera = camera;
    if (camera && camera != engine::Camera::main()) setLayerBelow(root, LAYER);
}

}  // namespace Plover
