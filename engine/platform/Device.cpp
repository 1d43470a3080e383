#include "engine/platform/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

extern char** environ;

namespace engine {

namespace {
// How long a started tool is watched for a failure before it counts as opened.
constexpr int LAUNCH_LOOK_MS = 250;
}  // namespace

std::string Device::platformName() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

bool Device::launch(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Log::warning(argv[0] + " is not available: " + std::strerror(rc));
        return false;
    }
    // The desktop's tools hand over and exit at once; one that fails says so in that moment
    // ("no method available"), so a short look at its exit tells the player's notice whether
    // anything opened. A tool still running then has handed over, or is the program itself.
    for (int waited = 0; waited < LAUNCH_LOOK_MS; waited += 10) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
            Log::warning(argv[0] + " could not open it (exit status " +
                         std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) + ")");
            return false;
        }
        if (done < 0 && errno != EINTR) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The tool hands over to the desktop and exits; someone must reap it. The waiter touches
    // nothing of the game.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool Device::openURL(const std::string& url) {
    // Only web addresses: a file path or another scheme here would open whatever it names.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::warning("Not opened: not a web address");
        return false;
    }
    return launch({Settings::getString("desktop.open_tool", "xdg-open"), url});
}

bool Device::composeMail(const Mail& mail) {
    std::vector<std::string> argv{Settings::getString("desktop.mail_tool", "xdg-email"), "--utf8"};
    if (!mail.subject.empty()) argv.insert(argv.end(), {"--subject", mail.subject});
    if (!mail.body.empty()) argv.insert(argv.end(), {"--body", mail.body});
    for (const auto& file : mail.attachments) argv.insert(argv.end(), {"--attach", file});
    for (const auto& address : mail.to)
        // An address that looks like an option would be read as one.
        if (!address.empty() && address[0] != '-') argv.push_back(address);
    return launch(argv);
}

}  // namespace engine
