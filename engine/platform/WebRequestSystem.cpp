#include "engine/platform/WebRequestSystem.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/CurlLibrary.h"
#include "engine/platform/WebRequest.h"

namespace engine {

WebRequestSystem& WebRequestSystem::get() {
    static WebRequestSystem system;
    return system;
}

WebRequestSystem::WebRequestSystem() { World::get().addSystem(this); }

WebRequestSystem::~WebRequestSystem() {
    World::get().removeSystem(this);
    if (!curl_) return;
    for (auto& r : active_) curl_->multiRemoveHandle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r->easy_));
    active_.clear();
    curl_->multiCleanup(static_cast<CURLM*>(multi_));
}

bool WebRequestSystem::useLibrary(const CurlLibrary* curl) {
    if (!curl) return false;
    if (curl == curl_ && multi_) return true;
    if (!active_.empty()) {
        Log::warning("Web transfers of " + curl_->file() + " are in flight; one of " + curl->file() + " cannot join them");
        return false;
    }
    if (multi_) curl_->multiCleanup(static_cast<CURLM*>(multi_));
    curl_ = curl;
    multi_ = curl->multiInit();
    return multi_ != nullptr;
}

void WebRequestSystem::add(std::shared_ptr<WebRequest> request) {
    if (!useLibrary(request->curl_) ||
        curl_->multiAddHandle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->easy_)) != CURLM_OK) {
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
    curl_->multiRemoveHandle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.easy_));
    active_.erase(it);
}

void WebRequestSystem::dropOrphans() {
    for (size_t i = 0; i < active_.size();) {
        if (active_[i]->ownerGone()) {
            auto r = active_[i];
            curl_->multiRemoveHandle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r->easy_));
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
        curl_->multiRemoveHandle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r->easy_));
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
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_->multiPerform(multi, &running);
    std::vector<std::shared_ptr<WebRequest>> ended;
    int left = 0;
    while (CURLMsg* msg = curl_->multiInfoRead(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r->easy_ == msg->easy_handle; });
        if (it == active_.end()) continue;
        auto r = *it;
        active_.erase(it);
        curl_->multiRemoveHandle(multi, msg->easy_handle);
        r->finish(int(msg->data.result), r->transportError_);
        ended.push_back(std::move(r));
    }
    // Callbacks last: they may start new transfers.
    for (auto& r : ended)
        if (r->done_ && !r->ownerGone()) r->done_(*r);
}

}  // namespace engine
