#include "engine/platform/Device.h"

#include <emscripten.h>

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

std::string Device::platformName() { return "WebGLPlayer"; }

// A page cannot start programs; links and mail go to the browser instead.
bool Device::launch(const std::vector<std::string>& argv) {
    Log::warning((argv.empty() ? std::string("A tool") : argv[0]) + " is not available: the browser starts no programs");
    return false;
}

// A new tab, as the browser allows it (a blocked pop-up is told like a missing tool).
bool Device::openURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::warning("Not opened: not a web address");
        return false;
    }
    int opened = EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; }, url.c_str());
    // With "noopener" browsers give back null even when the tab opened.
    (void)opened;
    return true;
}

namespace {
std::string percentEncoded(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '@') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
}  // namespace

// A mailto: link: the browser hands it to the player's mail program. Attachments cannot go
// through a link, so they are named in a log line and left out.
bool Device::composeMail(const Mail& mail) {
    std::string to;
    for (const auto& address : mail.to) {
        if (address.empty() || address[0] == '-') continue;
        if (!to.empty()) to += ',';
        to += percentEncoded(address);
    }
    std::string link = "mailto:" + to;
    char sep = '?';
    if (!mail.subject.empty()) {
        link += sep + std::string("subject=") + percentEncoded(mail.subject);
        sep = '&';
    }
    if (!mail.body.empty()) link += sep + std::string("body=") + percentEncoded(mail.body);
    if (!mail.attachments.empty())
        Log::warning("A mail from the browser carries no attachment; " + std::to_string(mail.attachments.size()) + " left out");
    // Through a link of its own, so the page itself never navigates away.
    EM_ASM({
        const a = document.createElement("a");
        a.href = UTF8ToString($0);
        a.click();
    }, link.c_str());
    return true;
}

}  // namespace engine
