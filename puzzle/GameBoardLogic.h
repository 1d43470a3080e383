#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/BoxData.h"
#include "puzzle/TileData.h"

namespace engine {
class Sprite;
}

namespace Quillory {

// The grid rules: cells and tiles of a board, which tiles a difficulty fixes, where a cell
// sits in the world. A landscape board is 6 x 4 cells, a portrait one 4 x 6.
class GameBoardLogic {
public:
    using BoxList = std::vector<std::shared_ptr<BoxData>>;
    using TileList = std::vector<std::shared_ptr<TileData>>;

    static constexpr int PORTRAIT_MAX_WIDTH = 400;

    // The board's columns and rows in either orientation.
    static constexpr int columns(bool vertical) { return vertical ? 4 : 6; }
    static constexpr int rows(bool vertical) { return vertical ? 6 : 4; }

    // True when the art's picture is at most 400 pixels wide; false with no picture.
    static bool isVerticalMode(int32_t art_id);
    // w x h cells row by row from the top-left; box_id counts from 1.
    static BoxList createBoxDataList(int w, int h);
    // One tile per box, at home, with the sprite of the same index (row by row from the
    // top-left, as SpriteLogic::cut delivers them).
    static TileList createTileDataList(const BoxList& boxDataList, const std::vector<std::shared_ptr<engine::Sprite>>& spriteList);
    // These mark tiles by their home cell and return the list they were given; they never
    // clear a mark.
    static TileList& topToFixed(TileList& tiles, int w, int h);
    static TileList& bottomToFixed(TileList& tiles, int w, int h);
    static TileList& aroundToFixed(TileList& tiles, int w, int h);
    // The world centre of cell (x, y), x right and y down from the top-left, one unit per cell
    // around a centre fixed for the 6 x 4 board (portrait boards use the same offsets).
    static engine::Vec2 toWorldPosition(int x, int y);
};

}  // namespace Quillory
