// Reading the shipped tables and generated pictures in content tests, without the game's own
// loaders, so that a fault in those cannot hide a fault in the content.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace content {

namespace fs = std::filesystem;

// The build's resources folder, where the generators write.
inline const fs::path kResources = QUILLORY_DEFAULT_RESOURCES;

using Row = std::map<std::string, std::string>;

inline std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else if (c != '\r') parts.back() += c;
    }
    return parts;
}

// The tables' dialect: no quoting, a header line, one row per line of the header's width.
inline std::vector<Row> readTable(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const auto lines = split(text.str(), '\n');
    std::vector<Row> rows;
    if (lines.empty()) return rows;
    const auto header = split(lines[0], ',');
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto cells = split(lines[i], ',');
        if (cells.size() != header.size()) continue;
        Row row;
        for (size_t k = 0; k < cells.size(); ++k) row[header[k]] = cells[k];
        rows.push_back(row);
    }
    return rows;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Loads a PNG (or an SVG at its drawn size) as 32-bit RGBA, or null.
inline Surface loadRgba(const fs::path& path) {
    Surface raw(IMG_Load(path.string().c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

inline const uint8_t* pixelAt(const SDL_Surface& s, int x, int y) {
    return static_cast<const uint8_t*>(s.pixels) + static_cast<size_t>(y) * s.pitch + x * 4;
}

}  // namespace content
