/*
 * Reads and sets the drag flag on the loaded tutorial record, which must exist.
 */
#include "data/TutorialLogic.h"

#include "data/DatabaseManager.h"

namespace Quillory {

bool TutorialLogic::hasDrag() { return DatabaseManager::i()->getPlayerTutorialData()->drag; }

void TutorialLogic::setHasDrag() { DatabaseManager::i()->getPlayerTutorialData()->drag = true; }

}  // namespace Quillory
