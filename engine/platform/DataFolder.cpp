#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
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

void DataFolder::choose(const std::filesystem::path& commandLine) {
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
    // The log's error line also goes to standard error, where a player starting a second copy
    // from a terminal sees it.
    if (!lock()) {
        Log::error("Another copy of Quillory is using the data folder " + state().folder.string() +
                   "; this copy reads the saved progress but saves nothing");
        Log::setFileAllowed(false);
    }
}

bool DataFolder::lock() {
    State& s = state();
    std::filesystem::path file = path() / LOCK_FILE;  // may choose the folder, and lock it, first
    if (s.lockFd >= 0) return true;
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
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // A folder where not even the lock can be made cannot be written by anyone; the saves
        // will say so themselves.
        Log::warning("Data folder lock " + file.string() + " could not be opened: " + std::strerror(errno));
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            s.writable = false;
            return false;
        }
        Log::warning("Data folder lock " + file.string() + " could not be taken: " + std::strerror(err));
        return true;
    }
    s.lockFd = fd;
    return true;
}

bool DataFolder::writable() { return state().writable; }

}  // namespace engine
