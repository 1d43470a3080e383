/*
 * Builds one HTTP transfer, hands it to WebRequestSystem and turns curl's outcome into a result, a
 * status and an error text. get() and post() create the request, and start() configures a curl
 * easy handle and adds it to the system. While the system polls, curl passes the reply to
 * receive() piece by piece, and finish() records how the transfer ended before the system calls
 * back. A request is sent once; its handle, header list, body and error buffer belong to it
 * because curl keeps pointers to them.
 */
#include "engine/platform/WebRequest.h"

#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebRequestSystem.h"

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

// "scheme://host:port" read without curl, for the log lines of requests that have no curl to
// ask: the authority alone (no user, path or query), the port the scheme implies when none
// is written.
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

// curl calls this for each piece of the body, so the limit is checked against the sum so far and
// before appending; text_ never grows past it.
size_t WebRequest::receive(char* data, size_t size, size_t count, void* user) {
    auto* self = static_cast<WebRequest*>(user);
    size_t n = size * count;
    // Returning less than was offered stops the transfer with a write error.
    if (self->text_.size() + n > WebRequestSystem::MAX_REPLY_BYTES) {
        // Lets finish() tell this stop from other write errors.
        self->tooLarge_ = true;
        return 0;
    }
    self->text_.append(data, n);
    return n;
}

WebRequest::WebRequest(Method method, std::string url, std::string body)
    : method_(method), url_(std::move(url)), body_(std::move(body)) {}

// The easy handle goes before the header list it points to. easy_ is set only after curl_, so a
// request that was never set up touches no library.
WebRequest::~WebRequest() {
    if (easy_) curl_->easyCleanup(static_cast<CURL*>(easy_));
    if (headers_) curl_->slistFreeAll(static_cast<curl_slist*>(headers_));
}

// A negative value counts as not set and makes start() ask the settings. Changes after sending do
// not reach the running transfer.
void WebRequest::setTimeouts(double connectSeconds, double totalSeconds) {
    connectTimeout_ = connectSeconds;
    totalTimeout_ = totalSeconds;
}

// Prefers the library the transfer was set up with, then the current one, and parses by hand only
// when there is none. It works before sending too.
std::string WebRequest::where() const {
    const CurlLibrary* curl = curl_ ? curl_ : CurlLibrary::current();
    if (!curl) return schemeHostPort(url_);
    std::string out = "(unreadable address)";
    CURLU* u = curl->url();
    if (!u) return out;
    if (curl->urlSet(u, CURLUPART_URL, url_.c_str(), 0) == CURLUE_OK) {
        // Null until curl fills them in, so a missing scheme or host leaves the "unreadable" text
        // in place. Filled strings are curl's allocations and are freed below.
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        curl->urlGet(u, CURLUPART_SCHEME, &scheme, 0);
        curl->urlGet(u, CURLUPART_HOST, &host, 0);
        curl->urlGet(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
        if (scheme && host) out = std::string(scheme) + "://" + host + (port ? std::string(":") + port : "");
        curl->freeString(scheme);
        curl->freeString(host);
        curl->freeString(port);
    }
    curl->urlCleanup(u);
    return out;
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

// Both ways of sending end here. If the setup fails, done runs before this returns, so callers
// must be ready for their callback inside the send call.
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

    curl_ = CurlLibrary::current();
    if (!curl_) {
        result_ = Result::ConnectionError;
        error_ = "The web library " + CurlLibrary::fileName() + " could not be loaded.";
        Log::warning("Web request to " + where() + " failed: " + error_);
        if (done_) done_(*this);
        return;
    }
    CURL* easy = curl_->easyInit();
    if (!easy) {
        result_ = Result::ConnectionError;
        error_ = "The transfer could not be set up.";
        Log::warning("Web request to " + where() + " failed: " + error_);
        if (done_) done_(*this);
        return;
    }
    easy_ = easy;
    curl_->easySetopt(easy, CURLOPT_URL, url_.c_str());
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl takes whole milliseconds: 2.5 s becomes 2500. A total limit under 1 ms is cut to 0,
    // which curl reads as no limit.
    curl_->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(connectTimeout_ * 1000));
    curl_->easySetopt(easy, CURLOPT_TIMEOUT_MS, long(totalTimeout_ * 1000));
    // Only the web: a redirect must not lead a transfer to a file or another protocol.
    curl_->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_->easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_->easySetopt(easy, CURLOPT_WRITEFUNCTION, &receive);
    // A raw pointer, valid because the system's list holds a shared_ptr to this request while it
    // is in flight.
    curl_->easySetopt(easy, CURLOPT_WRITEDATA, this);
    curl_->easySetopt(easy, CURLOPT_ERRORBUFFER, transportError_);
    curl_->easySetopt(easy, CURLOPT_USERAGENT, "Quillory");
    curl_->easySetopt(easy, CURLOPT_PRIVATE, this);
    if (method_ == Method::Post) {
        curl_slist* headers = curl_->slistAppend(nullptr, "Content-Type: application/x-www-form-urlencoded");
        headers_ = headers;
        curl_->easySetopt(easy, CURLOPT_HTTPHEADER, headers);
        // curl does not copy the body, so body_ must stay unchanged until the transfer ends.
        curl_->easySetopt(easy, CURLOPT_POSTFIELDS, body_.c_str());
        curl_->easySetopt(easy, CURLOPT_POSTFIELDSIZE, long(body_.size()));
    }
    // Set before add(), which replaces it with ConnectionError on failure; the other order would
    // overwrite that failure.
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

// Records the outcome only; poll() runs the callback afterwards. A 404 is a completed transfer for
// curl, so it becomes ProtocolError here, with the server's reply still in text_.
void WebRequest::finish(int code, const char* transportError) {
    auto* easy = static_cast<CURL*>(easy_);
    curl_->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status_);
    if (code == CURLE_OK) {
        if (status_ >= 400) {
            result_ = Result::ProtocolError;
            error_ = "HTTP error " + std::to_string(status_);
        } else {
            result_ = Result::Success;
        }
        return;
    }
    result_ = Result::ConnectionError;
    timedOut_ = code == CURLE_OPERATION_TIMEDOUT;
    if (tooLarge_) text_.clear();
    // Most specific cause first: for an oversized reply curl would only report a write error. Its
    // own detailed message comes next, then the general text for the code.
    error_ = tooLarge_ ? "The reply is larger than " + std::to_string(WebRequestSystem::MAX_REPLY_BYTES) + " bytes."
             : (transportError && *transportError) ? transportError
                                                   : curl_->easyStrerror(CURLcode(code));
    // The transport may quote the address; keep its path and query out of every message.
    replaceAll(error_, url_, where());
    if (timedOut_) {
        double elapsed = 0;
        curl_->easyGetinfo(easy, CURLINFO_TOTAL_TIME, &elapsed);
        Log::warning("Web request to " + where() + " timed out after " + seconds(elapsed) + " s (limits: connect " +
                     seconds(connectTimeout_) + " s, total " + seconds(totalTimeout_) + " s)");
    }
}

}  // namespace engine
