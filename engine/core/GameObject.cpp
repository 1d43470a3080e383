/*
 * Implements the object tree: lookup by path, moves between parents, active state and message
 * delivery. Children are held as plain pointers, while components are owned by their object;
 * creation, destruction and the list of roots belong to the World. Changes of parent or active
 * flag take the old hierarchy state first, make the change, then let updateActiveState run the
 * callbacks for what really changed.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::create(std::string name, Ref<GameObject> parent) {
    return Ref<GameObject>(World::get().createObject(std::move(name), parent.get()));
}

void GameObject::destroy(Ref<GameObject> object) {
    if (auto* o = object.get()) World::get().destroyLater(o);
}

void GameObject::destroy(Ref<Component> component) {
    if (auto* c = component.get()) World::get().destroyLater(c);
}

Ref<GameObject> GameObject::findGlobal(std::string_view path) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* root : World::get().roots()) {
        if (root->destroyPending_ || root->name_ != head) continue;
        if (slash == std::string_view::npos) return Ref<GameObject>(root);
        // Several roots may share a name, so a path that fails under one is tried under the next.
        if (auto found = root->find(path.substr(slash + 1))) return found;
    }
    return {};
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes, as updateActiveState compares it with the new state.
    // Under an inactive parent both are false and no callback runs.
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    World::get().hierarchyChanged();
    updateActiveState(wasActive);
}

void GameObject::updateActiveState(bool wasActive) {
    bool nowActive = activeInHierarchy();
    if (wasActive == nowActive) return;
    // Goes by index because a callback may add a component, and the growing vector would
    // invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->alive()) continue;
        if (nowActive) {
            World::get().activate(*c);
        } else if (c->enabledCalled_) {
            // Reset first, so a nested deactivation from onDisable does not call it again.
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
    // Walks a copy, since callbacks may reorder or move children. A child whose own flag is off
    // was inactive before and stays so; for the others the parent's old state was also theirs, so
    // wasActive is passed on.
    for (GameObject* child : std::vector<GameObject*>(children_)) {
        if (!child->activeSelf_) continue;
        child->updateActiveState(wasActive);
    }
}

void GameObject::setParent(Ref<GameObject> parent, bool worldPositionStays) {
    GameObject* p = parent.get();
    if (p == parent_) return;
    // Walks up from the new parent; meeting this object there would close a loop, and every walk
    // along parent_ would then never end.
    for (GameObject* o = p; o; o = o->parent_)
        if (o == this) {
            Log::error("GameObject.setParent: '" + name_ + "' cannot become a child of its own descendant");
            return;
        }
    // The world position and active state both depend on the current ancestors, so they are taken
    // before the move.
    Vec3 world = transform_.position();
    bool wasActive = activeInHierarchy();
    World::get().reparent(this, p);
    if (worldPositionStays) transform_.setPosition(world);
    updateActiveState(wasActive);
}

Ref<GameObject> GameObject::child(size_t index) const {
    return index < children_.size() ? Ref<GameObject>(children_[index]) : Ref<GameObject>();
}

std::vector<Ref<GameObject>> GameObject::children() const {
    return std::vector<Ref<GameObject>>(children_.begin(), children_.end());
}

int GameObject::siblingIndex() const {
    if (!parent_) return World::get().rootIndex(this);
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void GameObject::setSiblingIndex(int index) {
    if (!parent_) {
        World::get().setRootIndex(this, index);
        return;
    }
    World::get().hierarchyChanged();
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index counts in the list without this object: moving A to 1 in A, B, C leaves B, C and
    // gives B, A, C.
    size_t at = index < 0 ? 0 : std::min(size_t(index), list.size());
    list.insert(list.begin() + long(at), this);
}

Ref<GameObject> GameObject::find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty steps are skipped, so "A//B" equals "A/B", and an empty path yields this object
        // itself.
        if (head.empty()) continue;
        const GameObject* next = nullptr;
        // Takes the first living match at each step and does not go back: with two children named
        // A, "A/B" looks for B only under the first.
        for (GameObject* child : current->children_)
            if (child->name_ == head && !child->destroyPending_) { next = child; break; }
        if (!next) return {};
        current = next;
    }
    return Ref<GameObject>(const_cast<GameObject*>(current));
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    for (auto& c : components_)
        if (c->alive()) out.push_back(c.get());
    return out;
}

bool GameObject::sendMessage(const Message& message) {
    bool handled = false;
    // The list is a snapshot, so handlers may add components while it runs. Being alive is checked
    // again because an earlier handler may have destroyed a later component. All of them get the
    // message, even after one has handled it.
    for (Component* c : components())
        if (c->alive() && c->receive(message)) handled = true;
    return handled;
}

bool GameObject::sendMessageUpwards(const Message& message) {
    for (GameObject* o = this; o; o = o->parent_)
        if (o->sendMessage(message)) return true;
    return false;
}

void GameObject::dontDestroyOnLoad() {
    if (parent_) {
        // Survival belongs to roots; a child is moved out to stand on its own.
        setParent({}, true);
    }
    survive_ = true;
}

bool GameObject::survivesSceneLoad() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    // Only the root's flag counts, so a surviving object later placed under another root follows
    // that root.
    return o->survive_;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before activation, whose callbacks may use the owner.
    c->owner_ = this;
    components_.push_back(std::move(component));
    World::get().hierarchyChanged();
    if (!World::get().building() && activeInHierarchy()) World::get().activate(*c);
}

}  // namespace engine
