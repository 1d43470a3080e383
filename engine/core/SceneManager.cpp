/*
 * Carries out scene changes in two steps: a request only stores a name, and performPendingLoad
 * later empties the world, has the installed builder fill it and tells the listeners. One State
 * object holds the request, the active name, the builder and the listeners for all the static
 * methods. A builder has to be set before the first load, or that load counts as failed.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct Listener {
    SceneManager::ListenerId id;
    std::function<void(const std::string&)> call;
    Ref<Object> owner;
};

// Function-local statics: the builder is installed by a static initializer of another file.
struct State {
    std::string active;
    std::optional<std::string> pending;
    std::vector<Listener> listeners;
    SceneManager::Builder builder;
    int failedLoads = 0;
    SceneManager::ListenerId nextId = 1;
};

State& state() {
    static State s;
    return s;
}

void dropDeadListeners() {
    std::erase_if(state().listeners, [](const Listener& l) { return !l.owner; });
}
}  // namespace

void SceneManager::loadScene(const std::string& name) { state().pending = name; }

bool SceneManager::hasPendingLoad() { return state().pending.has_value(); }

const std::string& SceneManager::activeSceneName() { return state().active; }

bool SceneManager::performPendingLoad() {
    auto& s = state();
    if (!s.pending) return false;
    if (World::get().inFrame()) {
        Log::error("Scene '" + *s.pending + "' cannot load in the middle of a frame; it loads at the frame's end");
        return false;
    }
    // Taking the name and clearing the request first lets a loadScene made by a destroy handler,
    // the builder or a listener stand as a new request for the next call.
    std::string name = *s.pending;
    s.pending.reset();
    World::get().unloadScene();
    // Set after the unload and before the build, so destroy handlers still read the old name and
    // code run by the builder reads the new one.
    s.active = name;
    bool ok = false;
    if (!s.builder)
        Log::error("No scene builder is installed; scene '" + name + "' stays empty");
    else
        ok = s.builder(name);
    if (!ok) ++s.failedLoads;
    dropDeadListeners();
    // A listener may add or remove listeners; call a copy, skipping those whose owner went.
    for (auto& l : std::vector<Listener>(s.listeners))
        if (l.owner) l.call(name);
    return ok;
}

void SceneManager::setBuilder(Builder builder) { state().builder = std::move(builder); }

int SceneManager::failedLoads() { return state().failedLoads; }

SceneManager::ListenerId SceneManager::addLoadedListener(std::function<void(const std::string&)> listener, Ref<Object> owner) {
    if (!owner || !listener) {
        Log::warning("A scene-loaded listener without a living owner was not added");
        return 0;
    }
    auto& s = state();
    s.listeners.push_back({s.nextId, std::move(listener), std::move(owner)});
    // Ids start at 1, so the 0 returned above for a refusal names no listener.
    return s.nextId++;
}

void SceneManager::removeLoadedListener(ListenerId id) {
    std::erase_if(state().listeners, [id](const Listener& l) { return l.id == id; });
}

int SceneManager::loadedListenerCount() {
    dropDeadListeners();
    return int(state().listeners.size());
}

}  // namespace engine
