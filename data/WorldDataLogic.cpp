/*
 * Keeps the player's world records in the current DatabaseManager and computes coin amounts from
 * the world table. Records start closed, and opening and clearing are separate marks on the same
 * record. Prices and rewards need no record: a world id gives a price step, the step gives a base
 * price, and the world price and rewards are multiples of that base.
 */
#include "data/WorldDataLogic.h"

#include <algorithm>
#include <cmath>

#include "data/DatabaseManager.h"
#include "engine/core/Log.h"
#include "master/MasterLogic.h"

namespace Quillory {

namespace {
std::vector<std::shared_ptr<WorldData>>& worlds() { return DatabaseManager::i()->worldDataList; }
}  // namespace

std::vector<std::shared_ptr<WorldData>> WorldDataLogic::getWorldDataList() { return worlds(); }

std::shared_ptr<WorldData> WorldDataLogic::getWorldData(int32_t world_id) {
    for (const auto& world : worlds())
        if (world->world_id == world_id) return world;
    return nullptr;
}

bool WorldDataLogic::hasOpened(int32_t world_id) {
    auto world = getWorldData(world_id);
    // A world without a record counts as not opened.
    return world && world->status == STATUS_OPENED;
}

void WorldDataLogic::addWorldData(int32_t world_id) {
    auto world = std::make_shared<WorldData>();
    world->world_id = world_id;
    world->status = STATUS_CLOSED;
    world->is_clear = false;
    worlds().push_back(world);
}

void WorldDataLogic::toStatusOpened(int32_t world_id) {
    auto world = getWorldData(world_id);
    if (!world) {
        Log::warning(Log::format("toStatusOpened: no record of world {0}", {std::to_string(world_id)}));
        return;
    }
    world->status = STATUS_OPENED;
}

void WorldDataLogic::setIsClear(int32_t world_id) {
    auto world = getWorldData(world_id);
    if (!world) {
        Log::warning(Log::format("setIsClear: no record of world {0}", {std::to_string(world_id)}));
        return;
    }
    world->is_clear = true;
}

int32_t WorldDataLogic::priceIdOf(int32_t world_id) {
    if (auto master = MasterLogic::getWorldMaster(world_id)) return master->price_id;
    // The price step equals the world id by construction of the world table.
    Log::warning(Log::format("world {0} is not in the world table; its id is used as its price step",
                             {std::to_string(world_id)}));
    return world_id;
}

double WorldDataLogic::makeBasePrice(int32_t price_id) {
    // The base doubles with each step: price ids 1, 2, 3 and 4 give 30, 60, 120 and 240. The floor
    // to tens matters below step 1, where id 0 gives 15 and then 10.
    float b = std::pow(GOLD_MULTI, float(price_id - 1)) * 30.0f;
    return std::floor(double(b) / 10.0) * 10.0;
}

double WorldDataLogic::makeWorldPrice(int32_t world_id) {
    int32_t p = priceIdOf(world_id);
    // The factor is the step minus 1, capped at MAX_COUNT. Step 1 costs 0, step 2 costs 60 * 1 =
    // 60 and step 5 costs 480 * 4 = 1920; from step 13 on the factor stays 12 and only the base
    // grows.
    return makeBasePrice(p) * double(std::min(MAX_COUNT, p - 1));
}

double WorldDataLogic::makeWorldReward(int32_t world_id, int32_t score) {
    // Every score other than 1 and 3 keeps the factor 1, including 0.
    float m = 1.0f;
    if (score == 1) m = 0.8f;
    else if (score == 3) m = 2.0f;
    // Rounded down to tens after the factor: at step 1, score 1 gives 24 and then 20, score 2
    // gives 30 and score 3 gives 60.
    return std::floor(double(m) * makeBasePrice(priceIdOf(world_id)) / 10.0) * 10.0;
}

double WorldDataLogic::makeWorldReward(int32_t world_id) { return makeWorldReward(world_id, 2); }

double WorldDataLogic::makeWorldClearReward(int32_t world_id) { return makeWorldReward(world_id, 3); }

// The cut rounds down to whole coins, not to tens: 30 becomes 15 on EASY. On VERY_EASY it becomes
// 7, which the lower limit lifts to 10. Other difficulties keep the full amount, but the limit
// applies to them too, so 0 coins also give 10.
double WorldDataLogic::makeDifficutyReward(double coin, Difficulty difficulty) {
    double reward = coin;
    if (difficulty == Difficulty::VERY_EASY)
        reward = std::floor(coin * 0.25);
    else if (difficulty == Difficulty::EASY)
        reward = std::floor(coin * 0.5);
    return reward < 10 ? 10 : reward;
}

}  // namespace Quillory
