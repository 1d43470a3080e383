/*
 * Passes reads straight to the engine's current preferences store and sends writes through a few
 * base setters that also flush. Booleans travel as integers, defaults are written before they are
 * read, and counters are a read followed by a write of the same key. Both ways of deleting a key
 * end in removeKey; the public one logs first.
 */
#include "data/SaveWrapper.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

namespace {
engine::PrefsStore& prefs() { return engine::PrefsStore::current(); }
}  // namespace

bool SaveWrapper::hasKey(std::string_view key) { return prefs().hasKey(key); }
// Any stored integer other than 1, such as 2 or -1, reads as false.
bool SaveWrapper::getBool(std::string_view key) { return prefs().getInt(key) == 1; }
int32_t SaveWrapper::getInt(std::string_view key) { return prefs().getInt(key); }
float SaveWrapper::getFloat(std::string_view key) { return prefs().getFloat(key); }
std::string SaveWrapper::getString(std::string_view key) { return prefs().getString(key); }

bool SaveWrapper::getBool(std::string_view key, bool val) {
    setDefaultBool(key, val);
    return getBool(key);
}

// A default sticks once it has been used: for a missing key, a call with 5 and then one with 9
// both return 5, because the first call stored it.
int32_t SaveWrapper::getInt(std::string_view key, int32_t val) {
    setDefaultInt(key, val);
    return getInt(key);
}

float SaveWrapper::getFloat(std::string_view key, float val) {
    setDefaultFloat(key, val);
    return getFloat(key);
}

std::string SaveWrapper::getString(std::string_view key, const std::string& val) {
    setDefaultString(key, val);
    return getString(key);
}

void SaveWrapper::setDefaultBool(std::string_view key, bool val) {
    if (!hasKey(key)) setBool(key, val);
}

void SaveWrapper::setDefaultInt(std::string_view key, int32_t val) {
    if (!hasKey(key)) setInt(key, val);
}

void SaveWrapper::setDefaultFloat(std::string_view key, float val) {
    if (!hasKey(key)) setFloat(key, val);
}

void SaveWrapper::setDefaultString(std::string_view key, const std::string& val) {
    if (!hasKey(key)) setString(key, val);
}

void SaveWrapper::setBool(std::string_view key, bool value) { setInt(key, value ? 1 : 0); }

// Each call costs a flush of the store, so a loop over many keys flushes once per key.
void SaveWrapper::setInt(std::string_view key, int32_t value) {
    prefs().setInt(key, value);
    prefs().save();
}

void SaveWrapper::setFloat(std::string_view key, float value) {
    prefs().setFloat(key, value);
    prefs().save();
}

void SaveWrapper::setString(std::string_view key, const std::string& value) {
    prefs().setString(key, value);
    prefs().save();
}

namespace {
// Counters wrap around at the ends of the 32-bit range instead of overflowing.
int32_t wrappingAdd(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
}  // namespace

// At 2147483647 the next increment stores -2147483648. The sum is taken in unsigned arithmetic
// because signed overflow is undefined in C++.
void SaveWrapper::incrementInt(std::string_view key) { setInt(key, wrappingAdd(getInt(key), 1)); }
void SaveWrapper::decrementInt(std::string_view key) { setInt(key, wrappingAdd(getInt(key), -1)); }
void SaveWrapper::attachInt(std::string_view key, int32_t value) { setInt(key, wrappingAdd(getInt(key), value)); }
void SaveWrapper::attachFloat(std::string_view key, float value) { setFloat(key, getFloat(key) + value); }

// The quiet removal, which setData uses for an absent record, where dropping the key is normal and
// needs no error line in the log.
void SaveWrapper::removeKey(std::string_view key) {
    prefs().deleteKey(key);
    prefs().save();
}

void SaveWrapper::deleteKey(std::string_view key) {
    Log::error("!!! Delete Key !!!");
    removeKey(key);
}

void SaveWrapper::deleteAll() {
    Log::error("!!! Delete All !!!");
    prefs().deleteAll();
    prefs().save();
}
