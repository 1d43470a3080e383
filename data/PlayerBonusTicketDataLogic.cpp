/*
 * Changes the amount in place on the record that the manager hands out, fetched anew for each
 * call.
 */
#include "data/PlayerBonusTicketDataLogic.h"

#include "data/DatabaseManager.h"

namespace Quillory {

int32_t PlayerBonusTicketDataLogic::getMax() { return 3; }

int32_t PlayerBonusTicketDataLogic::getAmount() { return DatabaseManager::i()->getPlayerBonusTicketData()->amount; }

// getMax is not consulted: with 3 held, attach(1) gives 4.
void PlayerBonusTicketDataLogic::attach(int32_t v) { DatabaseManager::i()->getPlayerBonusTicketData()->amount += v; }

void PlayerBonusTicketDataLogic::detach(int32_t v) { DatabaseManager::i()->getPlayerBonusTicketData()->amount -= v; }

}  // namespace Quillory
