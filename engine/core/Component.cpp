/*
 * Ties a component to its owning object and to the World, which activates it and runs its
 * routines. The owner is set in GameObject::attach, after construction, so a constructor must not
 * call anything here that reads it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World::get().hierarchyChanged();
    // Under an inactive object only the flag changes; no callback runs.
    if (!owner_->activeInHierarchy()) return;
    if (enabled) {
        World::get().activate(*this);
    } else if (enabledCalled_) {
        // Cleared before the call, so that an onDisable which leads back here cannot run twice for
        // one onEnable.
        enabledCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && alive() && owner_->activeInHierarchy(); }

void Component::on(const std::string& name, std::function<void(const Message&)> handler) {
    // Each name has at most one handler: registering it again replaces the old one in place.
    for (auto& h : handlers_)
        if (h.first == name) {
            h.second = std::move(handler);
            return;
        }
    handlers_.emplace_back(name, std::move(handler));
}

bool Component::handles(const std::string& name) const {
    for (auto& h : handlers_)
        if (h.first == name) return true;
    return false;
}

bool Component::receive(const Message& message) {
    for (auto& h : handlers_)
        if (h.first == message.name) {
            auto handler = h.second;  // the handler may replace itself while it runs
            handler(message);
            return true;
        }
    return false;
}

RoutineHandle Component::startRoutine(Routine routine) { return World::get().startRoutine(*this, std::move(routine)); }

void Component::stopRoutine(RoutineHandle& handle) {
    World::get().stopRoutine(handle);
    handle = {};
}

void Component::stopAllRoutines() { World::get().stopRoutinesOf(*this); }

}  // namespace engine
