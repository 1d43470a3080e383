#pragma once
#include <cstdint>
#include <memory>

namespace engine {
class Sprite;
}

namespace Quillory {

// One picture piece: where it belongs (`tile_id`, its home cell) and where it lies now.
class TileData {
public:
    int32_t tile_id = 0;
    int32_t box_id = 0;
    std::shared_ptr<engine::Sprite> sprite;
    bool is_fixed = false;  // a fixed tile stays in its home cell for the whole play
};

}  // namespace Quillory
