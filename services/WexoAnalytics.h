#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace Quillory {

// The maker's analytics service: one GET per event. Lives for the process on "WEXO_ANALYTICS",
// so a request in flight completes across scene changes. Failures are logged as warnings and
// dropped; nothing is retried.
class WexoAnalytics : public engine::Component {
public:
    using Callback = std::function<void(const nlohmann::json&)>;

    static engine::Ref<WexoAnalytics> getInstance();

    std::string app_id;
    std::string api_url;

    void init();
    // `callback` receives the parsed JSON reply; it is not called on any failure.
    void sendEvent(const std::string& user_uid, const std::string& label, int32_t value, Callback callback);
    void sendScore(const std::string& user_uid, const std::string& label, int32_t score, Callback callback);
    void downloadJson(const std::string& url, Callback callback);
    engine::Routine callUrl(std::string url, Callback callback, std::function<void(const std::string&)> err);

    // The event's address: api_url + "?mode=event&app_id=...&user_uid=...&label=...&value=N".
    std::string eventUrl(const std::string& user_uid, const std::string& label, int32_t value) const;
    std::string scoreUrl(const std::string& user_uid, const std::string& label, int32_t score) const;

private:
    static inline engine::Ref<WexoAnalytics> instance_;
};

}  // namespace Quillory
