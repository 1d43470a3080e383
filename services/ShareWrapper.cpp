/*
 * Turns a share into a mail draft. The shorter overloads pass empty strings, which the full one
 * takes as no picture or no link, so its checks serve all three.
 */
#include "services/ShareWrapper.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "services/AppDefine.h"

namespace Quillory {

void ShareWrapper::share(const std::string& message, const std::string& imagePath, const std::string& url) {
    engine::Device::Mail mail;
    mail.subject = AppDefine::APP_NAME;
    mail.body = makeMessage(message);
    // Adds a line break only where one is missing: "Hi" becomes "Hi", a break and the link, while
    // an empty body or one ending in a break takes the link as it is.
    if (!url.empty()) mail.body += (mail.body.empty() || mail.body.back() == '\n' ? "" : "\n") + url;
    if (!imagePath.empty()) {
        std::error_code ec;
        // Checked before the mail is composed, so a missing picture opens no draft at all.
        if (!std::filesystem::is_regular_file(imagePath, ec)) {
            Log::warning("Share not opened: the picture " + std::filesystem::path(imagePath).filename().string() + " is missing");
            return;
        }
        mail.attachments.push_back(imagePath);
    }
    engine::Device::composeMail(mail);
}

void ShareWrapper::share(const std::string& message, const std::string& imagepath) { share(message, imagepath, ""); }

void ShareWrapper::share(const std::string& message) { share(message, "", ""); }

}  // namespace Quillory
