/*
 * Sends a chat message as one web request run by a routine. push() wraps the text in a Payload and
 * starts callUrl(), which sends the form, checks once per frame until it is done and passes the
 * outcome to a logging callback. init() must supply the URL before the first push().
 */
#include "services/SlackPusher.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "foundation/Singletons.h"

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

// Target and payload are taken by value because the routine outlives the call that starts it;
// references could dangle after the first co_await.
engine::Routine SlackPusher::callUrl(std::string target, Payload payload, std::function<void(const std::string&)> callback) {
    auto request = WebRequest::post(std::move(target), {{"payload", payload.toJson()}});
    request->send(Ref<engine::Object>(this));
    while (!request->isDone()) co_await engine::nextFrame();
    bool failed = request->isNetworkError() || request->isHttpError();
    if (callback) callback(failed ? request->error() : request->text());
}

}  // namespace Quillory
