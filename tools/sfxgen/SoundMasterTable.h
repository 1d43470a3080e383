#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Sfxgen {

// The music file names of the sound master table, read in the game's CSV dialect (no quoting;
// quotes at a cell's ends are dropped; a line with the wrong number of cells is skipped).
class SoundMasterTable {
public:
    // Throws std::runtime_error when the file cannot be read or has no "file_name" column.
    // Names that are not safe file names (only a-z, 0-9 and '_') are skipped with a warning.
    static std::vector<std::string> readMusicFileNames(const std::filesystem::path& path, std::vector<std::string>& warnings);
    static std::vector<std::string> parseMusicFileNames(const std::string& text, std::vector<std::string>& warnings);
    static bool isSafeName(const std::string& name);
};

}
