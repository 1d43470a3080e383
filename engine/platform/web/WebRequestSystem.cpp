/*
 * Keeps the browser fetches in flight and hands their results over at the start of a frame. The
 * fetch callbacks only raise ended_ on a request; poll() drops the requests whose owner is gone,
 * closes and finishes the ended ones, and runs their callbacks last. active_ holds a shared
 * pointer to each request until it is taken out.
 */
#include "engine/platform/WebRequestSystem.h"

#include <emscripten/fetch.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"

namespace engine {

// The browser runs every fetch itself; this keeps the ones in flight and hands over those the
// browser has ended, at the start of a frame.
WebRequestSystem& WebRequestSystem::get() {
    static WebRequestSystem system;
    return system;
}

WebRequestSystem::WebRequestSystem() { World::get().addSystem(this); }

namespace {
// Takes the pointer by reference so that the request's own easy_ becomes null and its destructor
// does not close the fetch again.
void letGo(WebRequest& request, void*& fetch) {
    if (auto* f = static_cast<emscripten_fetch_t*>(fetch)) {
        f->userData = nullptr;
        emscripten_fetch_close(f);
    }
    fetch = nullptr;
    (void)request;
}
}  // namespace

WebRequestSystem::~WebRequestSystem() {
    World::get().removeSystem(this);
    for (auto& r : active_) letGo(*r, r->easy_);
    active_.clear();
}

bool WebRequestSystem::useLibrary(const CurlLibrary*) { return true; }

void WebRequestSystem::add(std::shared_ptr<WebRequest> request) { active_.push_back(std::move(request)); }

void WebRequestSystem::remove(WebRequest& request) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& r) { return r.get() == &request; });
    if (it == active_.end()) return;
    letGo(request, request.easy_);
    active_.erase(it);
}

void WebRequestSystem::dropOrphans() {
    for (size_t i = 0; i < active_.size();) {
        if (active_[i]->ownerGone()) {
            // This copy keeps the request alive past the erase, so its result can still be set.
            auto r = active_[i];
            letGo(*r, r->easy_);
            active_.erase(active_.begin() + long(i));
            r->result_ = WebRequest::Result::Aborted;
            r->error_ = "Aborted";
        } else {
            ++i;
        }
    }
}

void WebRequestSystem::poll() {
    dropOrphans();
    std::vector<std::shared_ptr<WebRequest>> ended;
    for (size_t i = 0; i < active_.size();) {
        if (!active_[i]->ended_) {
            ++i;
            continue;
        }
        auto r = active_[i];
        // The index stays put after an erase, since the next request has moved into this place.
        active_.erase(active_.begin() + long(i));
        letGo(*r, r->easy_);
        r->finish(r->transportFailed_ ? 1 : 0, r->transportError_);
        ended.push_back(std::move(r));
    }
    // Callbacks last: they may start new transfers.
    for (auto& r : ended)
        if (r->done_ && !r->ownerGone()) r->done_(*r);
}

}  // namespace engine
