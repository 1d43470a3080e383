/*
 * Runs the life of scene objects from creation to freeing, with frame phases that walk a cached
 * list of active components and a table of coroutines. Destruction has two stages: destroyLater
 * only marks and queues, and flushDestroys runs the handlers, marks things dead and then frees
 * them. Object pointers stay usable in between, since objects_ owns the objects until that last
 * sweep. A change to which components are active must raise hierarchyVersion_, or the phases would
 * keep walking a stale list.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineEntry.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace engine {

World& World::get() {
    static World world;
    return world;
}

// objects_ owns the new object, while roots_ and children_ only point at it; it goes last among
// its siblings.
GameObject* World::createObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* o = owned.get();
    o->sceneId_ = sceneId_;
    objects_.emplace(o, std::move(owned));
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        roots_.push_back(o);
    }
    return o;
}

void World::destroyLater(GameObject* object) {
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    hierarchyChanged();
    destroyQueue_.push_back(object);
}

void World::destroyLater(Component* component) {
    // A second queue entry would outlive the component, which flushDestroys frees as soon as it
    // has handled the first.
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    hierarchyChanged();
    destroyComponentQueue_.push_back(component);
}

void World::activate(Component& c) {
    if (building()) return;
    if (!c.alive() || !c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
        // awake may have destroyed the component or deactivated its object, and then onEnable must
        // not follow.
        if (!c.alive() || !c.owner_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.enabledCalled_) {
        // Set before the call, so that an activate made from inside onEnable does not call it
        // again.
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

// Only the outermost endBuild wakes anything, and only the trees under the roots it is given.
// Pushing in reverse makes the stack pop in tree order: roots A (children A1, A2) and B give A,
// A1, A2, B. The order is complete before the first awake, so a handler that adds children cannot
// disturb the walk.
void World::endBuild(const std::vector<GameObject*>& roots) {
    if (--buildDepth_ > 0 || roots.empty()) return;
    // Awake every component of the finished trees, parents before children.
    std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
    std::vector<Component*> order;
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) order.push_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
    for (Component* c : order) activate(*c);
}

void World::collectActive(std::vector<Component*>& out) const {
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // An inactive object hides its whole subtree, as its children are not pushed.
        if (!o->activeSelf_) continue;
        for (auto& c : o->components_)
            if (c->enabled_ && c->alive()) out.push_back(c.get());
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
}

World::ComponentList World::activeComponents() {
    if (!active_ || activeVersion_ != hierarchyVersion_) {
        // The old list is refilled in place unless a walk still holds it.
        if (!active_ || active_.use_count() > 1) active_ = std::make_shared<std::vector<Component*>>();
        active_->clear();
        collectActive(*active_);
        activeVersion_ = hierarchyVersion_;
    }
    return active_;
}

bool World::stillActive(const Component& c, uint64_t version) const {
    return version == hierarchyVersion_ || (c.alive() && c.isActiveAndEnabled());
}

void World::runStarts() {
    ComponentList list = activeComponents();
    const uint64_t version = hierarchyVersion_;
    for (Component* c : *list) {
        if (c->started_ || !stillActive(*c, version)) continue;
        // Set before the call, so a nested pass would not start the component twice.
        c->started_ = true;
        c->start();
    }
}

// A component enabled after runStarts can be in this list without having started; it gets no
// update until a later runStarts has called its start.
void World::runUpdates() {
    ComponentList list = activeComponents();
    const uint64_t version = hierarchyVersion_;
    for (Component* c : *list)
        if (c->started_ && stillActive(*c, version)) c->update();
}

void World::runLateUpdates() {
    ComponentList list = activeComponents();
    const uint64_t version = hierarchyVersion_;
    for (Component* c : *list)
        if (c->started_ && stillActive(*c, version)) c->lateUpdate();
}

RoutineHandle World::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    entry->ownerLife = owner.life();
    entry->top = h;
    entry->current = h;
    h.promise().entry = entry.get();
    // The entry is on the heap, so this pointer stays valid when a routine started from inside
    // this one makes routines_ grow.
    RoutineEntry* e = entry.get();
    routines_.push_back(std::move(entry));
    RoutineHandle handle{e->id};
    // A routine runs at once up to its first wait, as the callers expect.
    e->current.resume();
    if (e->done) stopRoutine(handle);
    return handle;
}

// Only marks the entry and clears its current handle, so it is not resumed again. The coroutine
// frame is not destroyed here because a routine may be stopping itself, and a running coroutine
// must not be destroyed; the entry goes in a later resumeWhere or flushDestroys.
void World::stopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (auto& r : routines_)
        if (r && r->id == handle.id) {
            r->done = true;
            r->current = {};
        }
}

void World::stopRoutinesOf(const Component& owner) {
    for (auto& r : routines_)
        if (r && r->owner == &owner) {
            r->done = true;
            r->current = {};
        }
}

bool World::isRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (auto& r : routines_)
        if (r && r->id == handle.id) return !r->done && r->ownerLife->alive;
    return false;
}

void World::resumeWhere(Routine::Wait wait) {
    const double now = Time::time();
    const uint64_t frame = Time::frameCount();
    // Routines started while this loop runs wait for the next pass.
    const size_t count = routines_.size();
    // Walks by index, as a resumed routine may start others and so reallocate routines_.
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e || e->done || !e->current) continue;
        if (!e->ownerLife->alive) {
            e->done = true;
            continue;
        }
        auto& p = e->current.promise();
        bool ready = false;
        if (p.wait == wait) {
            switch (wait) {
                case Routine::Wait::Seconds:
                    // A small tolerance keeps "1 s at 30 fps" at frame 30 despite float sums.
                    ready = frame > p.waitFrame && now + 1e-6 >= p.resumeAt;
                    break;
                case Routine::Wait::NextFrame: ready = frame > p.waitFrame; break;
                // There is no frame test, so a wait begun earlier in this frame ends in it. One
                // begun during this pass holds until the next, as each entry is visited once.
                case Routine::Wait::EndOfFrame: ready = true; break;
                case Routine::Wait::None: break;
            }
        }
        if (ready) {
            // Cleared before resuming, because the routine may record its next wait in this same
            // promise. p is not used afterwards, since the frame holding it may be gone by then.
            p.wait = Routine::Wait::None;
            e->current.resume();
        }
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return r->done || !r->ownerLife->alive; });
}

double World::nextRoutineWake() const {
    double soonest = 1e9;
    for (const auto& r : routines_) {
        if (!r || r->done || !r->current || !r->ownerLife->alive) continue;
        const auto& p = r->current.promise();
        if (p.wait == Routine::Wait::NextFrame || p.wait == Routine::Wait::EndOfFrame) return 0;
        // With resumeAt 5.0 and game time 3.5 this gives 1.5; an overdue wait gives 0 rather than
        // a negative number.
        if (p.wait == Routine::Wait::Seconds) soonest = std::min(soonest, std::max(0.0, p.resumeAt - Time::time()));
    }
    return soonest;
}

// A routine resumed by the first pass that then waits for the next frame is left alone by the
// second, as its waitFrame equals the current frame.
void World::runRoutines() {
    resumeWhere(Routine::Wait::Seconds);
    resumeWhere(Routine::Wait::NextFrame);
}

void World::runEndOfFrameRoutines() { resumeWhere(Routine::Wait::EndOfFrame); }

// Pairs the callbacks: onDisable runs only after an onEnable, and onDestroy only after an awake.
// The component is marked dead last, so both handlers still find it alive.
void World::destroyComponentNow(Component* c) {
    if (!c->alive()) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
    stopRoutinesOf(*c);
    c->markDead();
}

// Walks a copy of the children, because each child erases itself from its parent's list. The
// object is only marked dead and unlinked here; flushDestroys frees it.
void World::destroyNow(GameObject* object) {
    if (!object->alive()) return;
    // Children first, so that each one's onDestroy still sees its parent.
    for (GameObject* child : std::vector<GameObject*>(object->children_)) destroyNow(child);
    for (auto& c : object->components_) destroyComponentNow(c.get());
    object->markDead();
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        object->parent_ = nullptr;
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
    }
}

void World::flushDestroys() {
    // Most frames destroy nothing, and then the table of objects need not be searched.
    const bool destroying = !destroyQueue_.empty() || !destroyComponentQueue_.empty();
    if (destroying) hierarchyChanged();
    // Destroys run handlers that may destroy more; loop until the queues are empty.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // The queue is moved out and emptied so that handlers can queue more without changing the
        // vector being walked; the outer loop picks those up.
        auto components = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (Component* c : components) {
            // An earlier round may have destroyed this component along with its object, whose
            // memory is still held until the sweep below.
            if (!c->alive()) continue;
            destroyComponentNow(c);
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : objects) {
            if (!o->alive()) continue;
            destroyNow(o);
        }
    }
    // Done even when nothing was destroyed, as routines may have been stopped since the last
    // resumeWhere.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return r->done || !r->ownerLife->alive; });
    if (!destroying) return;
    // A list made by a handler above may hold what has just been freed.
    hierarchyChanged();
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (!it->first->alive()) it = objects_.erase(it);
        else ++it;
    }
}

// Looks at survive_ on root objects only, so a child shares the fate of its root. Systems are told
// after the old objects have been freed and the scene id has moved on.
bool World::unloadScene() {
    if (inFrame_) {
        Log::error("The scene cannot be unloaded in the middle of a frame");
        return false;
    }
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (!root->survive_) destroyLater(root);
    flushDestroys();
    ++sceneId_;
    for (System* s : std::vector<System*>(systems_)) s->sceneUnloaded();
    return true;
}

void World::clear() {
    for (GameObject* root : std::vector<GameObject*>(roots_)) destroyLater(root);
    flushDestroys();
    // Drops the remaining entries whatever their state, which destroys their coroutine frames.
    routines_.clear();
    ++sceneId_;
    for (System* s : std::vector<System*>(systems_)) s->sceneUnloaded();
}

void World::addSystem(System* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void World::removeSystem(System* system) { std::erase(systems_, system); }

// The object goes last among its new siblings; a null newParent makes it a root.
void World::reparent(GameObject* object, GameObject* newParent) {
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
    }
    hierarchyChanged();
    object->parent_ = newParent;
    if (newParent) newParent->children_.push_back(object);
    else roots_.push_back(object);
}

// The object must already be a root, or it would be listed both here and under its parent. The
// index counts positions after its removal: moving A to 2 in A, B, C, D leaves B, C, D and then
// gives B, C, A, D. A negative index means the front, and one past the end means last.
void World::setRootIndex(GameObject* object, int index) {
    hierarchyChanged();
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
    size_t at = index < 0 ? 0 : std::min(size_t(index), roots_.size());
    roots_.insert(roots_.begin() + long(at), object);
}

int World::rootIndex(const GameObject* object) const {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    return it == roots_.end() ? -1 : int(it - roots_.begin());
}

}  // namespace engine
