/*
 * Reads the player's id and shortens ids.
 */
#include "data/PlayerDataLogic.h"

#include "data/DatabaseManager.h"

namespace Quillory {

std::string PlayerDataLogic::getUid() { return DatabaseManager::i()->getPlayerData()->uid; }

// An id shorter than 7 characters comes back whole, an empty one empty.
std::string PlayerDataLogic::toOpenUid(const std::string& uid) { return uid.substr(0, 7); }

}  // namespace Quillory
