/*
 * Changes coins in place on the record of the scene's manager.
 */
#include "data/PlayerCoinDataLogic.h"

#include "data/DatabaseManager.h"
#include "master/CultureNormalizer.h"

namespace Quillory {

namespace {
// The reference relies on the manager still owning the record, so use it only within one call.
PlayerCoinData& coin() { return *DatabaseManager::i()->getPlayerCoinData(); }
}  // namespace

double PlayerCoinDataLogic::getAmount() { return coin().amount; }

void PlayerCoinDataLogic::attach(double x) {
    PlayerCoinData& c = coin();
    c.amount += x;
    c._cheat_ = CultureNormalizer::toString(c.amount);
}

void PlayerCoinDataLogic::detach(double x) {
    PlayerCoinData& c = coin();
    double rest = c.amount - x;
    // With 5 coins, detach(8) leaves a rest of -3 and stores 0.
    c.amount = rest <= 0 ? 0 : rest;
}

}  // namespace Quillory
