#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Whole-file writes that survive a crash or a kill at any moment: the new content goes to a
// temporary file of its own in the same folder ("<file>.tmp-<pid>-<n>", where n starts at a
// random number in each process, so that a reused process number meets no old name), is flushed to the
// disk, renamed over the old file, and the folder entry is flushed too. Files are readable and
// writable by their owner only. A write past the disk's room or the process's file-size limit
// fails and leaves the old file whole.
class AtomicFile {
public:
    // False (with the reason in `error`) when the file could not be replaced; the old file then
    // stays as it was. With `keepPreviousAs`, the file being replaced moves to that name once
    // the new content is on the disk; a failure to keep it does not stop the write and is told
    // in `keepError`.
    static bool write(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error = nullptr,
                      const std::filesystem::path* keepPreviousAs = nullptr, std::string* keepError = nullptr);
    // The whole file; absent when it cannot be read or is larger than `maxBytes`.
    static std::optional<std::vector<uint8_t>> read(const std::filesystem::path& file, size_t maxBytes,
                                                    std::string* error = nullptr);
    // Makes `copy` a second, durable name for the current content of `file` (a hard link, or a
    // byte copy where links are not possible). `copy` must not exist yet.
    static bool keepCopy(const std::filesystem::path& file, const std::filesystem::path& copy,
                         std::string* error = nullptr);
    // Removes the temporaries of `file` that writers which no longer run left behind. With
    // `noOtherWriter` (the caller owns the folder and is not writing) every one of them is
    // stale, even one whose process number a running program has since been given.
    static void removeStaleTemporaries(const std::filesystem::path& file, bool noOtherWriter = false);
    // Makes a write past the file-size limit fail with EFBIG rather than end the process.
    static void ignoreFileSizeSignal();
    // Removes the file and flushes the folder entry; a missing file counts as removed.
    static bool remove(const std::filesystem::path& file, std::string* error = nullptr);

    // Benchmarks measure the cost of flushing by turning it off; the game never does.
    static void setSyncEnabled(bool enabled);
    static bool syncEnabled();

private:
    static std::filesystem::path temporaryFor(const std::filesystem::path& file);
};

}  // namespace engine
