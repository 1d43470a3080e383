#pragma once
#include <vector>

#include "minigames/ColorsTile.h"

namespace Orrin {

// The rules and row geometry of "colors": a row of gradient steps, the first one fixed, put
// in order by inserting tiles at other places.
class ColorsLogic {
public:
    static constexpr int MIN_TILES = 5;
    static constexpr int MAX_TILES = 10;
    static constexpr float ROW_Y = 500;

    // Tiles in the row after `count` solved levels: one more per level, at most ten.
    static int tileCount(int count);
    // Swaps places 1..n-1 (place 0 never moves) in passes of 100 swaps until the list is out
    // of order, at most 999 passes; draws with the sketch's random source.
    static std::vector<int> shuffleList(std::vector<int> slotList);
    static bool isOrdered(const std::vector<int>& list);

    // Moves tileList[target] to place toIndex; the tiles between its old and its new place
    // close up one step toward the old place.
    static void put(std::vector<ColorsTile>& tileList, int target, int toIndex);
    static bool isClear(const std::vector<ColorsTile>& tileList);

    static float tileWidth(int n) { return 106.f * 6.f / float(n); }
    static float placeX(int index, int n) { return 106.f * float(index) * 6.f / float(n); }
    // Whether the point lies strictly inside the tile's hit box, taken from where it is drawn.
    static bool hits(const ColorsTile& tile, int n, float px, float py);
};

}  // namespace Orrin
