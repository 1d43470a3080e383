/*
 * Builds the cell and tile records of a board and does the arithmetic that ties their numbers to
 * columns and rows, keeping no state of its own. Numbers count from 1 along each row, so (id - 1)
 * % w is the column and (id - 1) / w the row. The records are shared pointers, so a change made
 * through one list shows in every other holder.
 */
#include "puzzle/GameBoardLogic.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "puzzle/ArtLogic.h"

namespace Quillory {

bool GameBoardLogic::isVerticalMode(int32_t art_id) {
    auto picture = ArtLogic::getArtSprite(art_id);
    if (!picture || !picture->texture()) return false;
    return picture->texture()->width() <= PORTRAIT_MAX_WIDTH;
}

GameBoardLogic::BoxList GameBoardLogic::createBoxDataList(int w, int h) {
    BoxList boxes;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto box = std::make_shared<BoxData>();
            box->box_id = y * w + x + 1;
            box->x = x;
            box->y = y;
            boxes.push_back(box);
        }
    return boxes;
}

GameBoardLogic::TileList GameBoardLogic::createTileDataList(const BoxList& boxDataList,
                                                            const std::vector<std::shared_ptr<engine::Sprite>>& spriteList) {
    TileList tiles;
    for (size_t i = 0; i < boxDataList.size(); ++i) {
        auto tile = std::make_shared<TileData>();
        tile->tile_id = boxDataList[i]->box_id;
        tile->box_id = boxDataList[i]->box_id;
        if (i < spriteList.size()) tile->sprite = spriteList[i];
        tiles.push_back(tile);
    }
    return tiles;
}

// Goes by tile_id, the home cell, so a shuffle does not alter the result. With w = 6, tile 6 gives
// 5 / 6 = 0 and is marked, tile 7 gives 1 and is not.
GameBoardLogic::TileList& GameBoardLogic::topToFixed(TileList& tiles, int w, int h) {
    if (w <= 0) return tiles;
    for (auto& tile : tiles)
        if ((tile->tile_id - 1) / w == 0) tile->is_fixed = true;
    return tiles;
}

GameBoardLogic::TileList& GameBoardLogic::bottomToFixed(TileList& tiles, int w, int h) {
    if (w <= 0) return tiles;
    for (auto& tile : tiles)
        if ((tile->tile_id - 1) / w == h - 1) tile->is_fixed = true;
    return tiles;
}

GameBoardLogic::TileList& GameBoardLogic::aroundToFixed(TileList& tiles, int w, int h) {
    if (w <= 0) return tiles;
    for (auto& tile : tiles) {
        int column = (tile->tile_id - 1) % w;
        int row = (tile->tile_id - 1) / w;
        if (column == 0 || column == w - 1 || row == 0 || row == h - 1) tile->is_fixed = true;
    }
    return tiles;
}

// A 6 x 4 board runs from (-2.5, 1.5) to (2.5, -1.5), centred on the origin; a 4 x 6 board ends at
// (0.5, -3.5), so its centre is (-1, -1).
engine::Vec2 GameBoardLogic::toWorldPosition(int x, int y) { return {float(x) - 2.5f, float(-y) + 1.5f}; }

}  // namespace Quillory
