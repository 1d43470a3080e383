/*
 * Writes a text as one file under "Logs" in three steps: check the name, create the folder, write
 * the bytes. A step that fails logs its reason and ends the call.
 */
#include "services/FileLogger.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"

namespace Quillory {

void FileLogger::writeFile(const std::string& text, const std::string& fileName) {
    std::filesystem::path folder = engine::DataFolder::path() / "Logs";
    std::filesystem::path name(fileName);
    // A plain name only: "../x" or "/etc/x" must not write outside the logs folder.
    if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." || fileName == "..") {
        Log::error("FileLogger: not a plain file name: " + fileName);
        return;
    }
    std::error_code ec;
    // A folder that already exists is no error, so this can run before each write.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::error("FileLogger: " + ec.message());
        return;
    }
    std::string error;
    // A view of the text's own bytes, without a copy or the closing zero.
    auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!engine::AtomicFile::write(folder / name, bytes, &error)) Log::error("FileLogger: " + error);
}

}  // namespace Quillory
