#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentFamily.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class LoadContext;

// A behaviour on a scene object. The engine calls, in this order for each component:
//   awake      once, when the component exists and its object is first active in the hierarchy
//   onEnable   after awake and whenever it becomes enabled and active again
//   start      once, at the start of the first frame in which it is active and enabled
//   update     every frame, objects in hierarchy order, components in the order they were added
//   lateUpdate every frame after all updates, routines and tweens of that frame
//   onDisable  when disabled or its object goes inactive, and before onDestroy
//   onDestroy  once, when the object or component is destroyed at the end of the frame
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Named messages: handlers registered here are called by sendMessage, notifications and
    // layout bindings under the same name.
    void on(const std::string& name, std::function<void(const Message&)> handler);
    bool handles(const std::string& name) const;
    bool receive(const Message& message);

    // Routines owned by this component: they stop when it or its object is destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();

    // Layout properties of this component's type, applied when a scene or template builds it.
    virtual void loadProperties(const nlohmann::json& props, const LoadContext& context) {}

    template <class T>
    Ref<T> getComponent() const;

    // This component as a T, or null: a mask test for a component family, a cast otherwise.
    template <class T>
    T* as() {
        if constexpr (ComponentFamilyClass<T>) {
            if (uint64_t bit = ComponentFamily::bit<T>()) return (families_ & bit) ? static_cast<T*>(this) : nullptr;
        }
        return dynamic_cast<T*>(this);
    }

protected:
    Component() = default;
    // Called by a family's constructor with itself (see ComponentFamily): only what is one
    // can join, so the mask test may cast.
    template <class Family>
    void joinFamily(Family*) {
        static_assert(ComponentFamilyClass<Family>, "a family names itself as its Family");
        families_ |= ComponentFamily::bit<Family>();
    }
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    uint64_t families_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable has run without a matching onDisable
    bool destroyPending_ = false;
    std::vector<std::pair<std::string, std::function<void(const Message&)>>> handlers_;
};

}  // namespace engine

// GameObject's templates need the whole Component; it also defines getComponent above.
#include "engine/core/GameObject.h"
