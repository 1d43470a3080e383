/*
 * Moves the sibling AspectCamera's size and this object's position by the same frame step. Targets
 * stay set after arrival, so the camera is held there until another is given.
 */
#include "foundation/AspectCameraMover.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/AspectCamera.h"

ENGINE_REGISTER_COMPONENT(Quillory::AspectCameraMover, "AspectCameraMover")

namespace Quillory {

namespace {
constexpr float kSpeed = 3;  // units a second, for size and position alike
}

void AspectCameraMover::update() {
    float step = kSpeed * engine::Time::deltaTime();
    if (_toSize > 0)
        if (auto camera = getComponent<AspectCamera>()) camera->size = engine::moveTowards(camera->size, _toSize, step);
    if (_toPos.x != 0 || _toPos.y != 0) {
        // The z of -10 is part of the target, so a camera at another depth is drawn to it within
        // the same step.
        engine::Vec3 target{_toPos.x, _toPos.y, -10};
        transform().setPosition(engine::Vec3::moveTowards(transform().position(), target, step));
    }
}

}  // namespace Quillory
