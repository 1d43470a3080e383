#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A key-value store held as one file: text, 32-bit integer, float and boolean values under
// string keys. Every write is atomic and on the disk when the call returns (see AtomicFile),
// so a crash leaves the complete previous or the complete new state. Each write moves the
// file it replaces, when that one was whole, aside as the previous generation "<name>.prev". A
// file that cannot be read (damaged, truncated, foreign) gives the previous generation's values
// (or an empty store) and is kept as "<name>.damaged" (the ten newest such copies) before the
// first write replaces it; anything but a plain file in its place (a folder) is moved aside under
// such a name before the write; a missing file beside a kept generation (a save cut short between
// its two renames) gives the kept generation's values. The store
// notices when the file changed on disk. Nothing is written while another copy of the game
// owns the data folder (see DataFolder).
class SaveFileStore {
public:
    using Value = std::variant<std::string, int32_t, float, bool>;
    using Values = std::map<std::string, Value, std::less<>>;

    explicit SaveFileStore(std::filesystem::path file);
    ~SaveFileStore();
    SaveFileStore(const SaveFileStore&) = delete;
    SaveFileStore& operator=(const SaveFileStore&) = delete;

    const std::filesystem::path& path() const;

    bool hasKey(std::string_view key);
    std::vector<std::string> keys();
    // Absent when the key is missing.
    std::optional<Value> get(std::string_view key);
    // The stored value, or `fallback` when the key is missing or holds another type.
    std::string getString(std::string_view key, std::string fallback = {});
    int32_t getInt(std::string_view key, int32_t fallback = 0);
    float getFloat(std::string_view key, float fallback = 0);
    bool getBool(std::string_view key, bool fallback = false);

    // False when the file could not be written (logged); the store then holds what the file holds.
    bool set(std::string_view key, Value value);
    bool setString(std::string_view key, std::string value) { return set(key, Value(std::move(value))); }
    bool setInt(std::string_view key, int32_t value) { return set(key, Value(value)); }
    bool setFloat(std::string_view key, float value) { return set(key, Value(value)); }
    bool setBool(std::string_view key, bool value) { return set(key, Value(value)); }
    bool deleteKey(std::string_view key);
    // Removes every key; the file stays, empty.
    bool clear();
    // Removes the file, its previous generation and its damaged copies, and every key.
    bool deleteFile();

    // Writes between beginBatch and the matching endBatch reach the file together, in one
    // atomic write at endBatch (which returns whether it succeeded).
    void beginBatch();
    bool endBatch();
    // Drops every change of the open batch.
    void abortBatch();

    // When set, a write that fails keeps its changes in memory as unsaved (reads see them) and
    // the next write puts them all into the file; unset, a failed write undoes its changes.
    void setKeepsUnsavedChanges(bool keep);
    // True while changes that failed to reach the file wait for the next write.
    bool hasUnsavedChanges() const;

    // True when the file on disk could not be read at the last load.
    bool loadFailed();
    // A caller found a value it cannot use: keep the file as it is now before the next write
    // (and never make it the previous generation).
    void keepDamagedCopy();
    // The key's value in the previous generation; absent when that has no such key or cannot be read.
    std::optional<Value> previousValue(std::string_view key);
    std::filesystem::path previousPath() const;

    static std::vector<uint8_t> encode(const Values& values);
    // Absent (with the reason in `error`) for anything that is not a complete, intact store file.
    static std::optional<Values> decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
    static constexpr size_t MAX_FILE_BYTES = size_t(64) << 20;
    // The CRC-32 that closes a store file, over everything before it (tools re-seal edited files).
    static uint32_t checksum(std::span<const uint8_t> bytes);

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
