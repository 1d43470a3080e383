/*
 * Turns a picture and a difficulty into plain board data. The id overload looks the picture up and
 * hands over to the sprite overload, which settles the orientation first because the grid size,
 * the cut, the boxes and the tiles all follow from it. A missing picture or texture ends in an
 * empty optional, not a half-built board.
 */
#include "puzzle/GameBoardBuilder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "master/CultureNormalizer.h"
#include "puzzle/ArtLogic.h"
#include "puzzle/SpriteLogic.h"

namespace Quillory {

std::optional<GameBoardBuilder::Board> GameBoardBuilder::build(int32_t art_id, Difficulty difficulty) {
    auto picture = ArtLogic::getArtSprite(art_id);
    if (!picture) {
        Log::warning("No picture for art_id " + CultureNormalizer::toString(int64_t(art_id)) + "; no board is built");
        return std::nullopt;
    }
    return build(picture, difficulty);
}

std::optional<GameBoardBuilder::Board> GameBoardBuilder::build(const std::shared_ptr<engine::Sprite>& picture, Difficulty difficulty) {
    if (!picture || !picture->texture()) return std::nullopt;
    Board board;
    // The width of the whole texture decides, not that of the sprite: 400 gives 4 columns and 6
    // rows, 401 gives 6 and 4.
    board.vertical = picture->texture()->width() <= GameBoardLogic::PORTRAIT_MAX_WIDTH;
    board.w = GameBoardLogic::columns(board.vertical);
    board.h = GameBoardLogic::rows(board.vertical);
    auto pieces = SpriteLogic::cut(picture, board.w, board.h);
    board.boxDataList = GameBoardLogic::createBoxDataList(board.w, board.h);
    board.tileDataList = GameBoardLogic::createTileDataList(board.boxDataList, pieces);
    // Fixing has to come before the shuffle, which skips tiles already marked; the other way round
    // a tile could be fixed away from home.
    fixByDifficulty(board.tileDataList, difficulty, board.w, board.h);
    shuffle(board.tileDataList);
    return board;
}

GameBoardLogic::TileList& GameBoardBuilder::fixByDifficulty(GameBoardLogic::TileList& tiles, Difficulty difficulty, int w, int h) {
    switch (difficulty) {
        case Difficulty::EASY:
            GameBoardLogic::topToFixed(tiles, w, h);
            return GameBoardLogic::bottomToFixed(tiles, w, h);
        case Difficulty::VERY_EASY:
            return GameBoardLogic::aroundToFixed(tiles, w, h);
        case Difficulty::NORMAL:
            break;
    }
    return tiles;
}

GameBoardLogic::TileList& GameBoardBuilder::shuffle(GameBoardLogic::TileList& tiles) {
    const int32_t n = int32_t(tiles.size());
    if (n == 0) return tiles;
    for (int pass = 0; pass < SHUFFLE_PASSES; ++pass) {
        for (int pick = 0; pick < PICKS_PER_PASS; ++pick) {
            auto& a = tiles[size_t(engine::Random::range(0, n))];
            auto& b = tiles[size_t(engine::Random::range(0, n))];
            if (a->is_fixed || b->is_fixed) continue;
            std::swap(a->box_id, b->box_id);
        }
        // When nothing can move, as with all tiles fixed, the passes run out and the tiles stay at
        // home.
        bool moved = std::any_of(tiles.begin(), tiles.end(), [](const auto& t) { return t->box_id != t->tile_id; });
        if (moved) break;
    }
    return tiles;
}

}  // namespace Quillory
