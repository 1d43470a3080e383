#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/BonusConcentrationData.h"

namespace Quillory {

// The bonus card boards: dealing, the board in play, card states, dropping finished boards.
// Changes stay in memory; callers save.
class BonusDataLogic {
public:
    static constexpr int32_t STATUS_OPENED = 1;
    static constexpr int32_t STATUS_CLEARED = 11;
    static constexpr int32_t CARD_STATUS_CLOSED = 0;
    static constexpr int32_t CARD_STATUS_PRECLOSED = 10;
    static constexpr int32_t CARD_STATUS_PREOPENED = 11;
    static constexpr int32_t CARD_STATUS_PAIRED = 21;
    // Card faces besides track ids: one, two and three times the coin prize.
    static constexpr int32_t FEW_COIN = 1000;
    static constexpr int32_t LOT_COIN = 1001;
    static constexpr int32_t LARGE_COIN = 1002;
    // A face below the coin faces is a music track's id.
    static constexpr bool isMusicCard(int32_t card_id) { return card_id >= 1 && card_id <= 999; }

    // The first open board's id, or 0.
    static int32_t getCurrentBonusId();
    static std::vector<std::shared_ptr<BonusConcentrationData>> getBonusDataList();
    // Null (with a warning) when there is no such board.
    static std::shared_ptr<BonusConcentrationData> getBonusData(int32_t bonus_id);
    // Two of the main face, four of 1001, the rest 1000, then 999 swaps drawn from the engine's
    // global random generator.
    static std::vector<int32_t> makeCardIds(int32_t main_card_id, int32_t count);
    static std::shared_ptr<std::vector<int32_t>> makeCardStatuse(int32_t count);
    // Keeps a copy of `cardIds` and the `cardStatuses` list itself.
    static void addBonusData(const std::vector<int32_t>& cardIds, std::shared_ptr<std::vector<int32_t>> cardStatuses);
    // Stores a copy of the list.
    static void updateCardStatuses(int32_t bonus_id, const std::vector<int32_t>& cardStatuses);
    static void updateStatusCleared(int32_t bonus_id);
    static void removeListStatusCleared();
};

}  // namespace Quillory
