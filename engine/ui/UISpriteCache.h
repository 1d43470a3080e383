#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// Interface pictures by resources path, drawn as sharp as they appear: an SVG is rasterised
// at the pixel size it is drawn at (its slice borders scaled with it), a PNG is used as it
// is. A slice border is written on the SVG's root element as
// data-border="left bottom right top" in SVG units. One SVG unit is one design unit.
class UISpriteCache {
public:
    // The picture at `path` rasterised to fit `pixelWidth` x `pixelHeight`.
    static std::shared_ptr<Sprite> sized(const std::string& path, int pixelWidth, int pixelHeight);
    // The picture at its own size times `pixelScale` (sliced panels keep their corners).
    static std::shared_ptr<Sprite> scaled(const std::string& path, float pixelScale);
    // The picture's own size in design units, and its slice border; false when it is missing.
    static bool describe(const std::string& path, Vec2& size, Sprite::Border& border);
    static bool isVector(const std::string& path);
    static void clear();
    // How many SVG rasterisations have been made (a cache that works keeps this still).
    static int rasterCount();
};

}  // namespace engine
