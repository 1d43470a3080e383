#include "foundation/PloverUtil.h"

namespace Plover {

void PloverUtil::wait(float time, std::function<void()> callback) {
    auto self = Instance();
    self->startRoutine(self->_wait(time, std::move(callback)));
}

engine::Routine PloverUtil::_wait(float time, std::function<void()> callback) {
    co_await engine::waitSeconds(time);
    if (callback) callback();
}

}  // namespace Plover
