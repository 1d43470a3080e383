#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Quillory {

// Posts a line of text to the chat channel's incoming webhook: a URL-encoded form whose one
// field "payload" holds {"text": message}. Lives on "SLACK_PUSHER" and dies with its scene; the
// report itself is carried by ReportService, so one still in flight arrives all the same. The
// URL carries the channel's secret: it is never logged, shown or sent anywhere else.
class SlackPusher : public engine::Component {
public:
    class Payload {
    public:
        std::string text;
        std::string toJson() const;
    };

    static engine::Ref<SlackPusher> getInstance();

    std::string url;

    void init(const std::string& webhookUrl) { url = webhookUrl; }
    // Without a URL: the error "urlが未指定です。initしてください" and nothing sent.
    void push(const std::string& message);
    // `callback` receives the reply body, or the error text on a network or HTTP error, also
    // after this pusher's scene is gone; the routine itself ends with the transfer.
    engine::Routine callUrl(std::string target, Payload payload, std::function<void(const std::string&)> callback);

private:
    static inline engine::Ref<SlackPusher> instance_;
};

}  // namespace Quillory
