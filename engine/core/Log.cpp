#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace Log {
namespace {

std::FILE* file = nullptr;
std::filesystem::path filePath;
long fileBytes = 0;
long rotateBytes = MAX_FILE_BYTES;
bool fileAllowed = true;
Sink sink = nullptr;
void* sinkUser = nullptr;
std::mutex mutex;  // web and audio callbacks of libraries may log from their own threads

const char* label(Level level) {
    switch (level) {
        case Level::Warning: return "warning";
        case Level::Error: return "error";
        default: return "log";
    }
}

// Opens the log for appending, readable and writable by the player only (it may name files
// and folders of theirs); an older log with wider permissions is narrowed.
std::FILE* openPrivate(const std::filesystem::path& path, std::string& why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return nullptr;
    }
    ::fchmod(fd, 0600);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "a");
    if (!f) {
        why = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    fileBytes = long(st.st_size);
    return f;
}

// The full log becomes "quillory.log.1" (replacing the one before) and a new one starts, so
// the log never takes more than twice its limit on the disk.
void rotate() {
    std::fclose(file);
    file = nullptr;
    std::filesystem::path old = filePath;
    old += ".1";
    std::rename(filePath.c_str(), old.c_str());
    std::string why;
    file = openPrivate(filePath, why);
    if (!file) std::fprintf(stderr, "[error] The log file %s could not be reopened: %s\n", filePath.c_str(), why.c_str());
}

}  // namespace

void write(Level level, std::string_view message) {
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "[%s] %.*s\n", label(level), int(message.size()), message.data());
    if (file) {
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        int n = std::fprintf(file, "%s [%s] %.*s\n", stamp, label(level), int(message.size()), message.data());
        std::fflush(file);
        if (n > 0) fileBytes += n;
        if (fileBytes >= rotateBytes) rotate();
    }
    if (sink) sink(level, message, sinkUser);
}

void log(std::string_view message) { write(Level::Log, message); }
void warning(std::string_view message) { write(Level::Warning, message); }
void error(std::string_view message) { write(Level::Error, message); }

void openFile(const std::string& folder) {
    // A file-size limit would end the process with SIGXFSZ on a log write; ignored, the write
    // just fails.
    std::signal(SIGXFSZ, SIG_IGN);
    std::lock_guard lock(mutex);
    if (file) std::fclose(file);
    file = nullptr;
    if (!fileAllowed) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    filePath = std::filesystem::path(folder) / "quillory.log";
    std::string why;
    file = openPrivate(filePath, why);
    // Said once, here: every later line still reaches standard error.
    if (!file) std::fprintf(stderr, "[error] The log file %s could not be opened (%s); logging to standard error only\n",
                            filePath.c_str(), why.c_str());
    else if (fileBytes >= rotateBytes) rotate();
}

void setFileAllowed(bool allowed) {
    std::lock_guard lock(mutex);
    fileAllowed = allowed;
    if (!allowed && file) {
        std::fclose(file);
        file = nullptr;
    }
}

void setRotationSize(long bytes) {
    std::lock_guard lock(mutex);
    rotateBytes = bytes > 0 ? bytes : MAX_FILE_BYTES;
}

void closeFile() {
    std::lock_guard lock(mutex);
    if (file) std::fclose(file);
    file = nullptr;
}

void setSink(Sink s, void* user) {
    std::lock_guard lock(mutex);
    sink = s;
    sinkUser = user;
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') { digits = false; break; }
                    index = index * 10 + size_t(pattern[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += *(args.begin() + index);
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace Log
