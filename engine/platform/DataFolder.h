#pragma once
#include <filesystem>

namespace engine {

// The player's persistent data folder: --data-dir, else $QUILLORY_DATA_DIR, else the XDG data
// folder that SDL reports. Created on first use. One copy of the game owns a folder at a time:
// lock() takes it, and a copy that finds it taken writes nothing there.
class DataFolder {
public:
    static const std::filesystem::path& path();
    // Sets the folder and gives up the lock on the one before.
    static void set(std::filesystem::path folder);
    // Picks the folder from the command line's choice (may be empty) and the environment.
    static void choose(const std::filesystem::path& commandLine);

    // Takes the folder's lock ("quillory.lock"), held until the process ends or the folder
    // changes. False when another running copy holds it: writable() is then false.
    static bool lock();
    // False only after lock() found the folder owned by another copy.
    static bool writable();
    static constexpr const char* LOCK_FILE = "quillory.lock";
};

}  // namespace engine
