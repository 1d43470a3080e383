#pragma once
#include <functional>

#include "engine/core/Routine.h"
#include "foundation/SingletonComponent.h"

namespace Plover {

// Timed callbacks on a scene object: they die, uncalled, with the scene.
class PloverUtil : public SingletonComponent<PloverUtil> {
public:
    // Calls `callback` once after `time` seconds of game time.
    static void wait(float time, std::function<void()> callback);

private:
    engine::Routine _wait(float time, std::function<void()> callback);
};

}  // namespace Plover
