#include "engine/platform/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

extern char** environ;

namespace engine {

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
