/*
 * Builds the share text from the localised message and the store addresses that are set. It ends
 * with a line break in each case, so ShareWrapper can add a link directly.
 */
#include "services/ShareLogic.h"

#include "master/StringManager.h"
#include "services/AppDefine.h"

namespace Quillory {

std::string ShareLogic::getShareMessage() {
    std::string m = StringManager::get("SHARE_MESSAGE") + "\n";
    if (std::string ios = AppDefine::IOS_URL(); !ios.empty()) m += "iOS: " + ios + "\n";
    if (std::string android = AppDefine::ANDROID_URL(); !android.empty()) m += "GooglePlay: " + android + "\n";
    return m;
}

}  // namespace Quillory
