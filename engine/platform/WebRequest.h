#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class CurlLibrary;

// One HTTP transfer, run by the frame loop without blocking it (WebRequestSystem). Every
// transfer has an owner: a scene object or component, whose death drops the transfer without
// calling back, or the process. Completion callbacks run on the main thread at the start of
// a frame. Log lines and error texts name only the scheme, host and port of the address, never
// its path or query, which may carry secrets.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Form = std::vector<std::pair<std::string, std::string>>;
    using Callback = std::function<void(const WebRequest&)>;
    enum class Method { Get, Post };
    enum class Result { NotStarted, InProgress, Success, ConnectionError, ProtocolError, Aborted };

    static std::shared_ptr<WebRequest> get(std::string url);
    // A POST of `form` as application/x-www-form-urlencoded.
    static std::shared_ptr<WebRequest> post(std::string url, const Form& form);
    // The form's encoding: letters, digits and "*-._" as they are, a space as "+", every other
    // byte as %XX.
    static std::string encodeForm(const Form& form);

    // Timeouts in seconds; until set, the settings "web.connect_timeout" (3) and
    // "web.timeout" (10).
    void setTimeouts(double connectSeconds, double totalSeconds);

    // Starts the transfer on behalf of `owner`. An owner already gone starts nothing.
    void send(Ref<Object> owner, Callback done = {});
    // Starts a transfer that lives as long as the process.
    void sendForProcess(Callback done = {});
    // Stops the transfer; its callback is not called.
    void abort();

    bool isDone() const { return result_ != Result::NotStarted && result_ != Result::InProgress; }
    Result result() const { return result_; }
    bool isNetworkError() const { return result_ == Result::ConnectionError; }
    bool isHttpError() const { return result_ == Result::ProtocolError; }
    bool timedOut() const { return timedOut_; }
    long responseCode() const { return status_; }
    const std::string& text() const { return text_; }
    // Empty on success; the transport's message or "HTTP error N".
    const std::string& error() const { return error_; }
    Method method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::string& body() const { return body_; }
    // "scheme://host:port" of the address, for log lines.
    std::string where() const;
    double connectTimeout() const { return connectTimeout_; }
    double totalTimeout() const { return totalTimeout_; }

    WebRequest(Method method, std::string url, std::string body);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

private:
    friend class WebRequestSystem;
    friend class WebTransport;
    void start(Ref<Object> owner, bool processOwned, Callback done);
    void finish(int transportCode, const char* transportError);
    bool ownerGone() const { return !processOwned_ && !owner_.valid(); }

    Method method_;
    std::string url_;
    std::string body_;
    double connectTimeout_ = -1;
    double totalTimeout_ = -1;
    Result result_ = Result::NotStarted;
    bool timedOut_ = false;
    bool tooLarge_ = false;
    long status_ = 0;
    std::string text_;
    std::string error_;
    Ref<Object> owner_;
    bool processOwned_ = false;
    Callback done_;
    // What the transport (WebTransport) keeps of the transfer.
    const CurlLibrary* curl_ = nullptr;  // the library the transfer was set up with
    void* easy_ = nullptr;
    void* headers_ = nullptr;
    char transportError_[256] = {};
    // The browser build's fetch reports between frames: that it ended, whether it got no reply,
    // and when it began (for telling a timeout).
    bool ended_ = false;
    bool transportFailed_ = false;
    double startedAt_ = 0;
};

}  // namespace engine
