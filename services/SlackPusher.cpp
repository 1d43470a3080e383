#include "services/SlackPusher.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "foundation/Singletons.h"
#include "services/ReportService.h"

namespace Quillory {

using engine::Ref;
using engine::WebRequest;

Ref<SlackPusher> SlackPusher::getInstance() { return Plover::namedInstance<SlackPusher>(instance_, "SLACK_PUSHER", false); }

std::string SlackPusher::Payload::toJson() const { return nlohmann::json{{"text", text}}.dump(); }

void SlackPusher::push(const std::string& message) {
    if (url.empty()) {
        Log::error("urlが未指定です。initしてください");
        return;
    }
    Payload payload{message};
    startRoutine(callUrl(url, std::move(payload), [](const std::string& reply) { Log::log(reply); }));
}

engine::Routine SlackPusher::callUrl(std::string target, Payload payload, std::function<void(const std::string&)> callback) {
    auto request = WebRequest::post(std::move(target), {{"payload", payload.toJson()}});
    // The transfer and its reply belong to the report service, not to this pusher's scene: a
    // report must not be lost to the scene change that often follows it.
    ReportService::getInstance()->send(request, [callback = std::move(callback)](const WebRequest& done) {
        bool failed = done.isNetworkError() || done.isHttpError();
        if (callback) callback(failed ? done.error() : done.text());
    });
    while (!request->isDone()) co_await engine::nextFrame();
}

}  // namespace Quillory
