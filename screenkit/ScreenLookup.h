#pragma once
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Quillory {

// Elements of a screen by their path names below its root, the screen's contract with its
// layout. A missing element is absent (or the set is skipped) with a warning naming the path,
// so a renamed node in a template shows up in the log rather than as a crash.
class ScreenLookup {
public:
    static engine::Ref<engine::GameObject> object(const engine::Ref<engine::GameObject>& root, std::string_view path);
    static engine::Ref<engine::Text> text(const engine::Ref<engine::GameObject>& root, std::string_view path);
    static engine::Ref<engine::Image> image(const engine::Ref<engine::GameObject>& root, std::string_view path);
    static engine::Ref<engine::RectTransform> rect(const engine::Ref<engine::GameObject>& root, std::string_view path);
    static void setText(const engine::Ref<engine::GameObject>& root, std::string_view path, std::string value);
    static void setActive(const engine::Ref<engine::GameObject>& root, std::string_view path, bool active);
    // The first text anywhere below `root` (inactive ones too): a button's label.
    static engine::Ref<engine::Text> firstText(const engine::Ref<engine::GameObject>& root);
};

}  // namespace Quillory
