#pragma once
#include <string>
#include <vector>

#include "engine/core/Message.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

// Channels by name: an observer subscribes a component to a channel; a post calls that
// component's handler of the channel's name, synchronously, in subscription order.
// Observers whose object has died are skipped and forgotten.
class NotificationCenter {
public:
    static NotificationCenter& defaultCenter();

    // Subscribing twice to one channel is one subscription; an absent observer is ignored.
    void addObserver(Ref<Component> observer, const std::string& name);
    void removeObserver(Ref<Component> observer, const std::string& name);
    // From every channel.
    void removeObserver(Ref<Component> observer);
    // Calls the handler named `name` of each living observer of that channel, with the list
    // of observers as it was when the post began.
    void post(Ref<Object> sender, const std::string& name, Table data = {});
    // Living observers of the channel.
    size_t observerCount(const std::string& name) const;
    void clear() { observers_.clear(); }

private:
    struct Entry {
        std::string name;
        Ref<Component> observer;
    };
    std::vector<Entry> observers_;
};

}  // namespace engine
