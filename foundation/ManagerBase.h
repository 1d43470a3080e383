#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Plover {

// A component placed in a scene layout and found, not created, through T::i(); absent when
// no active object carries one.
template <class T>
class ManagerBase : public engine::Component {
public:
    static engine::Ref<T> i() {
        if (instance_) return instance_;
        for (engine::GameObject* root : engine::World::get().roots())
            if (auto found = root->getComponentInChildren<T>(false)) {
                instance_ = found;
                break;
            }
        return instance_;
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Plover
