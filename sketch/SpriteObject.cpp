/*
 * Caches the two renderers of a pooled drawing object when it wakes, so that later calls reach
 * them through stored references. A child that is not found leaves its reference unset.
 */
#include "sketch/SpriteObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_COMPONENT(Brakken::SpriteObject, "SpriteObject")

namespace Brakken {

void SpriteObject::awake() {
    if (auto part = gameObject().find("SpritePart")) sprite_ = part->getComponent<engine::SpriteRenderer>();
    if (auto part = gameObject().find("LinePart")) line_ = part->getComponent<engine::LineRenderer>();
}

engine::SpriteRenderer* SpriteObject::spritePart() { return sprite_.get(); }

engine::LineRenderer* SpriteObject::linePart() { return line_.get(); }

void SpriteObject::setSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!sprite_) return;
    sprite_->sprite = std::move(sprite);
    // Counts calls, not differences: setting the same sprite again also adds one.
    ++spriteChanges_;
}

}  // namespace Brakken
