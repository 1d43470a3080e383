/*
 * Reads an address from Settings on each call, so nothing is cached here. A getter without a
 * default leaves the unset case to its caller, as ShareLogic does by skipping an empty address.
 */
#include "services/AppDefine.h"

#include "engine/platform/Settings.h"

namespace Quillory {

using engine::Settings;

std::string AppDefine::IOS_URL() { return Settings::getString("app.ios_url"); }

std::string AppDefine::ANDROID_URL() {
    return Settings::getString("app.android_url", "https://play.google.com/store/apps/details?id=com.plinkhaven.quillory");
}

std::string AppDefine::SUPPORT_MAIL_ADDRESS() { return Settings::getString("app.support_mail", "support@plinkhaven.example"); }

std::string AppDefine::PRIVACY_URL() { return Settings::getString("app.privacy_url", "https://plinkhaven.example/quillory/privacy"); }

std::string AppDefine::SLACK_PUSH_URL() { return Settings::getString("slack_push_url"); }

// The default is itself a setting: with only app.android_url set, this returns that address as
// well.
std::string AppDefine::STORE_URL() { return Settings::getString("app.store_url", ANDROID_URL()); }

std::string AppDefine::ANALYTICS_URL() { return Settings::getString("analytics.url"); }

}  // namespace Quillory
