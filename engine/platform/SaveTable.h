#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The contents of a save store, as compact as its file: the entries stay in the bytes of the
// file last read or written, found through an index of their offsets sorted by key, and the
// changes made since lie over them until the next write. A map of every key would cost some
// twenty times the file (a save of millions of tiny keys ran to gigabytes).
class SaveTable {
public:
    using Value = std::variant<std::string, int32_t, float, bool>;

    // A whole store file, checked entry by entry; absent (with the reason) unless it is intact.
    static std::optional<SaveTable> parse(std::vector<uint8_t> file, std::string* error = nullptr);

    bool has(std::string_view key) const;
    std::optional<Value> get(std::string_view key) const;
    size_t size() const;
    std::vector<std::string> keys() const;
    // Every key and value in key order.
    template <class Visit>
    void each(Visit&& visit) const;

    void set(std::string_view key, Value value);
    void erase(std::string_view key);
    void clear();

    // The changes since the last write, to be put back when that write fails.
    struct Changes {
        std::map<std::string, std::optional<Value>, std::less<>> over;
        bool cleared = false;
    };
    const Changes& changes() const { return changes_; }
    void restore(Changes changes) { changes_ = std::move(changes); }

    // The CRC-32 that closes a store file, over everything before it.
    static uint32_t checksum(std::span<const uint8_t> bytes);

    // The whole table as a store file.
    std::vector<uint8_t> encode() const;
    // The bytes just written (made by encode) become the table's own, with no changes over them.
    void rebase(std::vector<uint8_t> file);

private:
    std::string_view keyAt(uint32_t offset) const;
    Value valueAt(uint32_t offset) const;
    // The base entry of `key`, or the index's end.
    std::vector<uint32_t>::const_iterator find(std::string_view key) const;
    bool reindex(std::string* error);

    std::shared_ptr<const std::vector<uint8_t>> file_;
    std::vector<uint32_t> index_;
    Changes changes_;
};

template <class Visit>
void SaveTable::each(Visit&& visit) const {
    auto over = changes_.over.begin();
    auto base = changes_.cleared ? index_.end() : index_.begin();
    while (base != index_.end() || over != changes_.over.end()) {
        std::string_view baseKey = base != index_.end() ? keyAt(*base) : std::string_view();
        if (over != changes_.over.end() && (base == index_.end() || std::string_view(over->first) <= baseKey)) {
            if (base != index_.end() && std::string_view(over->first) == baseKey) ++base;
            if (over->second) visit(std::string_view(over->first), *over->second);
            ++over;
        } else {
            visit(baseKey, valueAt(*base));
            ++base;
        }
    }
}

}  // namespace engine
