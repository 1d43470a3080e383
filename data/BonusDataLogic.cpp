/*
 * Deals bonus card boards and keeps them in a list held by the database manager. A board is added
 * as opened, has its card states replaced as play goes on, is marked cleared, and stays in the
 * list until the cleared boards are removed. The board in play is the first opened one in list
 * order.
 */
#include "data/BonusDataLogic.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/DatabaseManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Quillory {

namespace {
std::vector<std::shared_ptr<BonusConcentrationData>>& boards() { return DatabaseManager::i()->bonusConcentrationDataList; }
}  // namespace

int32_t BonusDataLogic::getCurrentBonusId() {
    for (const auto& b : boards())
        if (b->status == STATUS_OPENED) return b->bonus_id;
    // Zero can mean "none" because addBonusData numbers boards from 1.
    return 0;
}

std::vector<std::shared_ptr<BonusConcentrationData>> BonusDataLogic::getBonusDataList() { return boards(); }

std::shared_ptr<BonusConcentrationData> BonusDataLogic::getBonusData(int32_t bonus_id) {
    for (const auto& b : boards())
        if (b->bonus_id == bonus_id) return b;
    Log::warning(Log::format("no bonus board {0}", {std::to_string(bonus_id)}));
    return nullptr;
}

std::vector<int32_t> BonusDataLogic::makeCardIds(int32_t main_card_id, int32_t count) {
    std::vector<int32_t> ids;
    // For 16 cards this gives two main faces, four LOT_COIN and ten FEW_COIN; a count of 4 cuts
    // the pattern to two main faces and two LOT_COIN.
    for (int32_t i = 0; i < count; ++i) ids.push_back(i < 2 ? main_card_id : i < 6 ? LOT_COIN : FEW_COIN);
    if (ids.empty()) return ids;
    for (int swap = 0; swap < 999; ++swap) {
        // The two positions may be equal, which swaps nothing but still uses both draws, so a deal
        // makes 1998 draws whatever the card count.
        int32_t a = engine::Random::range(0, count);
        int32_t b = engine::Random::range(0, count);
        std::swap(ids[size_t(a)], ids[size_t(b)]);
    }
    return ids;
}

std::shared_ptr<std::vector<int32_t>> BonusDataLogic::makeCardStatuse(int32_t count) {
    // A negative count is raised to 0 first, because converted to size_t it would ask for an
    // enormous list.
    return std::make_shared<std::vector<int32_t>>(size_t(std::max(0, count)), CARD_STATUS_CLOSED);
}

void BonusDataLogic::addBonusData(const std::vector<int32_t>& cardIds, std::shared_ptr<std::vector<int32_t>> cardStatuses) {
    int32_t largest = 0;
    for (const auto& b : boards()) largest = std::max(largest, b->bonus_id);
    auto board = std::make_shared<BonusConcentrationData>();
    // One above the largest id now in the list: boards 2 and 5 give 6, an empty list gives 1.
    board->bonus_id = largest + 1;
    board->cardIds = std::make_shared<std::vector<int32_t>>(cardIds);
    board->cardStatuses = cardStatuses ? std::move(cardStatuses) : std::make_shared<std::vector<int32_t>>();
    board->status = STATUS_OPENED;
    boards().push_back(board);
}

void BonusDataLogic::updateCardStatuses(int32_t bonus_id, const std::vector<int32_t>& cardStatuses) {
    // The board gets a new list object, so whoever still holds the list passed to addBonusData no
    // longer sees or changes this board's states.
    if (auto board = getBonusData(bonus_id)) board->cardStatuses = std::make_shared<std::vector<int32_t>>(cardStatuses);
}

void BonusDataLogic::updateStatusCleared(int32_t bonus_id) {
    if (auto board = getBonusData(bonus_id)) board->status = STATUS_CLEARED;
}

void BonusDataLogic::removeListStatusCleared() {
    auto& list = boards();
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& b) { return b->status == STATUS_CLEARED; }),
               list.end());
    Log::log("REMOVE BONUS");
}

}  // namespace Quillory
