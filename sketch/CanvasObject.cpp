/*
 * Caches the parts of a text object in awake(), with the text's initial font name so that drawing
 * can return to it after a sketch font; without a text element that name stays empty.
 */
#include "sketch/CanvasObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Brakken::CanvasObject, "CanvasObject")

namespace Brakken {

void CanvasObject::awake() {
    canvas_ = getComponent<engine::Canvas>();
    box_ = getComponent<engine::RectTransform>();
    text_ = gameObject().getComponentInChildren<engine::Text>(true);
    if (text_) templateFont_ = text_->fontName;
}

}  // namespace Brakken
