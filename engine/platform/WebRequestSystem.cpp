#include "engine/platform/WebRequestSystem.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebTransport.h"

// The frame loop's side of web transfers, the same in every build; WebTransport moves them.

namespace engine {

WebRequestSystem& WebRequestSystem::get() {
    static WebRequestSystem system;
    return system;
}

WebRequestSystem::WebRequestSystem() { World::get().addSystem(this); }

WebRequestSystem::~WebRequestSystem() {
    World::get().removeSystem(this);
    for (auto& r : active_) WebTransport::detach(*this, *r);
    active_.clear();
    WebTransport::shutdown(*this);
}

void WebRequestSystem::add(std::shared_ptr<WebRequest> request) {
    if (!WebTransport::attach(*this, *request)) {
        request->result_ = WebRequest::Result::ConnectionError;
        request->error_ = "The transfer could not be started.";
        Log::warning("Web request to " + request->where() + " failed: " + request->error_);
        if (request->done_) request->done_(*request);
        return;
    }
    active_.push_back(std::move(request));
}

void WebRequestSystem::remove(WebRequest& request) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r.get() == &request; });
    if (it == active_.end()) return;
    WebTransport::detach(*this, request);
    active_.erase(it);
}

void WebRequestSystem::dropOrphans() {
    for (size_t i = 0; i < active_.size();) {
        if (active_[i]->ownerGone()) {
            auto r = active_[i];
            WebTransport::detach(*this, *r);
            active_.erase(active_.begin() + long(i));
            r->result_ = WebRequest::Result::Aborted;
            r->error_ = "Aborted";
        } else {
            ++i;
        }
    }
}

size_t WebRequestSystem::finishInFlight(double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (poll(); !active_.empty() && std::chrono::steady_clock::now() < until; poll())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    size_t dropped = active_.size();
    if (dropped == 0) return 0;
    std::string where;
    for (auto& r : active_) {
        where += (where.empty() ? "" : ", ") + r->where();
        WebTransport::detach(*this, *r);
        r->result_ = WebRequest::Result::Aborted;
        r->error_ = "Aborted";
    }
    active_.clear();
    Log::warning(std::to_string(dropped) + " web request(s) still unfinished at the end were dropped: " + where);
    return dropped;
}

void WebRequestSystem::poll() {
    dropOrphans();
    if (active_.empty()) return;
    std::vector<std::shared_ptr<WebRequest>> ended;
    for (const WebTransport::Ended& e : WebTransport::step(*this)) {
        auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r.get() == e.request; });
        if (it == active_.end()) continue;
        auto r = *it;
        active_.erase(it);
        WebTransport::detach(*this, *r);
        r->finish(e.code, r->transportError_);
        ended.push_back(std::move(r));
    }
    // Callbacks last: they may start new transfers.
    for (auto& r : ended)
        if (r->done_ && !r->ownerGone()) r->done_(*r);
}

}  // namespace engine
