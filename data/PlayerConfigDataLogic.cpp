/*
 * Reads and writes settings directly on the current scene's record, so a getter sees a new value
 * at once, before any save. Values are stored as given, without a range check.
 */
#include "data/PlayerConfigDataLogic.h"

#include "data/DatabaseManager.h"

namespace Quillory {

namespace {
PlayerConfigData& config() { return *DatabaseManager::i()->getPlayerConfigData(); }
}  // namespace

// Shares the record itself, so changes made through the pointer show up in the getters below.
std::shared_ptr<PlayerConfigData> PlayerConfigDataLogic::getPlayerConfigData() {
    return DatabaseManager::i()->getPlayerConfigData();
}

float PlayerConfigDataLogic::getBgmVolume() { return config().bgm_volume; }
float PlayerConfigDataLogic::getSeVolume() { return config().se_volume; }
void PlayerConfigDataLogic::setBgmVolume(float v) { config().bgm_volume = v; }
void PlayerConfigDataLogic::setSeVolume(float v) { config().se_volume = v; }
int32_t PlayerConfigDataLogic::getLanguage() { return config().language; }
void PlayerConfigDataLogic::setLanguage(int32_t v) { config().language = v; }
// 1 turns the mode on; 0 and negative values leave it off.
bool PlayerConfigDataLogic::isDeveloper() { return config().developer_mode > 0; }
void PlayerConfigDataLogic::setIsDeveloper(int32_t v) { config().developer_mode = v; }

}  // namespace Quillory
