/*
 * Shows a row of stamp slots and reports back once the new stamps have landed. Each show sorts the
 * slots by index into shown, popping and hidden; the pop tweens share one countdown, and the last
 * to end starts the routine that waits and then runs the callback.
 */
#include "lobby/BonusStampCanvas.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "screenkit/ScreenLookup.h"

ENGINE_REGISTER_COMPONENT(Quillory::BonusStampCanvas, "BonusStampCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;
using engine::Tween;

void BonusStampCanvas::show(int from, int to, std::function<void()> callback) {
    ScreenSingleton::show();
    auto first = gameObject().childCount() > 0 ? gameObject().child(0) : Ref<GameObject>();
    auto stars = ScreenLookup::object(first, "Wrapper/BonusFrame/Stars");
    std::vector<Ref<GameObject>> popping;
    for (size_t i = 0; stars && i < stars->childCount(); ++i) {
        auto slot = stars->child(i);
        auto stamp = slot->childCount() > 0 ? slot->child(0) : Ref<GameObject>();
        if (!stamp) continue;
        stamp->setActive(false);
        // With from 2 and to 4, stamps 0 and 1 stand at full size, 2 and 3 start at scale 0 to pop
        // in, and the rest stay hidden.
        if (int(i) < from) {
            stamp->setActive(true);
            stamp->transform().setLocalScale({1, 1, 1});
        } else if (int(i) < to) {
            stamp->setActive(true);
            stamp->transform().setLocalScale({0, 0, 1});
            popping.push_back(stamp);
        }
    }
    Ref<BonusStampCanvas> self(this);
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    // With nothing to pop no tween would ever complete, so the callback's routine starts here.
    if (popping.empty()) {
        startRoutine(finish(*done));
        return;
    }
    auto left = std::make_shared<size_t>(popping.size());
    for (auto& stamp : popping)
        Tween::scale(stamp, 1.f, 0.5f).setEase(engine::Ease::OutBack).setDelay(0.25f).onComplete([self, left, done] {
            // The test of self skips the callback when the screen went before its tweens ended.
            if (--*left == 0 && self) self->startRoutine(self->finish(*done));
        });
}

engine::Routine BonusStampCanvas::finish(std::function<void()> callback) {
    co_await engine::waitSeconds(0.5);
    if (callback) callback();
}

}  // namespace Quillory
