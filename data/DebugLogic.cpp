/*
 * Collects messages in one process-wide list without a cap and joins them in the order added.
 */
#include "data/DebugLogic.h"

namespace Quillory {

void DebugLogic::addMessage(const std::string& mes) { messageList.push_back(mes); }

std::string DebugLogic::getMessage() {
    std::string text;
    for (const auto& m : messageList) text += m + "\n";
    return text;
}

}  // namespace Quillory
