/*
 * Runs one stored action when a gesture names this component's object, and offers the same action
 * to keyboard focus. awake() sets up the handler, while init() stores the action and subscribes to
 * the notification. A gesture and focusSubmit() both end in that action, and both do nothing while
 * it is empty.
 */
#include "puzzle/TapCallbacker.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/Notifications.h"
#include "puzzle/GestureManager.h"

ENGINE_REGISTER_COMPONENT(Quillory::TapCallbacker, "TapCallbacker")

namespace Quillory {

void TapCallbacker::awake() {
    on(Notifications::ON_GESTURE, [this](const engine::Message& m) {
        auto touched = m.data.get<engine::Ref<engine::GameObject>>("gameObject");
        // Gestures on other objects arrive here too, so the object's address decides whether this
        // one was meant.
        if (touched.get() == &gameObject() && callback) callback();
    });
}

void TapCallbacker::init(std::function<void()> action) {
    callback = std::move(action);
    engine::NotificationCenter::defaultCenter().addObserver(engine::Ref<engine::Component>(this), Notifications::ON_GESTURE);
}

bool TapCallbacker::focusReachable() const {
    auto camera = engine::Camera::main();
    if (!callback || !camera) return false;
    // Where a tap on it would land on an interface element instead (a dialog), it is out of reach.
    return !GestureManager::isUiHit(camera->worldToScreenPoint(transform().position()));
}

engine::Rect TapCallbacker::focusScreenRect() const {
    auto camera = engine::Camera::main();
    if (!camera) return {};
    // Around what is drawn (a card's picture), else its tap area.
    engine::Rect world;
    auto sprite = getComponent<engine::SpriteRenderer>();
    if (sprite && sprite->sprite) {
        world = sprite->bounds();
    } else {
        // Without a collider the area is one unit square before scaling: a half of 0.5 at scale 2
        // gives a side of 2.
        engine::Vec2 half{0.5f, 0.5f};
        if (auto box = getComponent<engine::BoxCollider2D>()) half = box->size * 0.5f;
        engine::Vec3 scale = transform().lossyScale(), p = transform().position();
        world = {p.x - half.x * scale.x, p.y - half.y * scale.y, 2 * half.x * scale.x, 2 * half.y * scale.y};
    }
    // Two opposite corners are projected, then put in order, since a negative scale can swap them:
    // x values of 300 and 100 give a left edge of 100 and a width of 200.
    engine::Vec3 a = camera->worldToScreenPoint({world.x, world.y, 0});
    engine::Vec3 b = camera->worldToScreenPoint({world.xMax(), world.yMax(), 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void TapCallbacker::focusSubmit() {
    if (callback) callback();
}

}  // namespace Quillory
