/*
 * Keeps the main camera's viewport and orthographic size matched to the design shape given to
 * init(). getInstance() attaches the component to the main camera's own object, which is where
 * UpdateScreenRate() looks the camera up. update() repeats the fit every frame, so a resized or
 * rotated screen is followed without any signal.
 */
#include "sketch/AspectCamera.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace Brakken {

using engine::Camera;
using engine::GameObject;
using engine::Ref;

Ref<AspectCamera> AspectCamera::getInstance() {
    if (instance) return instance;
    auto camera = Camera::main();
    // Nothing is cached without a main camera, so a later call tries again.
    if (!camera) return {};
    instance = camera->gameObject().addComponent<AspectCamera>();
    return instance;
}

void AspectCamera::init(float x, float y) {
    aspect = {x, y};
    CreateBackgroundCamera(engine::Color::black());
    UpdateScreenRate();
}

void AspectCamera::setBackgroundColor(engine::Color c) {
    if (!backgroundCameraObject) return;
    if (auto camera = backgroundCameraObject->getComponent<Camera>()) camera->backgroundColor = c;
}

void AspectCamera::CreateBackgroundCamera(engine::Color) {
    // The bar camera only clears: it sees no layer and draws before every other camera.
    auto object = GameObject::create("BACKGROUND_CAMERA");
    auto camera = object->addComponent<Camera>();
    camera->depth = -99;
    camera->fieldOfView = 1;
    camera->farClipPlane = 1.1f;
    camera->nearClipPlane = 1;
    camera->cullingMask = 0;
    camera->clearSolid = true;
    backgroundCameraObject = object;
}

void AspectCamera::UpdateScreenRate() {
    auto camera = getComponent<Camera>();
    if (!camera || aspect.x <= 0 || aspect.y <= 0) return;
    engine::Rect safe = engine::Screen::safeArea();
    if (safe.width <= 0 || safe.height <= 0) return;
    float design = aspect.y / aspect.x;
    float screen = safe.height / safe.width;
    if (design > screen) {
        // Screen wider than the design: 9 x 16 on a square safe area gives r = 1 / 1.778 = 0.5625,
        // a centred viewport starting at 0.219.
        float r = screen / design;
        camera->rect = {(1 - r) / 2, 0, r, 1};
        camera->orthographicSize = aspect.y / 2;
    } else {
        camera->rect = {0, 0, 1, 1};
        // The size is half the visible height. For 9 x 16 on 1000 x 2000 it is 2 * 8 / 1.778 = 9,
        // so the visible width is 18 / 2 = 9, the full design width.
        camera->orthographicSize = screen * (aspect.y / 2) / design;
    }
}

void AspectCamera::update() {
    UpdateScreenRate();
    if (auto camera = getComponent<Camera>()) camera->resetAspect();
}

}  // namespace Brakken
