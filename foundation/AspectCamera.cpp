#include "foundation/AspectCamera.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LayoutValues.h"
#include "engine/render/Screen.h"
#include "foundation/AspectFit.h"

ENGINE_REGISTER_COMPONENT(Quillory::AspectCamera, "AspectCamera")

namespace Quillory {

using engine::Camera;

void AspectCamera::start() {
    aspectRate = aspect.x / aspect.y;
    _camera = getComponent<Camera>();
    // A background camera that is already assigned is kept.
    if (!_backgroundCamera) createBackgroundCamera();
    updateScreenRate();
}

void AspectCamera::update() {
    updateScreenRate();
    if (_camera) _camera->resetAspect();
}

void AspectCamera::createBackgroundCamera() {
    // A root of the current scene, so it goes with the scene.
    _backgroundCamera = AspectFit::createBarCamera("Background Color Camera");
    _backgroundCamera->backgroundColor = backgroundColor.toColor();
}

void AspectCamera::updateScreenRate() {
    // The whole screen is measured, notches included.
    if (_camera) AspectFit::fit(*_camera, aspect, {float(engine::Screen::width()), float(engine::Screen::height())}, size);
}

void AspectCamera::loadProperties(const nlohmann::json& p, const engine::LoadContext&) {
    size = p.value("size", size);
    if (p.contains("aspect")) aspect = engine::layout::readVec2(p["aspect"], aspect);
    // Bytes, as the colour is kept: [r, g, b, a] from 0 to 255, or "#RRGGBB[AA]".
    if (auto it = p.find("backgroundColor"); it != p.end()) {
        if (it->is_array()) {
            // A channel that is absent or not a number takes its fallback, so [10, 20] reads as
            // 10, 20, 0, 255.
            auto at = [&](size_t i, uint8_t f) { return i < it->size() && (*it)[i].is_number() ? uint8_t((*it)[i].get<int>()) : f; };
            backgroundColor = {at(0, 0), at(1, 0), at(2, 0), at(3, 255)};
        } else {
            backgroundColor = engine::Color32::fromColor(engine::layout::readColor(*it, backgroundColor.toColor()));
        }
    }
}

}  // namespace Quillory
