/*
 * Adds lines to the list held by the scene's DatabaseManager, then saves that list alone.
 */
#include "data/DebugDataLogic.h"

#include "data/DatabaseManager.h"
#include "data/DatetimeLogic.h"

namespace Quillory {

void DebugDataLogic::addMessage(const std::string& message) {
    auto manager = DatabaseManager::i();
    auto line = std::make_shared<DebugData>();
    line->message = message;
    line->createdAt = DatetimeLogic::getNow();
    manager->debugDataList.push_back(line);
    // A list of 50 grows to 51 and loses its front line, the oldest.
    if (manager->debugDataList.size() > MAX_COUNT) manager->debugDataList.erase(manager->debugDataList.begin());
    manager->saveDebugData();
}

}  // namespace Quillory
