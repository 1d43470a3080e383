#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Component types by the name layouts use for them ("SpriteRenderer", "LobbyMainCanvas").
class ComponentRegistry {
public:
    using Factory = std::function<Component*(GameObject&)>;
    static bool add(const std::string& typeName, Factory factory);
    // Adds a component of that type to `object`; null (and a log line) for an unknown type.
    static Component* create(const std::string& typeName, GameObject& object);
    static bool has(const std::string& typeName);
    static std::vector<std::string> names();
};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers a component class under a layout type name, at program start.
#define ENGINE_REGISTER_COMPONENT(Type, Name)                                                  \
    namespace {                                                                                \
    const bool ENGINE_CONCAT(engine_registered_, __COUNTER__) = ::engine::ComponentRegistry::add( \
        Name, [](::engine::GameObject& o) -> ::engine::Component* { return o.addComponent<Type>().get(); }); \
    }
