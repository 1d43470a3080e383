/*
 * Takes a WebRequest from its address and form to a result through the browser's fetch. start()
 * checks the request, begins the fetch and registers with WebRequestSystem; receive() later copies
 * what came into the request and raises ended_. WebRequestSystem::poll() sees that flag, closes
 * the fetch, has finish() turn the stored state into a Result and an error text, and then runs the
 * callback. The fetch sits in easy_ and points back through userData, so whoever closes it clears
 * userData first.
 */
#include "engine/platform/WebRequest.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequestSystem.h"

// The browser build's transport: the browser's fetch (Emscripten's emscripten_fetch over
// XMLHttpRequest). It reports between frames; WebRequestSystem hands the result over at the
// start of the next one, as the desktop's curl does. The browser has one limit for the whole
// transfer, so the connect timeout folds into the total.

namespace engine {

namespace {

// "%g" keeps six significant digits and drops trailing zeros: 10.0 reads "10" and 10.0234567 reads
// "10.0235".
std::string webSeconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

std::string webSchemeHostPort(const std::string& url) {
    size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return "(unreadable address)";
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    size_t start = colon + 3;
    // When no '/', '?' or '#' follows, the search gives npos; npos - start is still longer than
    // the rest, so substr takes everything to the end.
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (authority.empty()) return "(unreadable address)";
    size_t portColon = authority.rfind(':');
    // A colon with a ']' after it lies inside an IPv6 address: "[::1]" has no port, while
    // "[::1]:8080" has one.
    bool hasPort = portColon != std::string::npos && authority.find(']', portColon) == std::string::npos;
    if (!hasPort) {
        if (scheme == "http") authority += ":80";
        if (scheme == "https") authority += ":443";
    }
    return scheme + "://" + authority;
}

const char* const formHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};

}  // namespace

// Requests are made as shared pointers because start() calls shared_from_this(), which needs one
// to exist.
std::shared_ptr<WebRequest> WebRequest::get(std::string url) {
    return std::make_shared<WebRequest>(Method::Get, std::move(url), std::string());
}

std::shared_ptr<WebRequest> WebRequest::post(std::string url, const Form& form) {
    return std::make_shared<WebRequest>(Method::Post, std::move(url), encodeForm(form));
}

