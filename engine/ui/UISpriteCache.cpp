/*
 * Turns a picture path into a sprite in two cached steps. describePath reads a file once and keeps
 * its size, border and, for a bitmap, its pixels; make then builds a sprite for one pixel size, or
 * finds one still in use. Both caches are shared by the whole program and last until clear().
 * sized and scaled differ only in how they choose the pixel size of an SVG; bitmaps skip that
 * choice and have one entry each.
 */
#include "engine/ui/UISpriteCache.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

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
    // A bitmap picture is decoded once, when first described, and drawn from these pixels.
    std::shared_ptr<Texture> pixels;
};

std::map<std::string, Description>& descriptions() {
    static std::map<std::string, Description> d;
    return d;
}
// Weak references: the callers own the sprites, and an entry whose sprite has gone is made again
// on the next request.
std::map<std::string, std::weak_ptr<Sprite>>& sprites() {
    static std::map<std::string, std::weak_ptr<Sprite>> s;
    return s;
}
int rasterised = 0;

// The value of attribute `name` in an SVG start tag (`name = "value"`), absent when missing.
std::optional<std::string> attributeText(const std::string& head, std::string_view name) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    // The name may first turn up inside another word or value, so a match that fails a check below
    // moves on to the next occurrence.
    for (size_t at = head.find(name); at != std::string::npos; at = head.find(name, at + 1)) {
        // A whole attribute name: "stroke-width" is not "width".
        if (at > 0 && !space(head[at - 1])) continue;
        size_t i = at + name.size();
        while (i < head.size() && space(head[i])) ++i;
        if (i >= head.size() || head[i] != '=') continue;
        ++i;
        while (i < head.size() && space(head[i])) ++i;
        if (i >= head.size() || head[i] != '"') continue;
        size_t end = head.find('"', i + 1);
        // An opening quote that is never closed ends the search, as no complete value can follow.
        if (end == std::string::npos) return std::nullopt;
        return head.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// A size attribute's leading number ("600" of "600px"), or `fallback`.
float attribute(const std::string& head, const char* name, float fallback) {
    auto text = attributeText(head, name);
    if (!text) return fallback;
    // Text that is all digits gives npos here, and substr then keeps all of it. A value that
    // starts with anything else, such as a minus sign, leaves no digits and yields the fallback.
    std::string digits = text->substr(0, text->find_first_not_of("0123456789."));
    return digits.empty() ? fallback : std::strtof(digits.c_str(), nullptr);
}

const Description& describePath(const std::string& path) {
    auto& all = descriptions();
    // Failures are kept too, so a missing picture is looked up and logged once, not on each
    // request.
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
            // When the tag has no '>', close is npos and the head runs to the end of the text.
            std::string head = open == std::string::npos ? std::string() : text.substr(open, close - open);
            d.size = {attribute(head, "width", 0), attribute(head, "height", 0)};
            if (auto border = attributeText(head, "data-border")) {
                std::istringstream ss(*border);
                // The four numbers are separated by whitespace; reading stops at the first one
                // that does not parse.
                ss >> d.border.left >> d.border.bottom >> d.border.right >> d.border.top;
            }
            d.found = d.size.x > 0 && d.size.y > 0;
            if (!d.found) Log::warning("SVG without width and height: " + path);
        } else if (auto t = Texture::loadFile(*file)) {
            d.size = {float(t->width()), float(t->height())};
            d.found = true;
            d.pixels = std::move(t);
        }
    } else {
        Log::warning("Interface picture not found: " + path);
    }
    // Map nodes do not move on later inserts, so the returned reference holds until clear().
    return all.emplace(path, d).first->second;
}

std::shared_ptr<Sprite> make(const std::string& path, const Description& d, int w, int h) {
    std::string key = path + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto& cache = sprites();
    if (auto it = cache.find(key); it != cache.end())
        if (auto s = it->second.lock()) return s;
    // All sprites of a bitmap share the one decoded texture; each new SVG size gets its own.
    auto texture = d.vector ? Texture::loadFile(d.file, w, h) : d.pixels;
    // A failed rasterisation is not cached, so the next request tries again.
    if (!texture) return nullptr;
    if (d.vector) ++rasterised;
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
    // The zeros only form the cache key, so a bitmap has one entry whatever size is asked for.
    if (!d.vector) return make(path, d, 0, 0);
    return make(path, d, std::max(1, w), std::max(1, h));
}

std::shared_ptr<Sprite> UISpriteCache::scaled(const std::string& path, float pixelScale) {
    const Description& d = describePath(path);
    if (!d.found) return nullptr;
    if (!d.vector) return make(path, d, 0, 0);
    // Each side is rounded on its own and kept at 1 pixel or more: 50 units at 1.25 is 62.5, which
    // becomes 63.
    return make(path, d, std::max(1, int(std::lround(d.size.x * pixelScale))), std::max(1, int(std::lround(d.size.y * pixelScale))));
}

bool UISpriteCache::describe(const std::string& path, Vec2& size, Sprite::Border& border) {
    const Description& d = describePath(path);
    // Both outputs are overwritten even when the result is false.
    size = d.size;
    border = d.border;
    return d.found;
}

bool UISpriteCache::isVector(const std::string& path) { return describePath(path).vector; }

// Files are read again after this. Sprites still held by callers live on, and the raster count is
// not reset.
void UISpriteCache::clear() {
    descriptions().clear();
    sprites().clear();
}

int UISpriteCache::rasterCount() { return rasterised; }

}  // namespace engine
