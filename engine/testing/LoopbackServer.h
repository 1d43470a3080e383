#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An HTTP server on 127.0.0.1 at a port the system picks, serving from its own thread, that
// stands in for an outside endpoint in tests and benchmarks. It records every request and
// answers each path as told (404 otherwise); it can hold requests unanswered until released.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string target;  // path and query exactly as sent
        std::string path;
        std::string body;
        std::string contentType;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const;
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path) const;
    void reply(const std::string& path, int status, std::string body, std::string contentType = "application/json");
    std::vector<Request> requests() const;
    // Requests arriving from now on wait, unanswered, until release() or the server's end.
    void hold();
    void release();
    // Requests that have arrived and are waiting in hold().
    int held() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A port that accepts connections and never says a word: the kernel completes the handshake
// for the listening socket, nothing ever reads or answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port() const { return port_; }
    std::string url(const std::string& path) const;

private:
    int socket_ = -1;
    int port_ = 0;
};

// A loopback port with nothing listening on it: connections are refused.
int refusingPort();

}  // namespace engine
