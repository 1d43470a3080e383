#pragma once
#include <string>

namespace Quillory {

// The player's identity and its short public form.
class PlayerDataLogic {
public:
    static std::string getUid();
    // The first 7 characters, which tag the chat reports.
    static std::string toOpenUid(const std::string& uid);
};

}  // namespace Quillory
