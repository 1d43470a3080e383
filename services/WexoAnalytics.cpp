/*
 * Reports events and scores to an analytics endpoint as GET requests that carry their data in the
 * query. sendEvent and sendScore build the address and pass it to downloadJson, which starts
 * callUrl as a routine; that waits frame by frame and ends in the caller's callback or a logged
 * warning. api_url has to be filled by init first, or a send stops with a warning.
 */
#include "services/WexoAnalytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/UrlText.h"
#include "engine/platform/WebRequest.h"
#include "foundation/Singletons.h"
#include "services/AppDefine.h"

namespace Quillory {

using engine::Ref;
using engine::WebRequest;

namespace {

// The values are a hexadecimal id, fixed words and numbers, which pass unchanged; anything
// else read from a tampered save is escaped so that it cannot add parameters to the query.
std::string escape(const std::string& s) { return engine::UrlText::percentEncoded(s); }

}  // namespace

Ref<WexoAnalytics> WexoAnalytics::getInstance() {
    return Plover::namedInstance<WexoAnalytics>(instance_, "WEXO_ANALYTICS", true, &WexoAnalytics::init);
}

void WexoAnalytics::init() {
    // The endpoint is read once here, so a later change of the setting has no effect until init
    // runs again.
    app_id = "plinkhaven";
    api_url = AppDefine::ANALYTICS_URL();
}

std::string WexoAnalytics::eventUrl(const std::string& user_uid, const std::string& label, int32_t value) const {
    return api_url + "?mode=event" + "&app_id=" + escape(app_id) + "&user_uid=" + escape(user_uid) + "&label=" + escape(label) +
           "&value=" + std::to_string(value);
}

std::string WexoAnalytics::scoreUrl(const std::string& user_uid, const std::string& label, int32_t score) const {
    return api_url + "?mode=score" + "&app_id=" + escape(app_id) + "&user_uid=" + escape(user_uid) + "&label=" + escape(label) +
           "&score=" + std::to_string(score);
}

void WexoAnalytics::sendEvent(const std::string& user_uid, const std::string& label, int32_t value, Callback callback) {
    if (api_url.empty()) {
        Log::warning("Analytics endpoint is not set (analytics.url): " + label + " not sent");
        return;
    }
    downloadJson(eventUrl(user_uid, label, value), std::move(callback));
}

void WexoAnalytics::sendScore(const std::string& user_uid, const std::string& label, int32_t score, Callback callback) {
    if (api_url.empty()) {
        Log::warning("Analytics endpoint is not set (analytics.url): " + label + " not sent");
        return;
    }
    downloadJson(scoreUrl(user_uid, label, score), std::move(callback));
}

void WexoAnalytics::downloadJson(const std::string& url, Callback callback) {
    startRoutine(callUrl(url, std::move(callback), [](const std::string& error) { Log::warning(error); }));
}

// The address and both callbacks are taken by value because the routine outlives the call that
// started it; references would dangle after the first co_await.
engine::Routine WexoAnalytics::callUrl(std::string url, Callback callback, std::function<void(const std::string&)> err) {
    auto request = WebRequest::get(std::move(url));
    request->send(Ref<engine::Object>(this));
    while (!request->isDone()) co_await engine::nextFrame();
    if (request->isNetworkError() || request->isHttpError()) {
        if (err) err(request->error());
        co_return;
    }
    // With exceptions switched off, malformed text gives a discarded value that can be tested,
    // instead of a throw inside the routine.
    auto reply = nlohmann::json::parse(request->text(), nullptr, false);
    if (reply.is_discarded()) {
        if (err) err("Analytics reply is not JSON");
        co_return;
    }
    if (callback) callback(reply);
}

}  // namespace Quillory
