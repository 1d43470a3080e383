#pragma once
#include <filesystem>

namespace engine {

// The player's persistent data folder: --data-dir, else $QUILLORY_DATA_DIR, else the XDG data
// folder that SDL reports. Created on first use.
class DataFolder {
public:
    static const std::filesystem::path& path();
    static void set(std::filesystem::path folder);
    // Picks the folder from the command line's choice (may be empty) and the environment.
    static void choose(const std::filesystem::path& commandLine);
};

}  // namespace engine
