#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The player's persistent data folder: --data-dir, else $QUILLORY_DATA_DIR, else the XDG data
// folder that SDL reports. Created on first use. One copy of the game owns a folder at a time:
// lock() takes it, and a copy that finds it taken writes nothing there.
class DataFolder {
public:
    // What choose() found: a folder this copy owns, one another copy holds (this copy may read
    // it but writes nothing), or one that cannot be made or written at all.
    enum class Claim { Owned, HeldByAnotherCopy, Unusable };

    static const std::filesystem::path& path();
    // Sets the folder and gives up the lock on the one before.
    static void set(std::filesystem::path folder);
    // Picks the folder from the command line's choice (may be empty) and the environment,
    // creates it, checks that it can be written and takes its lock.
    static Claim choose(const std::filesystem::path& commandLine);
    // Why the last choose() found its folder unusable (empty otherwise), for the player.
    static const std::string& problem();

    // Takes the folder's lock ("quillory.lock"), held until the process ends or the folder
    // changes. False when it cannot be taken for any reason (another running copy holds it,
    // something else stands in its place, it cannot be opened): writable() is then false,
    // since a lock that cannot be taken cannot keep two copies apart either.
    static bool lock();
    // False only after lock() failed on this folder.
    static bool writable();
    // Whether this process holds the lock of `folder` (never chooses a folder itself): then no
    // other copy of the game writes there.
    static bool holdsLockOn(const std::filesystem::path& folder);
    static constexpr const char* LOCK_FILE = "quillory.lock";
};

}  // namespace engine
