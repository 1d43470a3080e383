#include "puzzle/TapCallbacker.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "foundation/Notifications.h"

ENGINE_REGISTER_COMPONENT(Quillory::TapCallbacker, "TapCallbacker")

namespace Quillory {

void TapCallbacker::awake() {
    on(Notifications::ON_GESTURE, [this](const engine::Message& m) {
        auto touched = m.data.get<engine::Ref<engine::GameObject>>("gameObject");
        if (touched.get() == &gameObject() && callback) callback();
    });
}

void TapCallbacker::init(std::function<void()> action) {
    callback = std::move(action);
    engine::NotificationCenter::defaultCenter().addObserver(engine::Ref<engine::Component>(this), Notifications::ON_GESTURE);
}

}  // namespace Quillory
