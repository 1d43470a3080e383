#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

struct State {
    std::filesystem::path folder;
    int lockFd = -1;
    bool writable = true;
    std::string problem;
};

State& state() {
    static State s;
    return s;
}

void release() {
    State& s = state();
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = -1;
    if (!s.writable) Log::setFileAllowed(true);
    s.writable = true;
}

// A file made and removed again: the folder's mode bits alone do not tell (read-only mounts,
// access lists, a full quota).
bool canWriteIn(const std::filesystem::path& folder, std::string& why) {
    std::string probe = (folder / ".quillory-write-test-XXXXXX").string();
    int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

const std::filesystem::path& DataFolder::path() {
    if (state().folder.empty()) choose({});
    return state().folder;
}

void DataFolder::set(std::filesystem::path f) {
    std::error_code ec;
    std::filesystem::create_directories(f, ec);
    if (ec) Log::error("Data folder could not be created: " + f.string() + " (" + ec.message() + ")");
    if (f != state().folder) release();
    state().folder = std::move(f);
}

DataFolder::Claim DataFolder::choose(const std::filesystem::path& commandLine) {
    State& s = state();
    s.problem.clear();
    if (!commandLine.empty()) {
        set(commandLine);
    } else if (const char* env = std::getenv("QUILLORY_DATA_DIR"); env && *env) {
        set(env);
    } else if (char* pref = SDL_GetPrefPath("Quillory", "Quillory")) {
        std::filesystem::path p = pref;
        SDL_free(pref);
        set(p);
    } else {
        set(std::filesystem::temp_directory_path() / "quillory");
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(s.folder, ec)) {
        s.problem = "The data folder " + s.folder.string() + " could not be created" +
                    (std::filesystem::exists(s.folder, ec) ? " (a file of that name is in the way)" : "");
        s.writable = false;
        Log::setFileAllowed(false);
        return Claim::Unusable;
    }
    if (std::string why; !canWriteIn(s.folder, why)) {
        s.problem = "The data folder " + s.folder.string() + " cannot be written (" + why + ")";
        s.writable = false;
        Log::setFileAllowed(false);
        return Claim::Unusable;
    }
    // The log's error line also goes to standard error, where a player starting a second copy
    // from a terminal sees it.
    if (!lock()) {
        Log::error("Another copy of Quillory is using the data folder " + s.folder.string() +
                   "; this copy saves nothing and will close");
        Log::setFileAllowed(false);
        return Claim::HeldByAnotherCopy;
    }
    return Claim::Owned;
}

const std::string& DataFolder::problem() { return state().problem; }

bool DataFolder::lock() {
    State& s = state();
    std::filesystem::path file = path() / LOCK_FILE;  // may choose the folder, and lock it, first
    if (s.lockFd >= 0) return true;
    if (!s.writable) return false;
#ifdef __EMSCRIPTEN__
    // Every tab of the game shares one IndexedDB: the page takes a Web Lock before the game
    // starts (web/shell.js), and a tab that could not is the second copy.
    (void)file;
    if (!EM_ASM_INT({ return Module["quilloryOwnsData"] === false ? 0 : 1; })) {
        s.writable = false;
        return false;
    }
    return true;
#endif
    // An advisory lock on a file of its own: the kernel drops it when the process ends, even
    // by a kill, so a crashed copy never leaves the folder locked.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        Log::warning("Data folder lock " + file.string() + " could not be opened (" + std::strerror(errno) +
                     "); the folder counts as taken");
        s.writable = false;
        return false;
    }
    // Only a plain file of our own can be locked for certain: a pipe or a device in its place
    // takes a lock that nobody else's open ever meets.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Log::warning("Data folder lock " + file.string() + " is not a plain file; the folder counts as taken");
        s.writable = false;
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK)
            Log::warning("Data folder lock " + file.string() + " could not be taken (" + std::strerror(err) +
                         "); the folder counts as taken");
        s.writable = false;
        return false;
    }
    s.lockFd = fd;
    return true;
}

bool DataFolder::writable() { return state().writable; }

bool DataFolder::holdsLockOn(const std::filesystem::path& folder) {
    const State& s = state();
    if (s.lockFd < 0 || s.folder.empty()) return false;
    std::error_code ec;
    return std::filesystem::equivalent(folder.empty() ? "." : folder, s.folder, ec);
}

}  // namespace engine
