#pragma once
#include <utility>
#include <vector>

#include "Canvas.h"

namespace Picgen {

// How well a picture cuts into a 24-tile puzzle: every tile textured, no two alike.
class TileFairness {
public:
    explicit TileFairness(const Canvas& picture);

    float flattestTile() const { return minDeviation_; }      // lowest luma deviation, 0..255
    float closestPair() const { return minDistance_; }        // colour distance where the closest two differ most
    int flattestIndex() const { return flatIndex_; }
    int closestA() const { return pairA_; }
    int closestB() const { return pairB_; }
    // Tile pairs (row by row) whose 8 x 8 block colours lie within kNearIdentical RMSE (0..255).
    const std::vector<std::pair<int, int>>& nearPairs() const { return nearPairs_; }
    static constexpr double kNearIdentical = 12.0;

private:
    float minDeviation_ = 1e9f, minDistance_ = 1e9f;
    int flatIndex_ = -1, pairA_ = -1, pairB_ = -1;
    std::vector<std::pair<int, int>> nearPairs_;
};

}  // namespace Picgen
