/*
 * Runs a desktop file dialog as a child process and collects the path it prints, without blocking
 * the caller. open() finds a tool, starts it with its standard output on a pipe and keeps the
 * pipe's read end and the process number. poll() is then called repeatedly: it gathers output
 * until the pipe ends, reaps the child and hands over the result once.
 */
#include "engine/platform/FileChooser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

extern char** environ;

namespace engine {

namespace {

// The first of the tools that is an executable file in PATH; empty when none is.
std::string findTool(const std::vector<std::string>& names) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    for (const auto& name : names) {
        // The configured name is empty when the setting is unset, so the search moves on to the
        // built-in names.
        if (name.empty()) continue;
        // A name with a slash is taken as a path of its own and is not looked up in PATH.
        if (name.find('/') != std::string::npos) {
            if (::access(name.c_str(), X_OK) == 0) return name;
            continue;
        }
        std::stringstream dirs(path);
        std::string dir;
        while (std::getline(dirs, dir, ':'))
            if (!dir.empty() && ::access((std::filesystem::path(dir) / name).c_str(), X_OK) == 0)
                return (std::filesystem::path(dir) / name).string();
    }
    return {};
}

std::vector<std::string> candidates() {
    return {Settings::getString("desktop.file_chooser", ""), "zenity", "kdialog"};
}

// {"*.png", "*.jpg"} becomes "*.png *.jpg", one argument holding the whole filter.
std::string joined(const std::vector<std::string>& patterns) {
    std::string out;
    for (const auto& p : patterns) out += (out.empty() ? "" : " ") + p;
    return out;
}

}  // namespace

// A dialog still open is told to quit and then waited for, so that no zombie stays behind; this
// blocks until the child has ended.
FileChooser::~FileChooser() {
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

bool FileChooser::available() { return !findTool(candidates()).empty(); }

bool FileChooser::open(const std::string& title, const std::vector<std::string>& patterns) {
    if (isOpen()) return true;
    std::string tool = findTool(candidates());
    if (tool.empty()) {
        Log::warning("No file chooser is installed (zenity or kdialog)");
        return false;
    }
    std::vector<std::string> argv{tool};
    // Compared by file name because findTool() returns a full path; any other tool, a configured
    // one included, gets zenity's options.
    if (std::filesystem::path(tool).filename() == "kdialog") {
        argv.insert(argv.end(), {"--title", title, "--getopenfilename", ".", joined(patterns)});
    } else {
        argv.insert(argv.end(), {"--file-selection", "--title=" + title, "--file-filter=" + joined(patterns)});
    }
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child, while the copy made by dup2 on its
    // standard output stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, args.data(), environ);
    // The parent's write end has to be closed as well, or poll() would never see the end of the
    // output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        Log::warning(tool + " could not be started: " + std::strerror(rc));
        return false;
    }
    ::fcntl(pipeFds[0], F_SETFL, ::fcntl(pipeFds[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    fd_ = pipeFds[0];
    out_.clear();
    return true;
}

std::optional<std::string> FileChooser::poll() {
    if (!isOpen()) return std::nullopt;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n > 0) {
            out_.append(buffer, size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;  // nothing yet
        break;                           // the chooser closed its end
    }
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    // The pipe can end shortly before the process does; the next poll() reads the end again and
    // asks once more.
    if (done == 0) return std::nullopt;
    ::close(fd_);
    fd_ = -1;
    pid_ = -1;
    bool chosen = done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    while (!out_.empty() && (out_.back() == '\n' || out_.back() == '\r')) out_.pop_back();
    // An empty text means the dialog ended without a choice, while an absent value means there is
    // no result yet.
    return chosen ? out_ : std::string();
}

}  // namespace engine
