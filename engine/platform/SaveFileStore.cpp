#include "engine/platform/SaveFileStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <cstring>

#include <array>
#include <bit>
#include <cerrno>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ByteCodec.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SaveTable.h"

namespace engine {

namespace {

constexpr int MAX_DAMAGED_COPIES = 10;

}  // namespace

struct SaveFileStore::State {
    // What the file looked like when we last read or wrote it, to notice changes made by others.
    struct Stamp {
        bool exists = false;
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        int64_t mtimeNs = 0;
        // Compares all five members, so a file replaced by another of the same size still differs
        // through its inode or its time.
        bool operator==(const Stamp&) const = default;
    };

    static Stamp stampOf(const std::filesystem::path& file) {
        struct stat st {};
        // A failing stat gives the default stamp, so callers see exists == false whatever the
        // error was.
        if (::stat(file.c_str(), &st) != 0) return {};
        // Seconds and nanoseconds are joined into one number: 2 s and 5 ns become 2'000'000'005.
        return {true, st.st_dev, st.st_ino, st.st_size, int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
    }

    std::filesystem::path file;
    SaveTable values;
    SaveTable::Changes beforeBatch;
    Stamp stamp;
    bool loaded = false;
    bool failed = false;       // the last load found a file it could not read
    bool keepCopy = false;     // the file must be kept aside before it is next replaced
    bool fileIsGood = false;   // the file on disk is one this store read whole or wrote itself
    int batchDepth = 0;
    bool batchDirty = false;
    bool keepUnsaved = false;
    bool unsaved = false;      // changes that could not be written wait in `values`
    bool temporariesSwept = false;
    // The kept generation, read when first asked for.
    std::optional<SaveTable> previous;
    Stamp previousStamp;
    bool previousChecked = false;

    // Appends to the whole name instead of replacing the extension, so "a.sav" gives "a.sav.prev"
    // in the same folder.
    std::filesystem::path previousFile() const {
        std::filesystem::path p = file;
        p += ".prev";
        return p;
    }

    void refresh() {
        if ((batchDepth > 0 || unsaved) && loaded) return;
        Stamp now = stampOf(file);
        if (loaded && now == stamp) return;
        load(now);
    }

    static std::optional<SaveTable> readFile(const std::filesystem::path& path, std::string& why) {
        auto bytes = AtomicFile::read(path, MAX_FILE_BYTES, &why);
        if (!bytes) return std::nullopt;
        return SaveTable::parse(std::move(*bytes), &why);
    }

    void load(const Stamp& now) {
        if (!temporariesSwept) {
            // Writers killed between making their temporary and renaming it leave it behind;
            // nobody will ever finish them.
            temporariesSwept = true;
            if (DataFolder::writable())
                AtomicFile::removeStaleTemporaries(file, DataFolder::holdsLockOn(file.parent_path()));
        }
        loaded = true;
        previousChecked = false;
        stamp = now;
        values = SaveTable();
        failed = false;
        keepCopy = false;
        fileIsGood = false;
        std::string why;
        if (!now.exists) {
            // A save stopped between moving the file to its kept name and putting the new one
            // in place: the kept generation is the last whole state.
            if (stampOf(previousFile()).exists)
                if (const auto& kept = previousValues()) {
                    values = *kept;
                    Log::warning("Save store " + file.string() + " is missing beside its previous save (a save was cut short); the previous save is loaded");
                }
            return;
        }
        if (auto decoded = readFile(file, why)) {
            values = std::move(*decoded);
            fileIsGood = true;
            return;
        }
        failed = true;
        keepCopy = true;
        std::string fallbackWhy;
        if (const auto& kept = previousValues()) {
            values = *kept;
            Log::error("Save store " + file.string() + " could not be read (" + why + "); the previous save " +
                       previousFile().filename().string() +
                       " is loaded instead, and the damaged file is kept aside before it is replaced");
            return;
        }
        Log::error("Save store " + file.string() + " could not be read (" + why +
                   ") and no previous save could be either; starting empty, the file is kept aside before it is replaced");
    }

    const std::optional<SaveTable>& previousValues() {
        Stamp now = stampOf(previousFile());
        if (previousChecked && now == previousStamp) return previous;
        previousChecked = true;
        previousStamp = now;
        previous.reset();
        if (!now.exists) return previous;
        std::string why;
        previous = readFile(previousFile(), why);
        if (!previous) Log::warning("Save store: the previous save " + previousFile().string() + " is unreadable too (" + why + ")");
        return previous;
    }

    // A name for one more damaged copy. Only the newest copies are kept: a file damaged again
    // and again must not fill the disk, nor, once every name is taken, stop every save. A name
    // taken by something that is not a plain file (a folder) is never removed; when no name
    // holds a plain file to make room, a name of this moment's own is used.
    std::filesystem::path freeCopyName() const {
        std::filesystem::path oldest;
        std::filesystem::file_time_type oldestTime = std::filesystem::file_time_type::max();
        for (int n = 1; n <= MAX_DAMAGED_COPIES; ++n) {
            std::filesystem::path copy = file;
            copy += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
            struct stat st {};
            if (::lstat(copy.c_str(), &st) != 0) return copy;
            if (!S_ISREG(st.st_mode)) continue;
            std::error_code ec;
            auto time = std::filesystem::last_write_time(copy, ec);
            if (!ec && time < oldestTime) {
                oldestTime = time;
                oldest = copy;
            }
        }
        std::string why;
        if (!oldest.empty() && AtomicFile::remove(oldest, &why)) {
            Log::warning("Save store: the oldest damaged copy " + oldest.filename().string() + " makes room for a newer one");
            return oldest;
        }
        for (int n = 0; n < 100; ++n) {
            std::filesystem::path copy = file;
            copy += ".damaged-" + std::to_string(::time(nullptr)) + "-" + std::to_string(::getpid()) + "-" + std::to_string(n);
            struct stat st {};
            if (::lstat(copy.c_str(), &st) != 0) return copy;
        }
        return {};
    }

    // Whatever stands at the file's name that is not a plain file cannot be read, copied or
    // replaced by a rename; it moves aside whole, as a damaged file is kept.
    bool moveAsideIfNotAFile(std::string& why) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;
        std::filesystem::path copy = freeCopyName();
        if (copy.empty() || ::rename(file.c_str(), copy.c_str()) != 0) {
            why = copy.empty() ? std::string("no free name to move it to") : std::strerror(errno);
            return false;
        }
        Log::warning("Save store: " + file.string() + " was not a file; it is moved aside as " + copy.string());
        keepCopy = false;
        fileIsGood = false;
        return true;
    }

