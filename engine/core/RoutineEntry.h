#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

// One running routine: the outermost coroutine (which owns the frames of those it awaits)
// and the innermost one, whose wait decides when the routine resumes.
struct RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    Routine::Handle top;
    Routine::Handle current;
    bool done = false;

    ~RoutineEntry() {
        if (top) top.destroy();
    }
};

}  // namespace engine