// Encodes byte by byte, so a UTF-8 letter of two bytes becomes two escapes. The pair "q" and "a
// b&c" gives "q=a+b%26c"; an empty form gives an empty body.
std::string WebRequest::encodeForm(const Form& form) {
    static const char* hex = "0123456789ABCDEF";
    auto encode = [](std::string& out, const std::string& s) {
        // The bytes must be unsigned: isalnum is undefined for negative values, and c >> 4 has to
        // stay within 0 to 15 to index `hex`.
        for (unsigned char c : s) {
            if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
                out += char(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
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

// The fetch's own callbacks: keep what it brought and leave the rest to the frame loop.
size_t WebRequest::receive(char* data, size_t size, size_t, void* user) {
    // `data` is no text here: start() passes the fetch itself through this parameter, with both
    // sizes 0.
    auto* fetch = reinterpret_cast<emscripten_fetch_t*>(data);
    auto* self = static_cast<WebRequest*>(user);
    (void)size;
    if (!self) return 0;
    // Status 0 means that no HTTP reply came; an error status such as 404 is still a reply.
    self->transportFailed_ = fetch->status == 0;
    self->status_ = fetch->status;
    if (uint64_t(fetch->numBytes) > WebRequestSystem::MAX_REPLY_BYTES) {
        self->tooLarge_ = true;
    } else if (fetch->data && fetch->numBytes > 0) {
        self->text_.assign(fetch->data, size_t(fetch->numBytes));
    }
    // Copied, because poll() closes the fetch before finish() reads the text; a longer one is cut
    // to the buffer.
    std::snprintf(self->transportError_, sizeof self->transportError_, "%s", fetch->statusText);
    self->ended_ = true;
    return 0;
}

WebRequest::WebRequest(Method method, std::string url, std::string body)
    : method_(method), url_(std::move(url)), body_(std::move(body)) {}

WebRequest::~WebRequest() {
    if (auto* fetch = static_cast<emscripten_fetch_t*>(easy_)) {
        // A callback that still comes finds null here and returns, instead of writing into a
        // destroyed request.
        fetch->userData = nullptr;
        emscripten_fetch_close(fetch);
    }
}

void WebRequest::setTimeouts(double connectSeconds, double totalSeconds) {
    connectTimeout_ = connectSeconds;
    totalTimeout_ = totalSeconds;
}

std::string WebRequest::where() const { return webSchemeHostPort(url_); }

void WebRequest::send(Ref<Object> owner, Callback done) {
    if (!owner) {
        Log::warning("Web request to " + where() + " not sent: its owner is gone");
        result_ = Result::Aborted;
        return;
    }
    start(std::move(owner), false, std::move(done));
}

void WebRequest::sendForProcess(Callback done) { start({}, true, std::move(done)); }

void WebRequest::start(Ref<Object> owner, bool processOwned, Callback done) {
    // A request is good for one send. A second call leaves the first untouched, and its own
    // callback is dropped.
    if (result_ != Result::NotStarted) {
        Log::warning("Web request to " + where() + " was already sent");
        return;
    }
    owner_ = std::move(owner);
    processOwned_ = processOwned;
    done_ = std::move(done);
    // A negative limit stands for "not set" and is filled from the settings; 0 is kept as given.
    if (connectTimeout_ < 0) connectTimeout_ = Settings::getNumber("web.connect_timeout", 3);
    if (totalTimeout_ < 0) totalTimeout_ = Settings::getNumber("web.timeout", 10);
    if (url_.rfind("https://", 0) != 0 && url_.rfind("http://", 0) != 0) {
        result_ = Result::ConnectionError;
        error_ = "Only http and https addresses are fetched.";
        Log::warning("Web request to " + where() + " failed: " + error_);
        // This callback runs inside the send call, before it returns, not at the start of a later
        // frame.
        if (done_) done_(*this);
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, method_ == Method::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(totalTimeout_ * 1000);
    attr.userData = this;
    // Both ends of a fetch come back through its user data, cleared when the request lets go first.
    attr.onsuccess = [](emscripten_fetch_t* f) { receive(reinterpret_cast<char*>(f), 0, 0, f->userData); };
    attr.onerror = [](emscripten_fetch_t* f) { receive(reinterpret_cast<char*>(f), 0, 0, f->userData); };
    if (method_ == Method::Post) {
        attr.requestHeaders = formHeaders;
        attr.requestData = body_.data();
        attr.requestDataSize = body_.size();
    }
    startedAt_ = emscripten_get_now() / 1000.0;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url_.c_str());
    if (!fetch) {
        result_ = Result::ConnectionError;
        error_ = "The transfer could not be set up.";
        Log::warning("Web request to " + where() + " failed: " + error_);
        if (done_) done_(*this);
        return;
    }
    easy_ = fetch;
    result_ = Result::InProgress;
    // The system's shared pointer keeps the request alive in flight even when the caller drops its
    // own.
    WebRequestSystem::get().add(shared_from_this());
}

void WebRequest::abort() {
    if (result_ != Result::InProgress) return;
    // Taking the request out also closes its fetch, so no result can arrive later; the callback is
    // not run.
    WebRequestSystem::get().remove(*this);
    result_ = Result::Aborted;
    error_ = "Aborted";
}

// `code` is 0 when the browser got a reply (of any status), 1 when it got none.
void WebRequest::finish(int code, const char* transportError) {
    if (code == 0 && !tooLarge_) {
        // A 404 becomes ProtocolError with "HTTP error 404", and the reply's text stays readable.
        if (status_ >= 400) {
            result_ = Result::ProtocolError;
            error_ = "HTTP error " + std::to_string(status_);
        } else {
            result_ = Result::Success;
        }
        return;
    }
    result_ = Result::ConnectionError;
    const double elapsed = emscripten_get_now() / 1000.0 - startedAt_;
    // The browser gives no reason for a failure, so the time spent decides: with a limit of 10
    // seconds, one from 9.5 seconds on counts as a timeout.
    timedOut_ = !tooLarge_ && elapsed >= totalTimeout_ * 0.95;
    if (tooLarge_) text_.clear();
    error_ = tooLarge_ ? "The reply is larger than " + std::to_string(WebRequestSystem::MAX_REPLY_BYTES) + " bytes."
             : timedOut_ ? "Timeout was reached"
             : (transportError && *transportError) ? transportError
                                                   : "The browser could not reach the address.";
    if (timedOut_)
        Log::warning("Web request to " + where() + " timed out after " + webSeconds(elapsed) + " s (limit " +
                     webSeconds(totalTimeout_) + " s)");
}

}  // namespace engine
