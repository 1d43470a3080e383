#pragma once
#include <string>

namespace Quillory {

// Tells the player that the browser, the mail program or the share tool could not be opened,
// with the address to use instead where there is one. Put on screen at once, above any dialog
// that waits (the consent dialog stays up while its privacy link is tried).
class HandOffNotice {
public:
    enum class Tool { Browser, Mail, Share };
    static void cannotOpen(Tool tool, const std::string& address = "");
    // The notice's text, for tests.
    static std::string message(Tool tool, const std::string& address);
};

}  // namespace Quillory
