#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}

namespace Brakken {

// The root of a pooled text object: a world-placed canvas holding one text element, found
// once so that drawing a text touches them without a search.
class CanvasObject : public engine::Component {
public:
    // Looked up for every shape of every frame: a family, found by its bit.
    using Family = CanvasObject;
    CanvasObject() { joinFamily(this); }

    engine::Canvas* canvas() { return canvas_.get(); }
    engine::RectTransform* box() { return box_.get(); }
    engine::Text* text() { return text_.get(); }
    // The font the template gives its text, used while the sketch has chosen none.
    const std::string& templateFont() const { return templateFont_; }

protected:
    void awake() override;

private:
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::RectTransform> box_;
    engine::Ref<engine::Text> text_;
    std::string templateFont_;
};

}  // namespace Brakken
