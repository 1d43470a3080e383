#include "sketch/PImage.h"

#include "engine/render/Sprite.h"

namespace Brakken {

PImage PImage::get(int x, int y, int w, int h) const {
    PImage cut;
    cut.path = path + "_" + std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(w) + "_" + std::to_string(h);
    if (!sprite) return cut;
    // Sprite rectangles count rows from the bottom; the sketch counts them from the top.
    engine::Rect source = sprite->rect();
    engine::Rect rect{source.x + float(x), source.y + source.height - float(y) - float(h), float(w), float(h)};
    cut.sprite = engine::Sprite::create(sprite->texture(), rect, {0.5f, 0.5f}, sprite->pixelsPerUnit());
    cut.sprite->setName(cut.path);
    return cut;
}

}  // namespace Brakken
