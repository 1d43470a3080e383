/*
 * Turns each event into one WexoAnalytics call with the current uid, an event name and a number:
 * the id of the cleared art or world, or a fixed 1 for the install.
 */
#include "services/AnalyticsLogic.h"

#include "data/PlayerDataLogic.h"
#include "services/WexoAnalytics.h"

namespace Quillory {

void AnalyticsLogic::eventInstall() { WexoAnalytics::getInstance()->sendEvent(PlayerDataLogic::getUid(), "INSTALL", 1, nullptr); }

void AnalyticsLogic::eventArtClear(int32_t art_id) {
    WexoAnalytics::getInstance()->sendEvent(PlayerDataLogic::getUid(), "ART_CLEAR", art_id, nullptr);
}

void AnalyticsLogic::eventWorldClear(int32_t world_id) {
    WexoAnalytics::getInstance()->sendEvent(PlayerDataLogic::getUid(), "WORLD_CLEAR", world_id, nullptr);
}

}  // namespace Quillory
