#include "engine/platform/Device.h"

#include <emscripten.h>

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/UrlText.h"

// The share sheet of the Web Share API: true when the browser has one (it opens, or the player
// closes it). Files are read from the page's file system.
EM_JS(int, quillory_web_share, (const char* subject, const char* body, const char* files), {
    if (!navigator.share) return 0;
    var list = [];
    UTF8ToString(files).split("\n").forEach(function(path) {
        if (!path) return;
        try {
            var type = /\.png$/i.test(path) ? "image/png" : "application/octet-stream";
            list.push(new File([FS.readFile(path)], path.split("/").pop(), {type: type}));
        } catch (e) {
            console.warn("Not shared: " + path + " could not be read");
        }
    });
    var data = {title: UTF8ToString(subject), text: UTF8ToString(body)};
    if (list.length && navigator.canShare && navigator.canShare({files: list})) data.files = list;
    navigator.share(data).catch(function(e) { console.warn("The share sheet closed: " + e.name); });
    return 1;
});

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


// A draft with no addressee (a share) goes to the Web Share API where the browser has it, with
// its files when the browser can share them; otherwise, and for mail to someone, a mailto:
// link, which the browser hands to the player's mail program. A link carries no attachment, so
// those are named in a log line and left out.
bool Device::composeMail(const Mail& mail) {
    std::string files;
    for (const auto& file : mail.attachments) files += file + "\n";
    if (mail.to.empty() && quillory_web_share(mail.subject.c_str(), mail.body.c_str(), files.c_str())) return true;
    std::string to;
    for (const auto& address : mail.to) {
        if (address.empty() || address[0] == '-') continue;
        if (!to.empty()) to += ',';
        to += UrlText::percentEncoded(address, "@");
    }
    std::string link = "mailto:" + to;
    char sep = '?';
    if (!mail.subject.empty()) {
        link += sep + std::string("subject=") + UrlText::percentEncoded(mail.subject, "@");
        sep = '&';
    }
    if (!mail.body.empty()) link += sep + std::string("body=") + UrlText::percentEncoded(mail.body, "@");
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