    bool write() {
        if (!DataFolder::writable()) {
            Log::error("Save store " + file.string() + " not written: another copy of the game owns the data folder");
            return false;
        }
        std::string why;
        if (!moveAsideIfNotAFile(why)) {
            Log::error("Save store " + file.string() + " not written: something that is not a file is in its place (" + why + ")");
            return false;
        }
        bool exists = stampOf(file).exists;
        if (keepCopy && exists) {
            std::filesystem::path copy = freeCopyName();
            if (copy.empty() || !AtomicFile::keepCopy(file, copy, &why)) {
                // Replacing the only copy of the player's progress is worse than not saving.
                Log::error("Save store " + file.string() + " not written: the unreadable file could not be kept (" +
                           (copy.empty() ? std::string("no free name") : why) + ")");
                return false;
            }
            Log::warning("Save store: the file as it was is kept as " + copy.string());
            keepCopy = false;
        }
        // The file about to be replaced becomes the kept generation when it is whole, so that
        // damage to the new file never costs more than this one save.
        bool keep = exists && fileIsGood && stampOf(file) == stamp;
        std::filesystem::path previous = previousFile();
        std::string keepWhy;
        std::vector<uint8_t> bytes = values.encode();
        if (!AtomicFile::write(file, bytes, &why, keep ? &previous : nullptr, &keepWhy)) {
            Log::error("Save store " + file.string() + " not written: " + why);
            return false;
        }
        values.rebase(std::move(bytes));
        if (!keepWhy.empty()) Log::warning("Save store: the previous save could not be kept (" + keepWhy + ")");
        // The kept generation just changed; a stamp alone could miss that (reused inodes,
        // coarse file times).
        previousChecked = false;
        failed = false;
        fileIsGood = true;
        unsaved = false;
        stamp = stampOf(file);
        return true;
    }

