#include "engine/platform/WebRequest.h"

#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/platform/WebTransport.h"

// The rules every build's transfers follow; the transport of each build is WebTransport.

namespace engine {

namespace {

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text
// cannot loop forever.
void replaceAll(std::string& s, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
}

// "scheme://host:port" read by hand, for a transport that has no parser of its own to ask: the
// authority alone (no user, path or query), the port the scheme implies when none is written.
std::string schemeHostPort(const std::string& url) {
    size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return "(unreadable address)";
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    size_t start = colon + 3;
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    // The last '@' is taken, so a password that itself contains '@' is removed whole.
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (authority.empty()) return "(unreadable address)";
    size_t portColon = authority.rfind(':');
    // A ':' with a ']' after it lies inside an IPv6 address: "[::1]" gets the implied port,
    // "[::1]:8080" keeps its own.
    bool hasPort = portColon != std::string::npos && authority.find(']', portColon) == std::string::npos;
    if (!hasPort) {
        if (scheme == "http") authority += ":80";
        if (scheme == "https") authority += ":443";
    }
    return scheme + "://" + authority;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::get(std::string url) {
    return std::make_shared<WebRequest>(Method::Get, std::move(url), std::string());
}

std::shared_ptr<WebRequest> WebRequest::post(std::string url, const Form& form) {
    return std::make_shared<WebRequest>(Method::Post, std::move(url), encodeForm(form));
}

std::string WebRequest::encodeForm(const Form& form) {
    static const char* hex = "0123456789ABCDEF";
    // Letters and digits by range, not by the C library's locale: the encoding must not vary.
    auto encode = [](std::string& out, const std::string& s) {
        for (unsigned char c : s) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
                c == '.' || c == '_') {
                out += char(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                // High four bits first, then the low four: '&' is 0x26 and becomes "%26". The
                // unsigned char keeps bytes above 127 within the table.
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    std::string out;
    for (size_t i = 0; i < form.size(); ++i) {
        if (i) out += '&';
        encode(out, form[i].first);
        out += '=';
        encode(out, form[i].second);
    }
    return out;
}

WebRequest::WebRequest(Method method, std::string url, std::string body)
    : method_(method), url_(std::move(url)), body_(std::move(body)) {}

WebRequest::~WebRequest() { WebTransport::close(*this); }

// A negative value counts as not set and makes start() ask the settings. Changes after sending do
// not reach the running transfer.
void WebRequest::setTimeouts(double connectSeconds, double totalSeconds) {
    connectTimeout_ = connectSeconds;
    totalTimeout_ = totalSeconds;
}

std::string WebRequest::where() const {
    std::string out = WebTransport::where(*this);
    return out.empty() ? schemeHostPort(url_) : out;
}

void WebRequest::send(Ref<Object> owner, Callback done) {
    if (!owner) {
        Log::warning("Web request to " + where() + " not sent: its owner is gone");
        // The callback is not called, but the request counts as done, so code that polls it does
        // not wait forever.
        result_ = Result::Aborted;
        return;
    }
    start(std::move(owner), false, std::move(done));
}

void WebRequest::sendForProcess(Callback done) { start({}, true, std::move(done)); }

void WebRequest::start(Ref<Object> owner, bool processOwned, Callback done) {
    if (result_ != Result::NotStarted) {
        Log::warning("Web request to " + where() + " was already sent");
        return;
    }
    owner_ = std::move(owner);
    processOwned_ = processOwned;
    done_ = std::move(done);
    if (connectTimeout_ < 0) connectTimeout_ = Settings::getNumber("web.connect_timeout", 3);
    if (totalTimeout_ < 0) totalTimeout_ = Settings::getNumber("web.timeout", 10);
    if (std::string failure = WebTransport::open(*this); !failure.empty()) {
        result_ = Result::ConnectionError;
        error_ = std::move(failure);
        Log::warning("Web request to " + where() + " failed: " + error_);
        if (done_) done_(*this);
        return;
    }
    result_ = Result::InProgress;
    WebRequestSystem::get().add(shared_from_this());
}

// Does nothing before sending or after the end, so a finished request keeps its result. Text
// received so far stays in text_.
void WebRequest::abort() {
    if (result_ != Result::InProgress) return;
    WebRequestSystem::get().remove(*this);
    result_ = Result::Aborted;
    error_ = "Aborted";
}

void WebRequest::finish(int code, const char* transportError) {
    const WebTransport::Ending ending = WebTransport::ending(*this, code, transportError);
    status_ = ending.status;
    if (ending.replied && !tooLarge_) {
        if (status_ >= 400) {
            result_ = Result::ProtocolError;
            error_ = "HTTP error " + std::to_string(status_);
        } else {
            result_ = Result::Success;
        }
        return;
    }
    result_ = Result::ConnectionError;
    timedOut_ = ending.timedOut;
    if (tooLarge_) text_.clear();
    error_ = tooLarge_ ? "The reply is larger than " + std::to_string(WebRequestSystem::MAX_REPLY_BYTES) + " bytes."
                       : ending.message;
    // The transport may quote the address; keep its path and query out of every message.
    replaceAll(error_, url_, where());
    if (timedOut_) {
        const std::string limits = WebTransport::limitsConnect()
                                       ? "limits: connect " + seconds(connectTimeout_) + " s, total " + seconds(totalTimeout_) + " s"
                                       : "limit " + seconds(totalTimeout_) + " s";
        Log::warning("Web request to " + where() + " timed out after " + seconds(ending.elapsed) + " s (" + limits + ")");
    }
}

}  // namespace engine
