#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/SingletonComponent.h"

namespace Plover {

// Timed callbacks on a scene object: they die, uncalled, with the scene.
class PloverUtil : public SingletonComponent<PloverUtil> {
public:
    // Calls `callback` once after `time` seconds of game time, unless the scene went first.
    static void wait(float time, std::function<void()> callback);
    // The same, and also not once `owner` has gone: for callbacks that use their owner. An
    // absent owner schedules nothing.
    static void wait(float time, std::function<void()> callback, engine::Ref<engine::Component> owner);

private:
    engine::Routine _wait(float time, std::function<void()> callback, engine::Ref<engine::Component> owner, bool owned);
};

}  // namespace Plover
