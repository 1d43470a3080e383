#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/SaveFileStore.h"

namespace engine {

// The engine's preferences: integers, floats and texts under string keys in a file of their
// own. Changes are held in memory until save(), which writes them atomically and durably
// (the same file rules as SaveFileStore).
class PrefsStore {
public:
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();

    // The preferences of the current data folder ("Preferences.kvs"), reopened when the data
    // folder changes.
    static PrefsStore& current();
    static constexpr const char* FILE_NAME = "Preferences.kvs";

    const std::filesystem::path& path() const { return store_.path(); }

    bool hasKey(std::string_view key);
    // The value, or the fallback when the key is missing or holds another type.
    int32_t getInt(std::string_view key, int32_t fallback = 0);
    float getFloat(std::string_view key, float fallback = 0);
    std::string getString(std::string_view key, std::string fallback = {});

    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    void deleteKey(std::string_view key);
    // Removes every key and the file with the copies kept beside it, at once (held changes are dropped).
    void deleteAll();
    // How many wipes this process has made (a window placed before a data reset is not kept after it).
    static int wipes() { return wipes_; }

    // Writes the held changes; false when they could not be written (they are then dropped).
    bool save();

private:
    void hold();
    SaveFileStore store_;
    bool holding_ = false;
    static inline int wipes_ = 0;
};

}  // namespace engine
