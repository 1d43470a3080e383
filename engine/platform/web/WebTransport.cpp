#include "engine/platform/WebTransport.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestSystem.h"

// The browser build's transport: the browser's fetch (Emscripten's emscripten_fetch over
// XMLHttpRequest). It reports between frames; WebRequestSystem hands the result over at the
// start of the next one, as the desktop's curl does. The browser has one limit for the whole
// transfer, so the connect timeout folds into the total.

namespace engine {

namespace {
const char* const formHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
}  // namespace

std::string WebTransport::open(WebRequest& r) {
    if (r.url_.rfind("https://", 0) != 0 && r.url_.rfind("http://", 0) != 0) return "Only http and https addresses are fetched.";
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, r.method_ == WebRequest::Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(r.totalTimeout_ * 1000);
    attr.userData = &r;
    // Both ends of a fetch come back through its user data, cleared when the request lets go
    // first: keep what it brought and leave the rest to the frame loop.
    auto receive = [](emscripten_fetch_t* fetch) {
        auto* self = static_cast<WebRequest*>(fetch->userData);
        if (!self) return;
        self->transportFailed_ = fetch->status == 0;
        self->status_ = fetch->status;
        if (uint64_t(fetch->numBytes) > WebRequestSystem::MAX_REPLY_BYTES) {
            self->tooLarge_ = true;
        } else if (fetch->data && fetch->numBytes > 0) {
            self->text_.assign(fetch->data, size_t(fetch->numBytes));
        }
        std::snprintf(self->transportError_, sizeof self->transportError_, "%s", fetch->statusText);
        self->ended_ = true;
    };
    attr.onsuccess = receive;
    attr.onerror = receive;
    if (r.method_ == WebRequest::Method::Post) {
        attr.requestHeaders = formHeaders;
        attr.requestData = r.body_.data();
        attr.requestDataSize = r.body_.size();
    }
    r.startedAt_ = emscripten_get_now() / 1000.0;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, r.url_.c_str());
    if (!fetch) return "The transfer could not be set up.";
    r.easy_ = fetch;
    return {};
}

void WebTransport::close(WebRequest& r) {
    if (auto* fetch = static_cast<emscripten_fetch_t*>(r.easy_)) {
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
    }
}

// `code` is 0 when the browser got a reply (of any status), 1 when it got none.
WebTransport::Ending WebTransport::ending(WebRequest& r, int code, const char* transportError) {
    Ending out;
    out.status = r.status_;
    out.replied = code == 0;
    out.elapsed = emscripten_get_now() / 1000.0 - r.startedAt_;
    // The browser does not say why a fetch failed; one that used up its time has timed out.
    out.timedOut = !r.tooLarge_ && out.elapsed >= r.totalTimeout_ * 0.95;
    out.message = out.timedOut                            ? "Timeout was reached"
                  : (transportError && *transportError) ? transportError
                                                        : "The browser could not reach the address.";
    return out;
}

std::string WebTransport::where(const WebRequest&) { return {}; }

bool WebTransport::limitsConnect() { return false; }

// The browser runs every fetch itself: there is nothing to join, and a step only collects the
// fetches the browser has ended.
bool WebTransport::attach(WebRequestSystem&, WebRequest&) { return true; }

void WebTransport::detach(WebRequestSystem&, WebRequest& r) {
    close(r);
    r.easy_ = nullptr;
}

std::vector<WebTransport::Ended> WebTransport::step(WebRequestSystem& s) {
    std::vector<Ended> ended;
    for (auto& r : s.active_)
        if (r->ended_) ended.push_back({r.get(), r->transportFailed_ ? 1 : 0});
    return ended;
}

void WebTransport::shutdown(WebRequestSystem&) {}

}  // namespace engine
