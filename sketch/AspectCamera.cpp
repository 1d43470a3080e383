#include "sketch/AspectCamera.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/AspectFit.h"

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
    // The colour is setBackgroundColor's to give; the bar camera clears to its default till then.
    backgroundCameraObject = Ref<GameObject>(&AspectFit::createBarCamera("BACKGROUND_CAMERA")->gameObject());
}

void AspectCamera::UpdateScreenRate() {
    // The safe area is measured, and the sketch's whole height is the half-height's source.
    auto camera = getComponent<Camera>();
    engine::Rect safe = engine::Screen::safeArea();
    if (camera) AspectFit::fit(*camera, aspect, {safe.width, safe.height}, aspect.y / 2);
}

void AspectCamera::update() {
    UpdateScreenRate();
    if (auto camera = getComponent<Camera>()) camera->resetAspect();
}

}  // namespace Brakken
