/*
 * Finds elements by path and hands back what is found, or an empty Ref. The typed lookups go
 * through componentAt(), which goes through object(), and the two setters build on the same
 * lookups, so the warnings are worded in those two places.
 */
#include "screenkit/ScreenLookup.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillory {

using engine::GameObject;
using engine::Ref;

// A null root is accepted: the result is empty and the warning gives the root as "(none)".
Ref<GameObject> ScreenLookup::object(const Ref<GameObject>& root, std::string_view path) {
    auto found = root ? root->find(path) : Ref<GameObject>();
    if (!found) Log::warning("Screen element '" + std::string(path) + "' not found under '" + (root ? root->name() : std::string("(none)")) + "'");
    return found;
}

template <class T>
static Ref<T> componentAt(const Ref<GameObject>& root, std::string_view path, const char* kind) {
    auto o = ScreenLookup::object(root, path);
    // object() has already logged the missing element, so the second warning is left for an
    // element without the component.
    if (!o) return {};
    auto c = o->getComponent<T>();
    if (!c) Log::warning("Screen element '" + std::string(path) + "' has no " + kind);
    return c;
}

Ref<engine::Text> ScreenLookup::text(const Ref<GameObject>& root, std::string_view path) {
    return componentAt<engine::Text>(root, path, "Text");
}

Ref<engine::Image> ScreenLookup::image(const Ref<GameObject>& root, std::string_view path) {
    return componentAt<engine::Image>(root, path, "Image");
}

Ref<engine::RectTransform> ScreenLookup::rect(const Ref<GameObject>& root, std::string_view path) {
    return componentAt<engine::RectTransform>(root, path, "RectTransform");
}

void ScreenLookup::setText(const Ref<GameObject>& root, std::string_view path, std::string value) {
    if (auto t = text(root, path)) t->setText(std::move(value));
}

void ScreenLookup::setActive(const Ref<GameObject>& root, std::string_view path, bool active) {
    if (auto o = object(root, path)) o->setActive(active);
}

// Logs nothing when there is no text, unlike the lookups by path.
Ref<engine::Text> ScreenLookup::firstText(const Ref<GameObject>& root) {
    return root ? root->getComponentInChildren<engine::Text>(true) : Ref<engine::Text>();
}

}  // namespace Quillory
