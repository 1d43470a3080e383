/*
 * Moves the bytes of a WebRequest with libcurl, keeping the curl handles in the request and the
 * shared multi handle in WebRequestSystem. open() builds an easy handle, attach() joins it to the
 * multi handle, and step() drives the transfers and pairs curl's completion messages with the
 * requests in active_. Reply bytes reach text_ during step(), through the write callback that
 * open() sets. ending() reads the outcome from the easy handle, so it has to run before close()
 * frees that handle.
 */
#include "engine/platform/WebTransport.h"

#include "engine/core/Log.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestSystem.h"

// The desktop's transport: libcurl, opened at the first transfer (CurlLibrary); WebRequestSystem
// runs the easy handles set up here on its multi handle.

namespace engine {

std::string WebTransport::open(WebRequest& r) {
    r.curl_ = CurlLibrary::current();
    const CurlLibrary* curl = r.curl_;
    if (!curl) return "The web library " + CurlLibrary::fileName() + " could not be loaded.";
    CURL* easy = curl->easyInit();
    if (!easy) return "The transfer could not be set up.";
    r.easy_ = easy;
    using Write = size_t (*)(char*, size_t, size_t, void*);
    // Curl takes a plain function pointer through a variadic call, so the lambda captures nothing
    // and is converted here; the request comes in as `user`. Curl calls it once for each piece of
    // the reply.
    Write receive = [](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* self = static_cast<WebRequest*>(user);
        size_t n = size * count;
        // Returning less than was offered stops the transfer with a write error.
        if (self->text_.size() + n > WebRequestSystem::MAX_REPLY_BYTES) {
            // The limit is 4194304 bytes: with 4194300 held, a piece of 4 still fits and one of 5
            // stops the transfer. The flag tells this stop from other write errors.
            self->tooLarge_ = true;
            return 0;
        }
        self->text_.append(data, n);
        return n;
    };
    curl->easySetopt(easy, CURLOPT_URL, r.url_.c_str());
    curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Curl reads these variadic numbers as long milliseconds, so 2.5 seconds must arrive as 2500L.
    curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(r.connectTimeout_ * 1000));
    curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, long(r.totalTimeout_ * 1000));
    // Only the web: a redirect must not lead a transfer to a file or another protocol.
    curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl->easySetopt(easy, CURLOPT_WRITEDATA, &r);
    // Curl writes into this buffer during the transfer, so the request has to outlive its easy
    // handle.
    curl->easySetopt(easy, CURLOPT_ERRORBUFFER, r.transportError_);
    curl->easySetopt(easy, CURLOPT_USERAGENT, "Quillory");
    curl->easySetopt(easy, CURLOPT_PRIVATE, &r);
    if (r.method_ == WebRequest::Method::Post) {
        curl_slist* headers = curl->slistAppend(nullptr, "Content-Type: application/x-www-form-urlencoded");
        r.headers_ = headers;
        curl->easySetopt(easy, CURLOPT_HTTPHEADER, headers);
        // Unlike the address, the body is not copied by curl: body_ must stay unchanged until the
        // transfer ends.
        curl->easySetopt(easy, CURLOPT_POSTFIELDS, r.body_.c_str());
        curl->easySetopt(easy, CURLOPT_POSTFIELDSIZE, long(r.body_.size()));
    }
    return {};
}

void WebTransport::close(WebRequest& r) {
    // The easy handle goes first because it still refers to the header list.
    if (r.easy_) r.curl_->easyCleanup(static_cast<CURL*>(r.easy_));
    if (r.headers_) r.curl_->slistFreeAll(static_cast<curl_slist*>(r.headers_));
}

WebTransport::Ending WebTransport::ending(WebRequest& r, int code, const char* transportError) {
    auto* easy = static_cast<CURL*>(r.easy_);
    Ending out;
    r.curl_->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &out.status);
    // A 404 also counts as replied, since curl reports CURLE_OK for any complete reply here; the
    // status tells them apart.
    out.replied = code == CURLE_OK;
    out.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    if (out.timedOut) r.curl_->easyGetinfo(easy, CURLINFO_TOTAL_TIME, &out.elapsed);
    if (!out.replied)
        out.message = (transportError && *transportError) ? transportError : r.curl_->easyStrerror(CURLcode(code));
    return out;
}

// Rebuilds the address from its parsed scheme, host and port alone, so a user name, password, path
// or query never gets into the text.
std::string WebTransport::where(const WebRequest& r) {
    const CurlLibrary* curl = r.curl_ ? r.curl_ : CurlLibrary::current();
    if (!curl) return {};
    std::string out = "(unreadable address)";
    CURLU* u = curl->url();
    if (!u) return out;
    if (curl->urlSet(u, CURLUPART_URL, r.url_.c_str(), 0) == CURLUE_OK) {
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

bool WebTransport::limitsConnect() { return true; }

bool WebTransport::attach(WebRequestSystem& s, WebRequest& r) {
    const CurlLibrary* curl = r.curl_;
    if (!curl) return false;
    // The multi handle belongs to one library; another is taken up only with nothing in flight.
    if (curl != s.curl_ || !s.multi_) {
        if (!s.active_.empty()) {
            Log::warning("Web transfers of " + s.curl_->file() + " are in flight; one of " + curl->file() + " cannot join them");
            return false;
        }
        // s.curl_ is still the library that made the old multi handle, so the cleanup must come
        // before the new one is stored.
        if (s.multi_) s.curl_->multiCleanup(static_cast<CURLM*>(s.multi_));
        s.curl_ = curl;
        s.multi_ = curl->multiInit();
        if (!s.multi_) return false;
    }
    return s.curl_->multiAddHandle(static_cast<CURLM*>(s.multi_), static_cast<CURL*>(r.easy_)) == CURLM_OK;
}

void WebTransport::detach(WebRequestSystem& s, WebRequest& r) {
    if (s.curl_) s.curl_->multiRemoveHandle(static_cast<CURLM*>(s.multi_), static_cast<CURL*>(r.easy_));
}

std::vector<WebTransport::Ended> WebTransport::step(WebRequestSystem& s) {
    std::vector<Ended> ended;
    auto* multi = static_cast<CURLM*>(s.multi_);
    int running = 0;
    s.curl_->multiPerform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = s.curl_->multiInfoRead(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message names only the easy handle, so the request is found by comparing handles.
        // The pointers handed back are valid only while active_ or another owner keeps the
        // requests.
        for (auto& r : s.active_)
            if (r->easy_ == msg->easy_handle) ended.push_back({r.get(), int(msg->data.result)});
    }
    return ended;
}

void WebTransport::shutdown(WebRequestSystem& s) {
    if (s.curl_) s.curl_->multiCleanup(static_cast<CURLM*>(s.multi_));
}

}  // namespace engine
