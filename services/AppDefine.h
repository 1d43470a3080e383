#pragma once
#include <string>

namespace Quillory {

// The build's fixed names and addresses. Addresses are settings (see the README), read when
// asked for; SLACK_PUSH_URL carries the chat channel's secret token and is never logged.
class AppDefine {
public:
    static constexpr const char* APP_NAME = "Quillory";
    static std::string IOS_URL();
    static std::string ANDROID_URL();
    static std::string SUPPORT_MAIL_ADDRESS();
    static std::string PRIVACY_URL();
    static std::string SLACK_PUSH_URL();
    // The same as ANDROID_URL unless set on its own.
    static std::string STORE_URL();
    // The analytics endpoint (WexoAnalytics.api_url).
    static std::string ANALYTICS_URL();
};

}  // namespace Quillory
