#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The desktop's own file chooser (zenity or kdialog, or the tool the setting
// "desktop.file_chooser" names), started with an argument vector, never through a shell, and
// not waited for: the game keeps drawing while it is open and polls for the answer.
class FileChooser {
public:
    FileChooser() = default;
    ~FileChooser();
    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;

    // Whether a chooser is installed (found in PATH).
    static bool available();
    // Opens it for one existing file; `patterns` like "*.png". False when none could be started.
    bool open(const std::string& title, const std::vector<std::string>& patterns);
    bool isOpen() const { return pid_ > 0; }
    // Once the chooser has closed: the chosen path, or an empty string when the player
    // cancelled. Absent while it is still open (or was never opened).
    std::optional<std::string> poll();

private:
    int pid_ = -1;
    int fd_ = -1;
    std::string out_;
};

}  // namespace engine
