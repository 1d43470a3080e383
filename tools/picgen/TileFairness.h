#pragma once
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

private:
    float minDeviation_ = 1e9f, minDistance_ = 1e9f;
    int flatIndex_ = -1, pairA_ = -1, pairB_ = -1;
};

}  // namespace Picgen
