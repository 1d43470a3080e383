#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "foundation/TemplateFinder.h"
#include "engine/ui/WindowCamera.h"

namespace Plover {

// What every screen built from a template shares. T names its template (T::TEMPLATE); the
// first getInstance() in a scene instantiates it, takes its T component, points the screen's
// canvases at the main camera and runs T's init. Screens never survive a scene load: each scene
// builds its own. The window is what show and hide switch: the element T::WINDOW when T names
// one, otherwise the root's first child.
template <class T>
class ScreenSingleton : public engine::Component {
public:
    static engine::Ref<T> getInstance() {
        if (instance_) return instance_;
        auto tmpl = TemplateFinder::getTemplate(T::TEMPLATE);
        if (!tmpl) return instance_;
        auto object = tmpl->instantiate();
        if (!object) return instance_;
        instance_ = object->template getComponent<T>();
        if (!instance_) return instance_;
        // A screen that dims the scene behind it covers the whole window (T::COVERS_WINDOW).
        if constexpr (requires { T::COVERS_WINDOW; })
            engine::WindowCamera::cover(object);
        else
            for (auto& canvas : object->template getComponentsInChildren<engine::Canvas>(true))
                canvas->worldCamera = engine::Camera::main();
        instance_->init();
        return instance_;
    }

    engine::Ref<engine::GameObject> window() const {
        if constexpr (requires { T::WINDOW; }) {
            return gameObject().find(T::WINDOW);
        } else {
            return gameObject().childCount() > 0 ? gameObject().child(0) : engine::Ref<engine::GameObject>();
        }
    }

protected:
    // A screen without set-up of its own; T's init, when it has one, hides this.
    void init() {}
    // A screen whose show and hide are nothing more makes them public with a using-declaration.
    void show() {
        if (auto w = window()) w->setActive(true);
    }
    void hide() {
        if (auto w = window()) w->setActive(false);
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Plover
