#pragma once
#include <memory>

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;

// A scene object: name, tag, active flag, parent and ordered children, a transform and
// components. Created through create() into the current scene; destroyed at the end of the
// frame by destroy().
class GameObject : public Object {
public:
    ~GameObject() override;

    // A new empty object, a root of the current scene or a child of `parent`.
    static Ref<GameObject> create(std::string name, Ref<GameObject> parent = {});
    // Destroys the object, its children and components at the end of this frame.
    static void destroy(Ref<GameObject> object);
    static void destroy(Ref<Component> component);
    // The first loaded root object of that name, or the object at a path "Root/Child/...".
    static Ref<GameObject> findGlobal(std::string_view path);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // Cameras draw the objects whose layer bit is in their culling mask.
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Ref<GameObject> parent() const { return Ref<GameObject>(parent_); }
    // Moves the object under `parent` (absent: a root). Keeps its world position when asked.
    void setParent(Ref<GameObject> parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Ref<GameObject> child(size_t index) const;
    std::vector<Ref<GameObject>> children() const;
    int siblingIndex() const;
    // An index past the end makes the object the last child; below 0 the first.
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    // The object at `path` ("A/B/C") below this one, by names; absent when any step is missing.
    Ref<GameObject> find(std::string_view path) const;
    bool isChildOf(const GameObject& ancestor) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    template <class T, class... Args>
    Ref<T> addComponent(Args&&... args) {
        auto* c = new T(std::forward<Args>(args)...);
        attach(std::unique_ptr<Component>(c));
        return Ref<T>(c);
    }
    template <class T>
    Ref<T> getComponent() const {
        return Ref<T>(rawComponent<T>());
    }
    // The parent and getComponent as plain pointers, for the walks of every frame: a Ref
    // touches a shared count each time it is made. Never to be kept.
    GameObject* rawParent() const { return parent_; }
    template <class T>
    T* rawComponent() const {
        for (auto& c : components_)
            if (auto* t = c->template as<T>(); t && c->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<Ref<T>> getComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : components_)
            if (auto* t = c->template as<T>(); t && c->alive()) out.emplace_back(t);
        return out;
    }
    // Searches this object and then its descendants, depth first.
    template <class T>
    Ref<T> getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (auto c = getComponent<T>()) return c;
        for (GameObject* child : children_)
            if (auto c = child->getComponentInChildren<T>(includeInactive)) return c;
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    Ref<T> getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto c = o->getComponent<T>()) return c;
        return {};
    }
    std::vector<Component*> components() const;

    // The children, or the living components, in order without copying the list, for the walks
    // of every frame. By index, so that one added meanwhile is met and none is left dangling.
    template <class Visit>
    void forEachChild(Visit&& visit) const {
        for (size_t i = 0; i < children_.size(); ++i) visit(*children_[i]);
    }
    template <class Visit>
    void forEachComponent(Visit&& visit) const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (Component* c = components_[i].get(); c->alive()) visit(*c);
    }

    // Calls the handlers named `message.name` on this object's components; true if any ran.
    bool sendMessage(const Message& message);
    // The same on this object and then each ancestor in turn, stopping at the first that handles it.
    bool sendMessageUpwards(const Message& message);

    // The layout node this object was built from (absent for objects made by code); copies
    // of a live object are built again from it.
    struct LayoutSource {
        std::shared_ptr<const nlohmann::json> document;
        const nlohmann::json* node = nullptr;
    };
    const LayoutSource& layoutSource() const { return layoutSource_; }
    void setLayoutSource(LayoutSource source) { layoutSource_ = std::move(source); }

    // Keeps this object (a root) and its children when another scene is loaded.
    void dontDestroyOnLoad();
    bool survivesSceneLoad() const;
    bool destroyPending() const { return destroyPending_; }
    // The scene this object was created in (a load counter; survivors keep theirs).
    int sceneId() const { return sceneId_; }

private:
    friend class World;
    friend class Component;
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> component);
    void updateActiveState(bool wasActive);
    template <class T>
    void collectInChildren(std::vector<Ref<T>>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy()) {
            auto mine = getComponents<T>();
            out.insert(out.end(), mine.begin(), mine.end());
        }
        for (GameObject* child : children_) child->collectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    LayoutSource layoutSource_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool survive_ = false;
    bool destroyPending_ = false;
    int sceneId_ = 0;
    int layer_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

template <class T>
Ref<T> Component::getComponent() const {
    return owner_->template getComponent<T>();
}

}  // namespace engine
