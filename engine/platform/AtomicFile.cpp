#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

bool syncOn = true;

bool fail(std::string* error, const std::string& what, const std::filesystem::path& file, int err) {
    if (error) *error = what + " " + file.string() + ": " + std::strerror(err);
    return false;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool syncFolder(const std::filesystem::path& file, std::string* error) {
    if (!syncOn) return true;
#ifdef __EMSCRIPTEN__
    // In the browser the data folder lives in memory until the page writes it to IndexedDB
    // (web/shell.js: one write at a time, the latest change always in the last one).
    (void)file;
    (void)error;
    EM_ASM({ if (Module["quilloryPersist"]) Module["quilloryPersist"](); });
    return true;
#endif
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot open folder", folder, errno);
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL) return fail(error, "cannot flush folder", folder, err);
    return true;
}

}  // namespace

void AtomicFile::setSyncEnabled(bool enabled) { syncOn = enabled; }
bool AtomicFile::syncEnabled() { return syncOn; }

std::filesystem::path AtomicFile::temporaryFor(const std::filesystem::path& file) {
    // Unique to this process and this write, so two writers of one file (two copies of the
    // game, two threads) never truncate each other's temporary between its flush and rename.
    // The process number alone is not enough: a killed writer's temporary outlives it, and the
    // next process given that number would start counting where it did.
    static std::atomic<uint64_t> serial{[] {
        std::random_device device;
        return (uint64_t(device()) << 20) ^ uint64_t(device());
    }()};
    std::filesystem::path temp = file;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1) & ((uint64_t(1) << 52) - 1));
    return temp;
}

void AtomicFile::ignoreFileSizeSignal() {
    // Past a file-size limit the kernel sends SIGXFSZ, whose default ends the process in the
    // middle of a save. Ignored, the write fails with EFBIG instead and the save reports it.
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

bool AtomicFile::write(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error,
                       const std::filesystem::path* keepPreviousAs, std::string* keepError) {
    ignoreFileSizeSignal();
    std::filesystem::path temp = temporaryFor(file);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // Should a name still be taken, the next ones are not.
    for (int tries = 0; fd < 0 && errno == EEXIST && tries < 16; ++tries) {
        temp = temporaryFor(file);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    }
    if (fd < 0) return fail(error, "cannot create", temp, errno);
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes.data(), bytes.size());
    int err = errno;
    if (ok && syncOn && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(error, "cannot write", temp, err);
    }
    // Only once the new content is safely on the disk does the old file move to the kept
    // generation's name, so a failed write never costs the generation before it. A move, not a
    // link: the kept file must never share its bytes with the live one, which a stray write
    // into the live file would then damage too. Stopped between the two renames, the file is
    // missing and its kept generation is the last whole state (readers fall back to it).
    if (keepPreviousAs && ::rename(file.c_str(), keepPreviousAs->c_str()) != 0 && errno != ENOENT && keepError)
        *keepError = std::string("cannot keep ") + file.string() + " as " + keepPreviousAs->string() + ": " +
                     std::strerror(errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return fail(error, "cannot replace", file, err);
    }
    return syncFolder(file, error);
}

void AtomicFile::removeStaleTemporaries(const std::filesystem::path& file, bool noOtherWriter) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // "<file>.tmp-<pid>-<n>": left by a writer that was killed, unless that process still runs.
        std::string rest = name.substr(prefix.size());
        if (noOtherWriter && rest.size() > 1 && rest[0] == '-') {
            // Writes are whole calls: between them this process has no temporary either.
        } else if (rest.size() > 1 && rest[0] == '-') {
            long pid = std::strtol(rest.c_str() + 1, nullptr, 10);
            if (pid > 0 && (pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)) continue;
        } else if (!rest.empty()) {
            continue;
        }
        ::unlink(it->path().c_str());
    }
}

std::optional<std::vector<uint8_t>> AtomicFile::read(const std::filesystem::path& file, size_t maxBytes,
                                                     std::string* error) {
    // Non-blocking, so that a FIFO or a device in the file's place cannot stall the open; it is
    // then refused as not a regular file.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        fail(error, "cannot open", file, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        fail(error, "cannot inspect", file, err);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        fail(error, "not a regular file:", file, EINVAL);
        return std::nullopt;
    }
    if (uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        fail(error, "too large:", file, EFBIG);
        return std::nullopt;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(st.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            fail(error, "cannot read", file, err);
            return std::nullopt;
        }
        if (n == 0) break;
        if (bytes.size() + size_t(n) > maxBytes) {
            ::close(fd);
            fail(error, "too large:", file, EFBIG);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

bool AtomicFile::keepCopy(const std::filesystem::path& file, const std::filesystem::path& copy, std::string* error) {
    if (::link(file.c_str(), copy.c_str()) == 0) return syncFolder(copy, error);
    if (errno == EEXIST) return fail(error, "already exists:", copy, EEXIST);
    std::string why;
    auto bytes = read(file, size_t(1) << 31, &why);
    if (!bytes) {
        if (error) *error = why;
        return false;
    }
    return write(copy, *bytes, error);
}

bool AtomicFile::remove(const std::filesystem::path& file, std::string* error) {
    if (::unlink(file.c_str()) != 0) {
        if (errno == ENOENT) return true;
        return fail(error, "cannot delete", file, errno);
    }
    return syncFolder(file, error);
}

}  // namespace engine
