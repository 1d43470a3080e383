#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class LineRenderer;
class Sprite;
class SpriteRenderer;
}

namespace Brakken {

// The root of a pooled drawing object: holds its sprite part ("SpritePart") and line part
// ("LinePart"), found once, so a drawing call touches them without a search.
class SpriteObject : public engine::Component {
public:
    // Looked up for every shape of every frame: a family, found by its bit.
    using Family = SpriteObject;
    SpriteObject() { joinFamily(this); }

    engine::SpriteRenderer* spritePart();
    engine::LineRenderer* linePart();
    // Sets the sprite part's sprite; counted, so that a steady frame can be seen to set none.
    void setSprite(std::shared_ptr<engine::Sprite> sprite);
    int spriteChanges() const { return spriteChanges_; }

protected:
    void awake() override;

private:
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<engine::LineRenderer> line_;
    int spriteChanges_ = 0;
};

}  // namespace Brakken
