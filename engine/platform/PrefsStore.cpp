/*
 * Gathers preference changes into one open SaveFileStore batch, so a run of setters costs a single
 * file write. The first change opens the batch, getters already see the held values, and save()
 * closes it. Destruction without save() drops them.
 */
#include "engine/platform/PrefsStore.h"

#include <memory>

#include "engine/platform/DataFolder.h"

namespace engine {

PrefsStore::PrefsStore(std::filesystem::path file) : store_(std::move(file)) {}

PrefsStore::~PrefsStore() = default;

PrefsStore& PrefsStore::current() {
    static std::unique_ptr<PrefsStore> prefs;
    std::filesystem::path file = DataFolder::path() / FILE_NAME;
    // A changed folder destroys the old object and its unsaved changes, so callers must not keep
    // the reference.
    if (!prefs || prefs->path() != file) prefs = std::make_unique<PrefsStore>(file);
    return *prefs;
}

void PrefsStore::hold() {
    // Batches nest: a second beginBatch would make the depth 2, and save()'s single endBatch would
    // write nothing.
    if (holding_) return;
    store_.beginBatch();
    holding_ = true;
}

bool PrefsStore::hasKey(std::string_view key) { return store_.hasKey(key); }
int32_t PrefsStore::getInt(std::string_view key, int32_t fallback) { return store_.getInt(key, fallback); }
float PrefsStore::getFloat(std::string_view key, float fallback) { return store_.getFloat(key, fallback); }
std::string PrefsStore::getString(std::string_view key, std::string fallback) {
    return store_.getString(key, std::move(fallback));
}

void PrefsStore::setInt(std::string_view key, int32_t value) {
    hold();
    store_.setInt(key, value);
}

void PrefsStore::setFloat(std::string_view key, float value) {
    hold();
    store_.setFloat(key, value);
}

void PrefsStore::setString(std::string_view key, std::string value) {
    hold();
    store_.setString(key, std::move(value));
}

void PrefsStore::deleteKey(std::string_view key) {
    hold();
    store_.deleteKey(key);
}

void PrefsStore::deleteAll() {
    // A wipe takes the kept generation and damaged copies with it, and is on the disk at once.
    if (holding_) store_.abortBatch();
    // Left true, the next setter would skip beginBatch and write straight to disk.
    holding_ = false;
    store_.deleteFile();
    ++wipes_;
}

bool PrefsStore::save() {
    if (!holding_) return true;
    // Cleared before the result is known, because endBatch closes the batch even when writing
    // fails.
    holding_ = false;
    return store_.endBatch();
}

}  // namespace engine
