#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "foundation/TemplateFinder.h"
#include "engine/resources/Template.h"

// The two accessor shapes that most singletons of the game share. Each class keeps its own
// static reference and calls one of these from its accessor.
namespace Plover {

// A named service object: when `slot` is absent, a new object `objectName` with a T component;
// survives scene loads when asked; `setup` runs once on creation.
template <class T>
engine::Ref<T> namedInstance(engine::Ref<T>& slot, const char* objectName, bool survive, void (T::*setup)() = nullptr) {
    if (slot) return slot;
    auto object = engine::GameObject::create(objectName);
    slot = object->template addComponent<T>();
    if (survive) object->dontDestroyOnLoad();
    if (setup) (slot.get()->*setup)();
    return slot;
}

// A screen from a template (the game's screens derive from ScreenSingleton instead; the
// mini-games' header, which adds its component, still comes through here): when `slot` is absent, instantiate the template at `path` into the
// current scene, take its T component (or add one when `addComponent`), store it, call init.
template <class T>
engine::Ref<T> templateInstance(engine::Ref<T>& slot, const std::string& path, void (T::*init)() = nullptr,
                                bool addComponent = false) {
    if (slot) return slot;
    auto tmpl = TemplateFinder::getTemplate(path);
    if (!tmpl) return slot;
    auto object = tmpl->instantiate();
    if (!object) return slot;
    slot = addComponent ? object->template addComponent<T>() : object->template getComponent<T>();
    if (slot && init) (slot.get()->*init)();
    return slot;
}

}  // namespace Plover
