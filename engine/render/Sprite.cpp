/*
 * Builds a sprite over a shared texture, replacing a scale of zero or less with 100 because size()
 * divides by it.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    if (s->texture_) s->name_ = s->texture_->name();
    return s;
}

}  // namespace engine