    // Applies one change, writing it at once outside a batch; a failed write undoes it.
    template <class Change>
    bool change(Change&& apply) {
        refresh();
        if (batchDepth > 0) {
            apply(values);
            batchDirty = true;
            return true;
        }
        SaveTable::Changes before = values.changes();
        apply(values);
        if (write()) return true;
        if (keepUnsaved) {
            unsaved = true;
            return false;
        }
        values.restore(std::move(before));
        return false;
    }
};

// The file is not touched here; the first access loads it.
SaveFileStore::SaveFileStore(std::filesystem::path file) : s_(std::make_unique<State>()) { s_->file = std::move(file); }

// Writes of a batch that never ended are dropped, as if the program had stopped before it.
SaveFileStore::~SaveFileStore() = default;

const std::filesystem::path& SaveFileStore::path() const { return s_->file; }

bool SaveFileStore::hasKey(std::string_view key) {
    s_->refresh();
    return s_->values.has(key);
}

std::vector<std::string> SaveFileStore::keys() {
    s_->refresh();
    return s_->values.keys();
}

std::optional<SaveFileStore::Value> SaveFileStore::get(std::string_view key) {
    s_->refresh();
    return s_->values.get(key);
}

namespace {
// There is no conversion between types: an integer 3 read through getFloat gives the fallback, not
// 3.0.
template <class T>
T typedOr(const std::optional<SaveFileStore::Value>& v, T fallback) {
    if (v)
        if (auto* t = std::get_if<T>(&*v)) return *t;
    return fallback;
}
}  // namespace

std::string SaveFileStore::getString(std::string_view key, std::string fallback) {
    return typedOr<std::string>(get(key), std::move(fallback));
}
int32_t SaveFileStore::getInt(std::string_view key, int32_t fallback) { return typedOr<int32_t>(get(key), fallback); }
float SaveFileStore::getFloat(std::string_view key, float fallback) { return typedOr<float>(get(key), fallback); }
bool SaveFileStore::getBool(std::string_view key, bool fallback) { return typedOr<bool>(get(key), fallback); }

bool SaveFileStore::set(std::string_view key, Value value) {
    return s_->change([&](SaveTable& values) { values.set(key, std::move(value)); });
}

bool SaveFileStore::deleteKey(std::string_view key) {
    s_->refresh();
    if (!s_->values.has(key)) return true;
    return s_->change([&](SaveTable& values) { values.erase(key); });
}

bool SaveFileStore::clear() {
    return s_->change([](SaveTable& values) { values.clear(); });
}

bool SaveFileStore::deleteFile() {
    if (!DataFolder::writable()) {
        Log::error("Save store " + s_->file.string() + " not deleted: another copy of the game owns the data folder");
        return false;
    }
    // The kept generation and the damaged copies go first: a stop half-way then leaves the
    // file itself, never an older save that would come back after the reset.
    bool ok = true;
    std::string why;
    std::vector<std::filesystem::path> extras{s_->previousFile()};
    std::error_code ec;
    const std::string damaged = s_->file.filename().string() + ".damaged";
    std::filesystem::path folder = s_->file.parent_path().empty() ? "." : s_->file.parent_path();
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().compare(0, damaged.size(), damaged) == 0) extras.push_back(it->path());
    for (const auto& extra : extras) {
        if (AtomicFile::remove(extra, &why)) continue;
        Log::error("Save store copy " + extra.string() + " not deleted: " + why);
        ok = false;
    }
    AtomicFile::removeStaleTemporaries(s_->file);
    if (!AtomicFile::remove(s_->file, &why)) {
        Log::error("Save store " + s_->file.string() + " not deleted: " + why);
        ok = false;
    }
    s_->loaded = false;
    s_->unsaved = false;
    s_->batchDirty = false;
    s_->previous.reset();
    s_->previousChecked = false;
    s_->refresh();
    return ok;
}

void SaveFileStore::beginBatch() {
    s_->refresh();
    if (s_->batchDepth++ == 0) {
        s_->beforeBatch = s_->values.changes();
        s_->batchDirty = false;
    }
}

bool SaveFileStore::endBatch() {
    if (s_->batchDepth == 0) return true;
    if (--s_->batchDepth > 0) return true;
    bool dirty = s_->batchDirty;
    s_->batchDirty = false;
    if (!dirty && !s_->unsaved) return true;
    if (s_->write()) return true;
    if (s_->keepUnsaved) {
        s_->unsaved = true;
        return false;
    }
    s_->values.restore(std::move(s_->beforeBatch));
    return false;
}

void SaveFileStore::setKeepsUnsavedChanges(bool keep) { s_->keepUnsaved = keep; }

bool SaveFileStore::hasUnsavedChanges() const { return s_->unsaved; }

void SaveFileStore::abortBatch() {
    if (s_->batchDepth == 0) return;
    s_->batchDepth = 0;
    s_->batchDirty = false;
    s_->values.restore(std::move(s_->beforeBatch));
}

bool SaveFileStore::loadFailed() {
    s_->refresh();
    // A successful write clears this flag as well, so it turns false once the unreadable file has
    // been replaced.
    return s_->failed;
}

void SaveFileStore::keepDamagedCopy() {
    // Has to run before the flags are set, because a load resets both of them.
    s_->refresh();
    s_->keepCopy = true;
    s_->fileIsGood = false;
}

std::optional<SaveFileStore::Value> SaveFileStore::previousValue(std::string_view key) {
    const auto& kept = s_->previousValues();
    if (!kept) return std::nullopt;
    return kept->get(key);
}

std::filesystem::path SaveFileStore::previousPath() const { return s_->previousFile(); }

uint32_t SaveFileStore::checksum(std::span<const uint8_t> bytes) { return SaveTable::checksum(bytes); }

std::vector<uint8_t> SaveFileStore::encode(const Values& values) {
    SaveTable table;
    for (const auto& [key, value] : values) table.set(key, value);
    return table.encode();
}

std::optional<SaveFileStore::Values> SaveFileStore::decode(std::span<const uint8_t> bytes, std::string* error) {
    auto table = SaveTable::parse(std::vector<uint8_t>(bytes.begin(), bytes.end()), error);
    if (!table) return std::nullopt;
    Values values;
    table->each([&](std::string_view key, const Value& value) { values.emplace(std::string(key), value); });
    return values;
}

}  // namespace engine
