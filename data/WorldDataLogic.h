#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/WorldData.h"
#include "data/Difficulty.h"

namespace Quillory {

// The rules over the player's world records, and the coin prices and rewards of worlds.
// Changes stay in memory; callers save.
class WorldDataLogic {
public:
    static constexpr int32_t STATUS_CLOSED = 0;
    static constexpr int32_t STATUS_OPENED = 1;
    static constexpr int32_t MAX_COUNT = 12;
    static constexpr float GOLD_MULTI = 2.0f;

    static std::vector<std::shared_ptr<WorldData>> getWorldDataList();
    static std::shared_ptr<WorldData> getWorldData(int32_t world_id);
    static bool hasOpened(int32_t world_id);
    // Appends a closed, not cleared record. No duplicate check.
    static void addWorldData(int32_t world_id);
    // Both expect the record; without one they log a warning and change nothing.
    static void toStatusOpened(int32_t world_id);
    static void setIsClear(int32_t world_id);

    // floor(30 * GOLD_MULTI^(price_id - 1) / 10) * 10, the power taken in 32-bit float.
    static double makeBasePrice(int32_t price_id);
    static double makeWorldPrice(int32_t world_id);
    // Coins for a clear of the world's arts with that star rank, before the difficulty cut.
    static double makeWorldReward(int32_t world_id, int32_t score);
    static double makeWorldReward(int32_t world_id);
    static double makeWorldClearReward(int32_t world_id);
    // The reward after the difficulty cut, at least 10.
    static double makeDifficutyReward(double coin, Difficulty difficulty);

private:
    // The world's price step from the world table; a world missing there uses its own id (a warning).
    static int32_t priceIdOf(int32_t world_id);
};

}  // namespace Quillory
