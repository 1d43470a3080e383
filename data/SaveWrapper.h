/*
 * Gives typed access to the preferences store, for plain values and for whole records. Records are
 * converted to and from text by KvsSaveWrapper and kept as ordinary strings, so the record
 * templates come down to getString and setString on one key. Reading turns the engine's error into
 * a standard one, so callers of this class handle std::bad_cast.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "data/KvsSaveWrapper.h"
#include "engine/platform/EngineError.h"

// The engine's preferences store, which the game only wipes on a data reset. Every setter
// writes and flushes at once. Booleans are stored as the integers 1 and 0.
class SaveWrapper {
public:
    // Tells a missing key from a stored 0, false or empty text; the defaults and the record
    // readers depend on it.
    static bool hasKey(std::string_view key);
    static bool getBool(std::string_view key);
    static int32_t getInt(std::string_view key);
    static float getFloat(std::string_view key);
    static std::string getString(std::string_view key);
    // Store `val` first when the key is missing, then read.
    static bool getBool(std::string_view key, bool val);
    static int32_t getInt(std::string_view key, int32_t val);
    static float getFloat(std::string_view key, float val);
    static std::string getString(std::string_view key, const std::string& val);

    // These write only when the key is missing, so calling them again at a later start does not
    // reset a player's value.
    static void setDefaultBool(std::string_view key, bool val);
    static void setDefaultInt(std::string_view key, int32_t val);
    static void setDefaultFloat(std::string_view key, float val);
    static void setDefaultString(std::string_view key, const std::string& val);

    static void setBool(std::string_view key, bool value);
    static void setInt(std::string_view key, int32_t value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, const std::string& value);
    // The counter methods read the key, change the value and store it with a flush. The integer
    // ones wrap around at the 32-bit limits.
    static void incrementInt(std::string_view key);
    static void decrementInt(std::string_view key);
    static void attachInt(std::string_view key, int32_t value);
    static void attachFloat(std::string_view key, float value);

    static void deleteKey(std::string_view key);
    static void deleteAll();

    // Records as text values, as in KvsSaveWrapper; a value of the wrong kind raises std::bad_cast.
    template <class T>
    static std::shared_ptr<T> getData(std::string_view key) {
        // Without this check a missing key would hand whatever getString returns to the parser; a
        // missing record is an ordinary case and gives null.
        if (!hasKey(key)) return nullptr;
        return deserialize<T>(getString(key));
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> getList(std::string_view key) {
        // A missing key reads as an empty list, so callers can loop over the result without a
        // check of their own.
        if (!hasKey(key)) return {};
        return deserializeList<T>(getString(key));
    }
    template <class T>
    static void setData(std::string_view key, const std::shared_ptr<T>& record) {
        // An absent record leaves no value behind, as in KvsSaveWrapper.
        if (!record) return removeKey(key);
        setString(key, serialize(record));
    }
    template <class T>
    static void setList(std::string_view key, const std::vector<std::shared_ptr<T>>& list) {
        // An empty list is still written as text, so the key exists afterwards; setData with a
        // null record removes the key instead.
        setString(key, serializeList(list));
    }
    template <class T>
    static std::string serialize(const std::shared_ptr<T>& record) {
        return Quillory::KvsSaveWrapper::serialize(record);
    }
    template <class T>
    static std::string serializeList(const std::vector<std::shared_ptr<T>>& list) {
        return Quillory::KvsSaveWrapper::serializeList(list);
    }
    template <class T>
    static std::shared_ptr<T> deserialize(std::string_view text) {
        try {
            // The template argument has to match the type that was stored under the key, since the
            // text is parsed as a T.
            return Quillory::KvsSaveWrapper::deserialize<T>(text);
        } catch (const engine::EngineError&) {
            // Only EngineError is translated, and its message is dropped here. Exceptions of other
            // types pass through unchanged.
            throw std::bad_cast();
        }
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> deserializeList(std::string_view text) {
        try {
            return Quillory::KvsSaveWrapper::deserializeList<T>(text);
        } catch (const engine::EngineError&) {
            throw std::bad_cast();
        }
    }

private:
    // Deletes and flushes like deleteKey but without the error log.
    static void removeKey(std::string_view key);
};
