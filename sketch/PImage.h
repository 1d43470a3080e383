#pragma once
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Brakken {

// A picture of the sketch's data folder, or a rectangle cut out of one. The path names what
// the sprite shows, so pooled objects can tell whether they already show it.
struct PImage {
    std::string path;
    std::shared_ptr<engine::Sprite> sprite;

    PImage get(int x, int y) const { return get(x, y, 1, 1); }
    // The w x h pixels whose top-left corner is (x, y), y counted downwards from the top.
    PImage get(int x, int y, int w, int h) const;
};

}  // namespace Brakken
