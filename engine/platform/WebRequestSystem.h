#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class CurlLibrary;
class WebRequest;

// Runs every web transfer through the platform's WebTransport (on the desktop one curl multi
// handle, made with the first transfer), advanced without waiting at the start of each frame;
// finished transfers call back from there.
// Transfers whose owner has died are dropped on the next frame or at once on a scene load.
class WebRequestSystem : public System {
public:
    // Largest reply body kept; a longer reply fails the transfer.
    static constexpr size_t MAX_REPLY_BYTES = 4 << 20;

    static WebRequestSystem& get();
    size_t inFlight() const { return active_.size(); }
    // One non-blocking step of every transfer and the callbacks of those that ended.
    void poll();
    // At the program's end: steps the transfers still in flight until they end or `seconds`
    // have passed, then drops the rest (said in the log); how many were dropped.
    size_t finishInFlight(double seconds);

    void beginFrame() override { poll(); }
    void sceneUnloaded() override { dropOrphans(); }

    void add(std::shared_ptr<WebRequest> request);
    void remove(WebRequest& request);

    ~WebRequestSystem() override;

private:
    friend class WebTransport;
    WebRequestSystem();
    void dropOrphans();
    // The desktop transport's multi handle and the library it belongs to.
    const CurlLibrary* curl_ = nullptr;
    void* multi_ = nullptr;
    std::vector<std::shared_ptr<WebRequest>> active_;
};

}  // namespace engine
