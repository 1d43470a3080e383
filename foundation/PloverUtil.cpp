/*
 * Both waits start one coroutine on the singleton, which sleeps and then runs the callback.
 */
#include "foundation/PloverUtil.h"

#include "engine/core/Log.h"

namespace Plover {

void PloverUtil::wait(float time, std::function<void()> callback) {
    auto self = Instance();
    self->startRoutine(self->_wait(time, std::move(callback), {}, false));
}

void PloverUtil::wait(float time, std::function<void()> callback, engine::Ref<engine::Component> owner) {
    if (!owner) {
        Log::warning("PloverUtil.wait: the callback's owner is gone; nothing is scheduled");
        return;
    }
    auto self = Instance();
    self->startRoutine(self->_wait(time, std::move(callback), std::move(owner), true));
}

engine::Routine PloverUtil::_wait(float time, std::function<void()> callback, engine::Ref<engine::Component> owner, bool owned) {
    co_await engine::waitSeconds(time);
    // The owner is tested after the sleep, as it may go meanwhile. The flag is needed because the
    // ownerless wait also passes an empty reference, yet its callback must run.
    if (owned && !owner) co_return;
    if (callback) callback();
}

}  // namespace Plover
