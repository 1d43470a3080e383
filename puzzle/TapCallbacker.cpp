#include "puzzle/TapCallbacker.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "puzzle/GestureManager.h"

ENGINE_REGISTER_COMPONENT(Quillory::TapCallbacker, "TapCallbacker")

namespace Quillory {

void TapCallbacker::awake() {
    on("onGesture", [this](const engine::Message& m) {
        auto touched = m.data.get<engine::Ref<engine::GameObject>>("gameObject");
        if (touched.get() == &gameObject() && callback) callback();
    });
}

void TapCallbacker::init(std::function<void()> action) {
    callback = std::move(action);
    engine::NotificationCenter::defaultCenter().addObserver(engine::Ref<engine::Component>(this), "onGesture");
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
    engine::Vec2 half{0.5f, 0.5f};
    if (auto box = getComponent<engine::BoxCollider2D>()) half = box->size * 0.5f;
    engine::Vec3 scale = transform().lossyScale();
    engine::Vec3 p = transform().position();
    engine::Vec3 a = camera->worldToScreenPoint({p.x - half.x * scale.x, p.y - half.y * scale.y, p.z});
    engine::Vec3 b = camera->worldToScreenPoint({p.x + half.x * scale.x, p.y + half.y * scale.y, p.z});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void TapCallbacker::focusSubmit() {
    if (callback) callback();
}

}  // namespace Quillory
