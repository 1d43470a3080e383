#pragma once
#include <string>
#include <vector>

namespace Quillory {

// An in-memory diagnostic log for the settings screen's debug view; lost with the process.
class DebugLogic {
public:
    static inline std::vector<std::string> messageList;

    static void addMessage(const std::string& mes);
    // Every message followed by a line feed; empty when there are none.
    static std::string getMessage();
};

}  // namespace Quillory
