#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// A rectangle of a texture (pixels, origin bottom-left) with a pivot (0..1 of the rectangle)
// and a scale: `pixelsPerUnit` texture pixels make one world unit.
class Sprite {
public:
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f);
    // Nine-slice borders in pixels (left, bottom, right, top) for sliced images.
    struct Border { float left = 0, bottom = 0, right = 0, top = 0; };

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Border border() const { return border_; }
    void setBorder(Border b) { border_ = b; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Size in world units.
    Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_ = 100.f;
    Border border_;
    std::string name_;
};

}  // namespace engine
