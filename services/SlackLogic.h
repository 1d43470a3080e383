#pragma once
#include <string>

namespace Quillory {

// The chat reports: a tagged line of text, for info with a snapshot of the player's statistics.
class SlackLogic {
public:
    // "[INFO] [" + short player id + "][" + platform + "]" + txt + "\n" + getStatsMessage().
    static void info(const std::string& txt);
    // "[WARNING][" + short player id + "]" + txt.
    static void warning(const std::string& txt);
    static std::string getStatsMessage();
    // Points the pusher at the configured webhook and sends.
    static void push(const std::string& message);

    static std::string infoMessage(const std::string& txt);
    static std::string warningMessage(const std::string& txt);
};

}  // namespace Quillory
