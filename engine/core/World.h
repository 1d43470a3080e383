#pragma once
#include <memory>
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class System;

// Owns every scene object and runs their life: creation, the per-frame phases of components
// and routines, deferred destruction and the unloading of a scene.
class World {
public:
    static World& get();

    GameObject* createObject(std::string name, GameObject* parent);
    void destroyLater(GameObject* object);
    void destroyLater(Component* component);
    const std::vector<GameObject*>& roots() const { return roots_; }

    // The frame loop marks each frame from its first phase to its destroys. Within it, scene
    // loads and unloads wait for the end, as component lists are being walked.
    void beginFrame() { inFrame_ = true; }
    void endFrame() { inFrame_ = false; }
    bool inFrame() const { return inFrame_; }

    // Frame phases, called by the frame loop in this order.
    void runStarts();
    void runUpdates();
    void runRoutines();
    void runLateUpdates();
    void runEndOfFrameRoutines();
    void flushDestroys();

    // Destroys at once every object not marked to survive, and starts a new scene id. Refused
    // (an error) within a frame: SceneManager::loadScene is the way to change scenes there.
    bool unloadScene();
    // Destroys everything, survivors too (tests and shutdown).
    void clear();
    int sceneId() const { return sceneId_; }

    RoutineHandle startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopRoutinesOf(const Component& owner);
    bool isRunning(RoutineHandle handle) const;
    size_t routineCount() const { return routines_.size(); }
    // Game seconds until the soonest routine resumes: 0 when one waits for a frame, a large
    // number when none waits.
    double nextRoutineWake() const;

    // Systems are not owned; each removes itself before it dies.
    void addSystem(System* system);
    void removeSystem(System* system);
    const std::vector<System*>& systems() const { return systems_; }

    // Every enabled component of the active objects, in hierarchy order (objects depth first,
    // components in the order added). Kept until the hierarchy changes; a walk holds its copy,
    // so components added, enabled or moved meanwhile make a new list and leave this one whole.
    using ComponentList = std::shared_ptr<const std::vector<Component*>>;
    ComponentList activeComponents();
    // Counts the changes that may change that list or what is drawn: components added, enabled
    // or disabled, objects activated, moved or destroyed.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void hierarchyChanged() { ++hierarchyVersion_; }

    // Bookkeeping used by GameObject.
    void reparent(GameObject* object, GameObject* newParent);
    void setRootIndex(GameObject* object, int index);
    int rootIndex(const GameObject* object) const;
    // Awake/onEnable are held back while a layout is being built, then run in tree order.
    bool building() const { return buildDepth_ > 0; }
    void beginBuild() { ++buildDepth_; }
    void endBuild(const std::vector<GameObject*>& roots);
    void activate(Component& component);

private:
    World() = default;
    void collectActive(std::vector<Component*>& out) const;
    // Whether a component of a list built at `version` still runs: the cheap answer while
    // nothing has changed since.
    bool stillActive(const Component& c, uint64_t version) const;
    void destroyNow(GameObject* object);
    void destroyComponentNow(Component* component);
    void resumeWhere(Routine::Wait wait);
    friend struct RoutineEntry;

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<System*> systems_;
    std::shared_ptr<std::vector<Component*>> active_;
    uint64_t activeVersion_ = 0;
    uint64_t hierarchyVersion_ = 1;
    uint64_t nextRoutineId_ = 1;
    int sceneId_ = 1;
    int buildDepth_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
