/*
 * Composes a mail from a text, a link and a picture and gives it to the device's composer. The
 * shorter overloads pass empty strings for what they lack.
 */
#include "services/ShareWrapper.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "services/AppDefine.h"

namespace Quillory {

bool ShareWrapper::share(const std::string& message, const std::string& imagePath, const std::string& url) {
    engine::Device::Mail mail;
    mail.subject = AppDefine::APP_NAME;
    mail.body = makeMessage(message);
    // The link gets its own line: "Hi" is followed by a break and the link, while an empty body or
    // one already ending in a break gets none added.
    if (!url.empty()) mail.body += (mail.body.empty() || mail.body.back() == '\n' ? "" : "\n") + url;
    if (!imagePath.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(imagePath, ec)) {
            Log::warning("Share not opened: the picture " + std::filesystem::path(imagePath).filename().string() + " is missing");
            return false;
        }
        mail.attachments.push_back(imagePath);
    }
    return engine::Device::composeMail(mail);
}

bool ShareWrapper::share(const std::string& message, const std::string& imagepath) { return share(message, imagepath, ""); }

bool ShareWrapper::share(const std::string& message) { return share(message, "", ""); }

}  // namespace Quillory
