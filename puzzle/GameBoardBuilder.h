#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "data/Difficulty.h"
#include "puzzle/GameBoardLogic.h"

namespace engine {
class Sprite;
}

namespace Quillory {

// Builds the board a play starts with: the picture cut 6 x 4 (4 x 6 for a portrait), the
// cells and tiles, the tiles the difficulty fixes, and the shuffle. Only data; the board
// manager makes the scene objects from it.
class GameBoardBuilder {
public:
    class Board {
    public:
        bool vertical = false;
        int w = 0;
        int h = 0;
        GameBoardLogic::BoxList boxDataList;
        GameBoardLogic::TileList tileDataList;
    };

    static constexpr int SHUFFLE_PASSES = 1000;
    static constexpr int PICKS_PER_PASS = 99;

    // Absent, with a warning, when the art has no picture.
    static std::optional<Board> build(int32_t art_id, Difficulty difficulty);
    static std::optional<Board> build(const std::shared_ptr<engine::Sprite>& picture, Difficulty difficulty);
    static GameBoardLogic::TileList& fixByDifficulty(GameBoardLogic::TileList& tiles, Difficulty difficulty, int w, int h);
    // Passes of 99 random exchanges of two free tiles, on the engine's shared random source,
    // until some tile is out of place (at most 1000 passes).
    static GameBoardLogic::TileList& shuffle(GameBoardLogic::TileList& tiles);
};

}  // namespace Quillory
