/*
 * Provides three loopback endpoints for network tests: an HTTP server with scripted replies, a
 * socket that takes connections but stays silent, and a port that refuses them. The HTTP server
 * listens on its own thread and runs its handlers on the library's worker threads; they meet the
 * test's calls in Impl, under its mutex. A request is recorded first, waits if a hold is on, and
 * only then looks up its reply, so a reply set during the hold is the one it gets.
 */
#include "engine/testing/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace engine {

// The fields from `requests` down are touched only with the mutex held.
struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::condition_variable released;
    std::vector<Request> requests;
    // Status, body and content type, keyed by path without the query.
    std::map<std::string, std::tuple<int, std::string, std::string>> replies;
    bool holding = false;
    int held = 0;
    uint64_t generation = 0;  // each release() lets every waiting request go
    bool stopping = false;
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    Impl* s = impl_.get();
    auto handle = [s](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(s->mutex);
        s->requests.push_back({req.method, req.target, req.path, req.body, req.get_header_value("Content-Type")});
        if (s->holding) {
            ++s->held;
            // Waiting for a new generation, not for `holding` to turn false, frees this request
            // even if hold() follows release() at once: it noted 3, release() made it 4, and the
            // new hold does not matter. The wait gives up the mutex, so other handlers and the
            // test's calls carry on meanwhile.
            uint64_t gen = s->generation;
            s->released.wait(lock, [&] { return s->generation != gen || s->stopping; });
            --s->held;
        }
        // The query is not part of the key: "/a?x=1" gets the reply set for "/a".
        auto it = s->replies.find(req.path);
        if (it == s->replies.end()) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        auto& [status, body, type] = it->second;
        res.status = status;
        res.set_content(body, type.c_str());
    };
    s->server.Get(".*", handle);
    s->server.Post(".*", handle);
    // One request per connection: a client's idle keep-alive would hold up stop() for seconds.
    s->server.set_keep_alive_max_count(1);
    s->port = s->server.bind_to_any_port("127.0.0.1");
    // Without a port no thread is started, and the destructor's joinable() check skips the join.
    if (s->port <= 0) return;
    s->thread = std::thread([s] { s->server.listen_after_bind(); });
    // stop() before the loop runs would be lost and leave the thread serving forever.
    while (!s->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    {
        // Held handlers must be woken before the join, because the server waits for running
        // handlers as it shuts down. Setting the flag under the mutex keeps a handler from missing
        // it between its check and its sleep.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->released.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int LoopbackServer::port() const { return impl_->port; }

std::string LoopbackServer::url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port()) + path; }

void LoopbackServer::reply(const std::string& path, int status, std::string body, std::string contentType) {
    std::lock_guard lock(impl_->mutex);
    // A later reply for the same path replaces the earlier one.
    impl_->replies[path] = {status, std::move(body), std::move(contentType)};
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

void LoopbackServer::hold() {
    std::lock_guard lock(impl_->mutex);
    impl_->holding = true;
}

void LoopbackServer::release() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->holding = false;
        ++impl_->generation;
    }
    impl_->released.notify_all();
}

int LoopbackServer::held() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->held;
}

namespace {
// Binds without listening; the callers decide on that. Returns 0 on failure, but `fd` may still be
// open then, so the caller owns it whenever it is not negative.
int listenOnLoopback(int& fd) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return 0;
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}
}  // namespace

SilentServer::SilentServer() {
    port_ = listenOnLoopback(socket_);
    // accept() is never called, so finished connections sit in the kernel's queue; the backlog
    // bounds how many fit.
    if (socket_ >= 0) ::listen(socket_, 64);
}

SilentServer::~SilentServer() {
    if (socket_ >= 0) ::close(socket_);
}

std::string SilentServer::url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

int refusingPort() {
    // Bound but never listening: the port stays ours, so nothing else can start listening on
    // it while the test runs, and connections to it are refused.
    static int fd = -1;
    // `fd` comes first because this initialiser fills it. Both are static, so the port is bound
    // once and each call returns the same number.
    static int port = listenOnLoopback(fd);
    return port;
}

}  // namespace engine
