#pragma once
#include <string>
#include <vector>

namespace engine {

// The device around the game: its platform's name and the desktop's own tools for links and
// mail. Tools are started with an argument vector, never through a shell, and not waited for;
// the tool names are the settings "desktop.open_tool" (xdg-open) and "desktop.mail_tool"
// (xdg-email). A missing tool is told in one log line and nothing else happens.
class Device {
public:
    // The platform as the engine names it: "Linux", "Windows", "OSX", "Android", "IPhonePlayer".
    static std::string platformName();

    // Opens an http or https address in the browser; false when nothing could be started.
    static bool openURL(const std::string& url);

    struct Mail {
        std::vector<std::string> to;
        std::string subject;
        std::string body;
        std::vector<std::string> attachments;  // file paths
    };
    // Opens the mail composer with the draft filled in; false when nothing could be started.
    static bool composeMail(const Mail& mail);

    // Starts `argv[0]` (looked up in PATH) with the rest as its arguments; false (and the log
    // line "<tool> is not available: <reason>") when it cannot be started, and false with a log
    // line when it fails within its first quarter second (a desktop without a mail program).
    static bool launch(const std::vector<std::string>& argv);
};

}  // namespace engine
