#include "screenkit/HandOffNotice.h"

#include "master/StringManager.h"
#include "screenkit/DialogManager.h"

namespace Quillory {

std::string HandOffNotice::message(Tool tool, const std::string& address) {
    const char* failed = tool == Tool::Browser ? "HANDOFF_BROWSER_FAILED" : tool == Tool::Mail ? "HANDOFF_MAIL_FAILED" : "HANDOFF_SHARE_FAILED";
    std::string body = StringManager::get(failed);
    if (!address.empty()) body += "\n" + StringManager::get(tool == Tool::Mail ? "HANDOFF_WRITE_TO" : "HANDOFF_PAGE_AT", address);
    return body;
}

void HandOffNotice::cannotOpen(Tool tool, const std::string& address) {
    auto param = std::make_shared<DialogManager::Param>();
    param->body = message(tool, address);
    param->buttons = {StringManager::get("OK")};
    // First in the queue and on screen at once: above a dialog that stays up, and closed as any.
    auto dialogs = DialogManager::getInsntace();
    dialogs->paramList.insert(dialogs->paramList.begin(), param);
    dialogs->show(param);
}

}  // namespace Quillory
