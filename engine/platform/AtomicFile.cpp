#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

bool AtomicFile::write(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error) {
    // One fixed temporary name: a kill leaves at most one stale temporary, which the next
    // write truncates and reuses.
    std::filesystem::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return fail(error, "cannot create", temp, errno);
    // A temporary left by an older build may carry wider permissions; narrow them first.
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
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        return fail(error, "cannot replace", file, err);
    }
    return syncFolder(file, error);
}

std::optional<std::vector<uint8_t>> AtomicFile::read(const std::filesystem::path& file, size_t maxBytes,
                                                     std::string* error) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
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
    std::vector<uint8_t> bytes;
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
