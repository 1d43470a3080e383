#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners of a widget event (a click, a new slider value). Each added listener gets an id
// by which it can be removed again; the layout's handler binding is kept apart from these.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    int addListener(Listener listener) {
        listeners_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Listeners added or removed while it runs take effect from the next invoke.
    void invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy) l.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
