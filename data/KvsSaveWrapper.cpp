/*
 * Turns records into Base64 text and back, and forwards keyed reads and writes to one
 * SaveFileStore. The header's templates call encode on the bytes from RecordWriter and decode
 * before RecordReader builds the typed record, so a record lies in the store as a string under its
 * key. Calls that touch the store fetch it through store(), which is where a change of data folder
 * takes effect.
 */
#include "data/KvsSaveWrapper.h"

#include <memory>

#include "engine/platform/Base64.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SaveFileStore.h"

namespace Quillory {

namespace {

// The store of the current data folder; a new folder (a test, --data-dir) gets a new store.
engine::SaveFileStore& store() {
    static std::unique_ptr<engine::SaveFileStore> current;
    std::filesystem::path file = engine::DataFolder::path() / KvsSaveWrapper::FILE_NAME;
    // Replacing the store destroys the old one, so a reference returned earlier must not be used
    // after the folder has changed.
    if (!current || current->path() != file) {
        current = std::make_unique<engine::SaveFileStore>(file);
        // A save that fails (a full disk) must not cost the progress it held: it waits in
        // memory, where the next scene finds it, for the next save point to write it.
        current->setKeepsUnsavedChanges(true);
    }
    return *current;
}

}  // namespace

std::string KvsSaveWrapper::encode(const std::vector<uint8_t>& bytes) { return engine::Base64::encode(bytes); }

// Bad Base64 and unparsable bytes raise the same error, so callers need to handle only one;
// whether the value is the wanted type is checked later, in deserialize.
engine::RecordValue KvsSaveWrapper::decode(std::string_view text) {
    auto bytes = engine::Base64::decode(text);
    if (!bytes) throw engine::EngineError(DESERIALIZE_ERROR);
    auto value = engine::RecordReader::parse(std::move(*bytes));
    if (!value) throw engine::EngineError(DESERIALIZE_ERROR);
    return std::move(*value);
}

bool KvsSaveWrapper::hasKey(std::string_view key) { return store().hasKey(key); }

std::optional<std::string> KvsSaveWrapper::getPreviousString(std::string_view key) {
    auto value = store().previousValue(key);
    if (!value) return std::nullopt;
    // A previous value that is not text, such as an int, counts as absent.
    if (auto* text = std::get_if<std::string>(&*value)) return *text;
    return std::nullopt;
}

std::string KvsSaveWrapper::getString(std::string_view key, std::string fallback) {
    return store().getString(key, std::move(fallback));
}
int32_t KvsSaveWrapper::getInt(std::string_view key, int32_t fallback) { return store().getInt(key, fallback); }
float KvsSaveWrapper::getFloat(std::string_view key, float fallback) { return store().getFloat(key, fallback); }
bool KvsSaveWrapper::getBool(std::string_view key, bool fallback) { return store().getBool(key, fallback); }

bool KvsSaveWrapper::setString(std::string_view key, std::string text) { return store().setString(key, std::move(text)); }
bool KvsSaveWrapper::setInt(std::string_view key, int32_t value) { return store().setInt(key, value); }
bool KvsSaveWrapper::setFloat(std::string_view key, float value) { return store().setFloat(key, value); }
bool KvsSaveWrapper::setBool(std::string_view key, bool value) { return store().setBool(key, value); }
bool KvsSaveWrapper::deleteKey(std::string_view key) { return store().deleteKey(key); }
bool KvsSaveWrapper::deleteAll() { return store().deleteFile(); }

std::string KvsSaveWrapper::getKvsFilePath() { return (engine::DataFolder::path() / FILE_NAME).string(); }

void KvsSaveWrapper::saveForce() {}

bool KvsSaveWrapper::batch(const std::function<void()>& writes) {
    // This reference serves the whole batch, so `writes` must not switch the data folder.
    engine::SaveFileStore& s = store();
    s.beginBatch();
    try {
        writes();
    } catch (...) {
        // Ends the batch before the exception goes on to the caller; endBatch is not reached then.
        s.abortBatch();
        throw;
    }
    return s.endBatch();
}

void KvsSaveWrapper::keepDamagedCopy() { store().keepDamagedCopy(); }

}  // namespace Quillory
