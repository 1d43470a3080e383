#include "minigames/ColorsLogic.h"

#include <algorithm>
#include <utility>

#include "sketch/Processing.h"

namespace Orrin {

int ColorsLogic::tileCount(int count) { return std::min(count + MIN_TILES, MAX_TILES); }

bool ColorsLogic::isOrdered(const std::vector<int>& list) { return std::is_sorted(list.begin(), list.end()); }

std::vector<int> ColorsLogic::shuffleList(std::vector<int> slotList) {
    int n = int(slotList.size());
    if (n < 3) return slotList;
    for (int pass = 0; pass < 999; ++pass) {
        for (int k = 0; k < 100; ++k) {
            // The float draw includes its upper end; that end folds onto the last place.
            int a = std::min(int(Brakken::Processing::random(1, float(n))), n - 1);
            int b = std::min(int(Brakken::Processing::random(1, float(n))), n - 1);
            std::swap(slotList[size_t(a)], slotList[size_t(b)]);
        }
        if (!isOrdered(slotList)) break;
    }
    return slotList;
}

void ColorsLogic::put(std::vector<ColorsTile>& tileList, int target, int toIndex) {
    if (target < 0 || target >= int(tileList.size())) return;
    int n = int(tileList.size());
    tileList[size_t(target)].index = toIndex;
    auto held = [&](int place) {
        return std::any_of(tileList.begin(), tileList.end(), [place](const ColorsTile& t) { return t.index == place; });
    };
    // Two tiles now share toIndex and the old place is free. Tiles step into free places, first
    // upwards, then downwards; the dragged tile never moves, so the tiles in between end one
    // step toward its old place and the rest where they were.
    for (int direction : {1, -1}) {
        for (int repeat = 0; repeat < 10; ++repeat) {
            for (int k = 0; k < n; ++k) {
                if (k == target) continue;
                int next = tileList[size_t(k)].index + direction;
                if (next < 0 || next >= n || held(next)) continue;
                tileList[size_t(k)].index = next;
            }
        }
    }
}

bool ColorsLogic::isClear(const std::vector<ColorsTile>& tileList) {
    return std::all_of(tileList.begin(), tileList.end(), [](const ColorsTile& t) { return t.index == t.value; });
}

bool ColorsLogic::hits(const ColorsTile& tile, int n, float px, float py) {
    float w = 100.f * 6.f / float(n);
    return tile.x < px && px < tile.x + w && tile.y < py && py < tile.y + 100;
}

}  // namespace Orrin
