#pragma once
#include <any>
#include <map>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

// The data table of a named message or notification: values by key, of any type.
class Table {
public:
    Table() = default;
    Table(std::initializer_list<std::pair<const std::string, std::any>> init) : values_(init) {}

    void set(const std::string& key, std::any value) { values_[key] = std::move(value); }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // The value under `key` when it holds a T, else `fallback`.
    template <class T>
    T get(const std::string& key, T fallback = T{}) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        return fallback;
    }
    size_t size() const { return values_.size(); }

private:
    std::map<std::string, std::any> values_;
};

// A named message: handlers registered under `name` receive it (notifications, button
// bindings, "setup" calls from layouts).
struct Message {
    std::string name;
    Ref<Object> sender;
    Table data;
};

}  // namespace engine
