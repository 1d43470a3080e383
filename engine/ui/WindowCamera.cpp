#include "engine/ui/WindowCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
constexpr const char* OBJECT_NAME = "WINDOW_CAMERA";

void setLayerBelow(const Ref<GameObject>& object, int layer) {
    object->setLayer(layer);
    for (auto& child : object->children()) setLayerBelow(child, layer);
}
}  // namespace

Ref<Camera> WindowCamera::current() {
    // Always this camera, not the main one where it covers the window now: the scene's camera
    // may keep to a band later (its fitting runs after screens are first built).
    auto main = Camera::main();
    if (!main) return main;
    Ref<Camera> camera;
    for (Camera* c : Camera::allCameras())
        if (c->gameObject().name() == OBJECT_NAME) camera = Ref<Camera>(c);
    if (!camera) {
        camera = GameObject::create(OBJECT_NAME)->addComponent<Camera>();
        camera->clearSolid = false;
        camera->cullingMask = 1 << LAYER;
    }
    camera->depth = main->depth + 1;
    camera->orthographicSize = main->orthographicSize;
    return camera;
}

void WindowCamera::cover(const Ref<GameObject>& root) {
    if (!root) return;
    auto camera = current();
    for (auto& canvas : root->getComponentsInChildren<Canvas>(true)) canvas->worldCamera = camera;
    if (camera && camera != Camera::main()) setLayerBelow(root, LAYER);
}

}  // namespace engine
