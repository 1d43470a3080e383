#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::filesystem::path& folder() {
    static std::filesystem::path f;
    return f;
}
}  // namespace

const std::filesystem::path& DataFolder::path() {
    if (folder().empty()) choose({});
    return folder();
}

void DataFolder::set(std::filesystem::path f) {
    std::error_code ec;
    std::filesystem::create_directories(f, ec);
    if (ec) Log::error("Data folder could not be created: " + f.string() + " (" + ec.message() + ")");
    folder() = std::move(f);
}

void DataFolder::choose(const std::filesystem::path& commandLine) {
    if (!commandLine.empty()) return set(commandLine);
    if (const char* env = std::getenv("QUILLORY_DATA_DIR"); env && *env) return set(env);
    if (char* pref = SDL_GetPrefPath("Quillory", "Quillory")) {
        std::filesystem::path p = pref;
        SDL_free(pref);
        return set(p);
    }
    set(std::filesystem::temp_directory_path() / "quillory");
}

}  // namespace engine
