#include "engine/ui/UISpriteCache.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
struct Description {
    bool found = false;
    bool vector = false;
    std::filesystem::path file;
    Vec2 size;
    Sprite::Border border;
};

std::map<std::string, Description>& descriptions() {
    static std::map<std::string, Description> d;
    return d;
}
std::map<std::string, std::weak_ptr<Sprite>>& sprites() {
    static std::map<std::string, std::weak_ptr<Sprite>> s;
    return s;
}
int rasterised = 0;

float attribute(const std::string& head, const char* name, float fallback) {
    std::regex re(std::string("\\b") + name + "\\s*=\\s*\"([0-9.]+)");
    std::smatch m;
    if (std::regex_search(head, m, re)) return std::strtof(m[1].str().c_str(), nullptr);
    return fallback;
}

const Description& describePath(const std::string& path) {
    auto& all = descriptions();
    if (auto it = all.find(path); it != all.end()) return it->second;
    Description d;
    if (auto file = Resources::resolve(path, {".svg", ".png", ".jpg"})) {
        d.file = *file;
        d.vector = file->extension() == ".svg";
        if (d.vector) {
            std::ifstream in(*file);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            auto open = text.find("<svg");
            auto close = open == std::string::npos ? std::string::npos : text.find('>', open);
            std::string head = open == std::string::npos ? std::string() : text.substr(open, close - open);
            d.size = {attribute(head, "width", 0), attribute(head, "height", 0)};
            std::smatch m;
            if (std::regex_search(head, m, std::regex("data-border\\s*=\\s*\"([^\"]*)\""))) {
                std::istringstream ss(m[1].str());
                ss >> d.border.left >> d.border.bottom >> d.border.right >> d.border.top;
            }
            d.found = d.size.x > 0 && d.size.y > 0;
            if (!d.found) Log::warning("SVG without width and height: " + path);
        } else if (auto t = Texture::loadFile(*file)) {
            d.size = {float(t->width()), float(t->height())};
            d.found = true;
        }
    } else {
        Log::warning("Interface picture not found: " + path);
    }
    return all.emplace(path, d).first->second;
}

std::shared_ptr<Sprite> make(const std::string& path, const Description& d, int w, int h) {
    std::string key = path + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto& cache = sprites();
    if (auto it = cache.find(key); it != cache.end())
        if (auto s = it->second.lock()) return s;
    auto texture = d.vector ? Texture::loadFile(d.file, w, h) : Texture::loadFile(d.file);
    if (!texture) return nullptr;
    ++rasterised;
    texture->setName(std::filesystem::path(path).filename().string());
    // Pixels per design unit of this rasterisation; borders scale with it.
    float scale = d.size.x > 0 ? float(texture->width()) / d.size.x : 1.f;
    auto sprite = Sprite::create(texture, Rect{0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f}, 100.f * scale);
    sprite->setBorder({d.border.left * scale, d.border.bottom * scale, d.border.right * scale, d.border.top * scale});
    sprite->setName(texture->name());
    cache[key] = sprite;
    // Forget entries whose sprites are gone, so sizes that are no longer drawn do not pile up.
    if (cache.size() > 256)
        for (auto it = cache.begin(); it != cache.end();) it = it->second.expired() ? cache.erase(it) : std::next(it);
    return sprite;
}
}  // namespace

std::shared_ptr<Sprite> UISpriteCache::sized(const std::string& path, int w, int h) {
    const Description& d = describePath(path);
    if (!d.found) return nullptr;
    if (!d.vector) return make(path, d, 0, 0);
    return make(path, d, std::max(1, w), std::max(1, h));
}

std::shared_ptr<Sprite> UISpriteCache::scaled(const std::string& path, float pixelScale) {
    const Description& d = describePath(path);
    if (!d.found) return nullptr;
    if (!d.vector) return make(path, d, 0, 0);
    return make(path, d, std::max(1, int(std::lround(d.size.x * pixelScale))), std::max(1, int(std::lround(d.size.y * pixelScale))));
}

bool UISpriteCache::describe(const std::string& path, Vec2& size, Sprite::Border& border) {
    const Description& d = describePath(path);
    size = d.size;
    border = d.border;
    return d.found;
}

bool UISpriteCache::isVector(const std::string& path) { return describePath(path).vector; }

void UISpriteCache::clear() {
    descriptions().clear();
    sprites().clear();
}

int UISpriteCache::rasterCount() { return rasterised; }

}  // namespace engine
