/*
 * Runs the start-up steps in an order that matters: the developer flag and the language are asked
 * for after the save is loaded.
 */
#include "screenkit/SceneWakeUp.h"

#include "screenkit/SaveFailureNotice.h"
#include "data/DatabaseManager.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/StatsService.h"
#include "engine/core/Time.h"
#include "master/LanguageLogic.h"
#include "master/StringManager.h"
#include "services/ADService.h"

namespace Quillory {

void SceneWakeUp::run() {
    // Comes before the database calls, so the listener is in place if a save fails.
    SaveFailureNotice::getInstance();
    engine::Time::setTargetFrameRate(30);
    engine::Time::setVSync(false);
    auto database = DatabaseManager::i();
    database->loadAll();
    database->initializeDataList();
    ADService::getInstance()->init(PlayerConfigDataLogic::isDeveloper());
    StatsService::getInstance()->init();
    StringManager::Instance()->setLang(LanguageLogic::getLanguage(PlayerConfigDataLogic::getLanguage()));
}

}  // namespace Quillory
