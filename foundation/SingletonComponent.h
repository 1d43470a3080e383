#pragma once
#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Plover {

// The full type name of T, namespaces included ("AudioService", "Quillory::GameManager").
template <class T>
std::string fullTypeName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    return name;
}

// How long a singleton's object lives: with the scene it was made in, or the whole process.
enum class Lifetime { Scene, Process };

// A component reached through T::Instance(): created on first use on an object named after
// its type. A Process singleton's object survives scene loads.
template <class T, Lifetime lifetime = Lifetime::Scene>
class SingletonComponent : public engine::Component {
public:
    static engine::Ref<T> Instance() {
        if (instance_) return instance_;
        auto object = engine::GameObject::create(fullTypeName<T>());
        instance_ = object->template addComponent<T>();
        if (survives()) object->dontDestroyOnLoad();
        return instance_;
    }

protected:
    // The creation hook: the first live component of T registers itself, later ones do not.
    void awake() override {
        if (instance_) return;
        instance_ = engine::Ref<T>(static_cast<T*>(this));
        if (survives()) gameObject().dontDestroyOnLoad();
    }

private:
    static constexpr bool survives() { return lifetime == Lifetime::Process; }
    static inline engine::Ref<T> instance_;
};

}  // namespace Plover
