/*
 * Turns raw touches into notifications that carry an object, a position and a kind. update
 * remembers the object hit when a touch begins, lets time build up, then posts HOLD if the pointer
 * is still down or SINGLE if it is up; a second touch on the same object before that posts DOUBLE.
 * A touch on empty space is posted at once. The pending touch lives in tap_count, tap_sec and
 * tapObject, which reset clears together.
 */
#include "puzzle/GestureManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Time.h"
#include "engine/input/TouchPhase.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "foundation/Notifications.h"
#include "puzzle/TapWrapper.h"

ENGINE_REGISTER_COMPONENT(Quillory::GestureManager, "GestureManager")

using engine::Ref;
using engine::Vec3;

namespace Quillory {

bool GestureManager::isUiHit(Vec3 screen) {
    auto* events = engine::EventSystem::current();
    if (!events) return false;
    int count = 0;
    for (const auto& hit : events->raycastAll(screen.xy()))
        if (hit.tag != "NoUI") ++count;
    return count > 0;
}

void GestureManager::reset() {
    tapObject.reset();
    tap_count = 0;
    tap_sec = 0;
}

void GestureManager::_notify(Ref<engine::GameObject> object, TYPE type) {
    if (!object) return;
    engine::Table data{{"gameObject", object}, {"vector3", object->transform().position()}, {"type", int(type)}};
    engine::NotificationCenter::defaultCenter().post(Ref<engine::Object>(this), Notifications::ON_GESTURE, std::move(data));
}

void GestureManager::_emptyTap(Vec3 world) {
    // The object is null here, so listeners must test it before use.
    engine::Table data{{"gameObject", Ref<engine::GameObject>()}, {"vector3", Vec3{world.x, world.y, 0}}, {"type", int(SINGLE)}};
    engine::NotificationCenter::defaultCenter().post(Ref<engine::Object>(this), Notifications::ON_GESTURE, std::move(data));
}

void GestureManager::update() {
    // Time is added before a new touch is read, so the touch's first frame counts as zero. At 60
    // frames a second the next one adds about 0.017 s, which already passes a limit of 0.01.
    if (tap_count == 1) tap_sec += engine::Time::deltaTime();
    Vec3 pointer = TapWrapper::getMousePosition();
    if (TapWrapper::isPhaze(engine::TouchPhase::Began)) {
        if (isUiHit(pointer)) {
            reset();
            return;
        }
        auto camera = engine::Camera::main();
        if (camera) {
            Vec3 world = camera->screenToWorldPoint(pointer);
            auto collider = engine::Physics2D::overlapPoint(world.xy());
            if (collider) {
                Ref<engine::GameObject> hit(&collider->gameObject());
                // DOUBLE needs the first touch still pending, so DOUBLE_CHECK_TIME has to outlast
                // the gap between two taps.
                if (tap_count == 1 && tapObject == hit) {
                    _notify(hit, DOUBLE);
                    reset();
                } else {
                    reset();
                    tap_count = 1;
                    tapObject = hit;
                }
            } else {
                _emptyTap(world);
            }
        }
    }
    if (tap_count == 1 && tap_sec >= DOUBLE_CHECK_TIME) {
        bool held = TapWrapper::getMouseButton();
        // A held pointer that has moved onto the interface drops the touch without a notification.
        if (held && isUiHit(TapWrapper::getMousePosition())) {
            reset();
            return;
        }
        // A touched object that has gone in the meantime is not reported.
        _notify(tapObject, held ? HOLD : SINGLE);
        reset();
    }
}

void GestureManager::loadProperties(const nlohmann::json& p, const engine::LoadContext&) {
    DOUBLE_CHECK_TIME = p.value("DOUBLE_CHECK_TIME", DOUBLE_CHECK_TIME);
}

}  // namespace Quillory
