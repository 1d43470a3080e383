#include "data/TutorialLogic.h"

#include "data/DatabaseManager.h"

namespace Quillory {

bool TutorialLogic::hasDrag() { return DatabaseManager::i()->playerTutorialData->drag; }

void TutorialLogic::setHasDrag() { DatabaseManager::i()->playerTutorialData->drag = true; }

}  // namespace Quillory
