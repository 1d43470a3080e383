/*
 * Finds shipped content under one root folder and turns it into text, parsed layouts, textures or
 * sprites. Paths come without extension: resolve() checks their form, then tries the loader's
 * extensions in order and takes the first regular file. Text and templates are read from disk on
 * every call, while a texture still in use is handed out again under the path it was asked by.
 * That makes setRoot() a start-up call: a texture still in use under the old root keeps being
 * returned for its path.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Template.h"

namespace engine {

namespace {
// Held inside a function so that it exists on first use, even when another file's static
// initialiser asks for it. Until setRoot() is called, "resources" is relative to the working
// directory.
std::filesystem::path& rootPath() {
    static std::filesystem::path p = "resources";
    return p;
}
}  // namespace

void Resources::setRoot(std::filesystem::path root) { rootPath() = std::move(root); }

const std::filesystem::path& Resources::root() { return rootPath(); }

bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    // A NUL would end the name early where the system takes C strings, losing the extension added
    // after it.
    if (path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view seg = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Whole segments are compared, so "a..b/c" passes while "Sprites/../x" fails at its second
        // segment.
        if (seg == ".." || seg == ".") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view path, std::initializer_list<const char*> extensions) {
    if (!isSafePath(path)) {
        Log::warning("Resource path refused: " + std::string(path));
        return std::nullopt;
    }
    for (const char* ext : extensions) {
        // The extension is appended, not replaced, so a dot in the name survives: "v1.2" is tried
        // as "v1.2.png".
        std::filesystem::path file = rootPath() / (std::string(path) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    // Order decides between files of one name: .csv wins over .json. The empty extension comes
    // last and lets a caller give the full file name.
    auto file = resolve(path, {".csv", ".txt", ".json", ".bytes", ""});
    if (!file) {
        Log::warning("Text resource not found: " + std::string(path));
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, which is a present value and not the absent one of a
    // missing file.
    return ss.str();
}

std::shared_ptr<Template> Resources::loadTemplate(std::string_view path) {
    auto file = resolve(path, {".json"});
    if (!file) {
        // Once per name: a screen that asks every frame would bury every other line.
        static std::set<std::string, std::less<>> reported;
        if (reported.emplace(path).second) Log::warning("Template not found: " + std::string(path));
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    // Parsing without exceptions: bad JSON comes back as a discarded value, tested below together
    // with roots that are not objects.
    auto parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::error("Template is not a valid layout: " + std::string(path));
        return nullptr;
    }
    return std::make_shared<Template>(std::string(path), std::make_shared<const nlohmann::json>(std::move(parsed)));
}

std::shared_ptr<Texture> Resources::loadTexture(std::string_view path) {
    // A picture in use is handed out again rather than decoded again.
    static std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;
    std::string key(path);
    // Entries are weak, so the map keeps no picture alive: once its last user lets go, lock()
    // gives null and the file is loaded again over the old entry.
    if (auto it = loaded.find(key); it != loaded.end())
        if (auto texture = it->second.lock()) return texture;
    auto file = resolve(path, {".png", ".svg", ".jpg"});
    if (!file) {
        Log::warning("Texture not found: " + std::string(path));
        return nullptr;
    }
    auto texture = Texture::loadFile(*file);
    // Only a picture that loaded is remembered here; after a null the next call goes to the file
    // again. The name is the last path segment, "frame" for "Sprites/Parts/frame".
    if (texture) {
        texture->setName(std::filesystem::path(key).filename().string());
        loaded[key] = texture;
    }
    return texture;
}

std::shared_ptr<Sprite> Resources::loadSprite(std::string_view path) {
    auto texture = loadTexture(path);
    if (!texture) return nullptr;
    auto sprite = Sprite::create(texture, Rect{0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f}, 100.f);
    sprite->setName(texture->name());
    return sprite;
}

}  // namespace engine
