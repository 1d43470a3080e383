/*
 * Delivers named messages to components through one flat list of name and observer pairs.
 * Subscribing appends, so list order is call order; a post drops dead entries, copies the matching
 * ones and calls each before it returns. The list's Refs do not keep components alive.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Ref<Component> observer, const std::string& name) {
    if (!observer) return;
    for (auto& e : observers_)
        if (e.name == name && e.observer == observer) return;
    observers_.push_back({name, observer});
}

void NotificationCenter::removeObserver(Ref<Component> observer, const std::string& name) {
    std::erase_if(observers_, [&](const Entry& e) { return e.name == name && e.observer == observer; });
}

void NotificationCenter::removeObserver(Ref<Component> observer) {
    // An absent `observer` equals dead entries, since Ref compares living targets, so it sweeps
    // those out.
    std::erase_if(observers_, [&](const Entry& e) { return e.observer == observer; });
}

void NotificationCenter::post(Ref<Object> sender, const std::string& name, Table data) {
    std::erase_if(observers_, [](const Entry& e) { return !e.observer; });
    Message message{name, sender, std::move(data)};
    // Handlers may subscribe or unsubscribe while the post runs; they see the list as it was.
    std::vector<Ref<Component>> targets;
    for (auto& e : observers_)
        if (e.name == name) targets.push_back(e.observer);
    // A handler may destroy a later target, so each Ref is checked again just before its call.
    for (auto& target : targets)
        if (Component* c = target.get()) c->receive(message);
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    // Dead entries can linger until the next post, so they are filtered out here.
    return size_t(std::count_if(observers_.begin(), observers_.end(),
                                [&](const Entry& e) { return e.name == name && e.observer; }));
}

}  // namespace engine
