#include "engine/render/PictureCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <libdeflate.h>

namespace engine {

namespace {

uint32_t pngWord(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

std::string sizeRefusal(int64_t width, int64_t height) {
    std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0) return "it declares an empty size (" + size + ")";
    if (width > PictureCheck::MAX_SIDE || height > PictureCheck::MAX_SIDE)
        return "it declares " + size + " pixels, more than " + std::to_string(PictureCheck::MAX_SIDE) + " a side";
    if (width * height > PictureCheck::MAX_PIXELS)
        return "it declares " + size + " pixels, more than " + std::to_string(PictureCheck::MAX_PIXELS) + " in all";
    return {};
}

// The compressed bytes a PNG of this header can hold at most: its filtered rows stored
// without compression (deflate's worst case) and the zlib frame around them.
uint64_t mostCompressedBytes(uint32_t width, uint32_t height, int depth, int colour, bool interlaced) {
    int channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 3 ? 1 : colour == 4 ? 2 : 4;
    uint64_t rowBytes = (uint64_t(width) * uint64_t(channels) * uint64_t(depth) + 7) / 8;
    uint64_t filtered = (rowBytes + 1) * height;
    // Seven passes each start rows of their own.
    if (interlaced) filtered += 7 * (uint64_t(height) + 8) + 7 * 8;
    return filtered + 5 * (filtered / 16383 + 1) + 6 + 1024;
}

std::string pngRefusal(std::span<const uint8_t> file) {
    if (file.size() < 33 || pngWord(file.data() + 8) != 13 || std::memcmp(file.data() + 12, "IHDR", 4) != 0)
        return {};
    // A header that fails its own check is damaged, not large: the decoder says so.
    if (libdeflate_crc32(0, file.data() + 12, 17) != pngWord(file.data() + 29)) return {};
    const uint8_t* ihdr = file.data() + 16;
    uint32_t width = pngWord(ihdr), height = pngWord(ihdr + 4);
    if (std::string why = sizeRefusal(width, height); !why.empty()) return why;
    const uint64_t most = mostCompressedBytes(width, height, ihdr[8], ihdr[9], ihdr[12] != 0);
    // The data chunks, counted without reading them: more than the header's pixels can take
    // would only inflate past them.
    uint64_t compressed = 0;
    for (size_t at = 8; file.size() - at >= 12;) {
        uint32_t length = pngWord(file.data() + at);
        if (uint64_t(length) + 12 > file.size() - at) break;
        if (std::memcmp(file.data() + at + 4, "IDAT", 4) == 0) compressed += length;
        if (std::memcmp(file.data() + at + 4, "IEND", 4) == 0) break;
        at += 12 + size_t(length);
    }
    if (compressed > most)
        return "its data holds " + std::to_string(compressed) + " compressed bytes, more than its " + std::to_string(width) +
               " x " + std::to_string(height) + " pixels can take";
    return {};
}

std::string jpegRefusal(std::span<const uint8_t> file) {
    for (size_t at = 2; at + 4 <= file.size();) {
        if (file[at] != 0xFF) return {};
        uint8_t marker = file[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        size_t length = size_t(file[at + 2]) << 8 | file[at + 3];
        if (length < 2) return {};
        // A frame header: every start-of-frame marker but the table and arithmetic ones.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (at + 9 > file.size()) return {};
            int height = file[at + 5] << 8 | file[at + 6], width = file[at + 7] << 8 | file[at + 8];
            return sizeRefusal(width, height);
        }
        if (marker == 0xDA || marker == 0xD9) break;
        at += 2 + length;
    }
    return {};
}

// The size attributes as the rasteriser ends up with them. Its reader is no XML parser: a tag
// is everything from a "<" to the next ">", quotes or not; in an "svg" tag each attribute name
// runs to a blank or "=", its value from the next quote of either kind to the same quote again
// (or the tag's end); every svg tag, nested ones too, replaces the sizes before it.
struct SvgAttributes {
    std::optional<std::string> width, height, viewBox;
};

bool svgBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void readSvgTag(std::string_view tag, SvgAttributes& found) {
    size_t i = 0;
    while (i < tag.size() && svgBlank(tag[i])) ++i;
    size_t nameStart = i;
    while (i < tag.size() && !svgBlank(tag[i])) ++i;
    if (tag.substr(nameStart, i - nameStart) != "svg") return;
    // The reader keeps at most this many attributes of a tag.
    for (int attributes = 0; attributes < 126 && i < tag.size(); ++attributes) {
        while (i < tag.size() && svgBlank(tag[i])) ++i;
        if (i >= tag.size() || tag[i] == '/') return;
        size_t start = i;
        while (i < tag.size() && !svgBlank(tag[i]) && tag[i] != '=') ++i;
        std::string_view name = tag.substr(start, i - start);
        if (i < tag.size()) ++i;
        while (i < tag.size() && tag[i] != '"' && tag[i] != '\'') ++i;
        if (i >= tag.size()) return;
        const char quote = tag[i++];
        size_t end = tag.find(quote, i);
        if (end == std::string_view::npos) end = tag.size();
        std::string value(tag.substr(i, end - i));
        i = end < tag.size() ? end + 1 : end;
        if (name == "width") found.width = value;
        else if (name == "height") found.height = value;
        else if (name == "viewBox") found.viewBox = value;
    }
}

SvgAttributes svgAttributes(std::string_view text) {
    SvgAttributes found;
    // Text stops at the first zero byte, as it does for the reader.
    text = text.substr(0, text.find('\0'));
    for (size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open)) {
        size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) break;
        readSvgTag(text.substr(open + 1, close - open - 1), found);
        open = close + 1;
    }
    return found;
}

// A length as the rasteriser reads it, in pixels at 96 per inch: a plain decimal number (sign,
// digits, fraction, exponent) and a unit of the next two letters (one for "%"); any other
// letters after it count as pixels. Absent when it is no number.
std::optional<double> length(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const size_t start = i;
    auto digit = [&](size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool any = false;
    while (digit(i)) ++i, any = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (digit(i)) ++i, any = true;
    }
    if (!any) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (digit(e)) {
            i = e;
            while (digit(i)) ++i;
        }
    }
    double value = std::strtod(text.substr(start, i - start).c_str(), nullptr);
    // Beyond what a float holds the rasteriser's size is infinite: beyond any limit.
    if (!std::isfinite(value) || std::abs(value) > 1e30) return value < 0 ? -1e30 : 1e30;
    std::string_view unit = std::string_view(text).substr(i, 2);
    const double dpi = 96;
    if (unit == "pt") return value * dpi / 72;
    if (unit == "pc") return value * dpi / 6;
    if (unit == "mm") return value * dpi / 25.4;
    if (unit == "cm") return value * dpi / 2.54;
    if (unit == "in") return value * dpi;
    // A font size is not known here; the largest the rasteriser could take is assumed.
    if (unit == "em" || unit == "ex") return value * 16;
    // The root's percentages are of nothing there: none, so the viewBox decides.
    if (!unit.empty() && unit[0] == '%') return 0.0;
    return value;
}

}  // namespace

bool PictureCheck::isPng(std::span<const uint8_t> file) {
    static constexpr uint8_t PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return file.size() >= 8 && std::memcmp(file.data(), PNG, 8) == 0;
}

bool PictureCheck::isJpeg(std::span<const uint8_t> file) { return file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF; }

bool PictureCheck::svgSize(std::string_view text, double& width, double& height) {
    const SvgAttributes found = svgAttributes(text);
    double boxWidth = 0, boxHeight = 0;
    if (const auto& box = found.viewBox) {
        // "min-x min-y width height", by blanks, commas or percent signs; as many as read.
        std::string numbers = *box;
        std::replace_if(numbers.begin(), numbers.end(), [](char c) { return c == ',' || c == '%'; }, ' ');
        double values[4] = {};
        char* at = numbers.data();
        for (int got = 0; got < 4; ++got) {
            char* end = nullptr;
            values[got] = std::strtod(at, &end);
            if (end == at) break;
            at = end;
        }
        auto finite = [](double v) { return std::isfinite(v) && std::abs(v) <= 1e30 ? v : 1e30; };
        boxWidth = finite(values[2]);
        boxHeight = finite(values[3]);
    }
    std::optional<double> w, h;
    if (found.width) w = length(*found.width);
    if (found.height) h = length(*found.height);
    // A size of none or less is left to the viewBox, as the rasteriser leaves it.
    width = w && *w > 0 ? *w : boxWidth;
    height = h && *h > 0 ? *h : boxHeight;
    return width > 0 && height > 0;
}

bool PictureCheck::svgRasterSize(std::string_view text, int width, int height, int64_t& outWidth, int64_t& outHeight) {
    if (width > 0 && height > 0) {
        // Fitted inside the box asked for, whatever the picture declares; the scaled size is
        // rounded up in floats and can come out a pixel over.
        outWidth = int64_t(width) + 1;
        outHeight = int64_t(height) + 1;
        return true;
    }
    double ownWidth = 0, ownHeight = 0;
    if (!svgSize(text, ownWidth, ownHeight)) return false;
    double scale = width > 0 ? width / ownWidth : height > 0 ? height / ownHeight : 1.0;
    double w = std::ceil(ownWidth * scale), h = std::ceil(ownHeight * scale);
    // Beyond any limit either way; kept from overflowing the integers.
    outWidth = int64_t(std::min(w, 1e12));
    outHeight = int64_t(std::min(h, 1e12));
    return true;
}

std::string PictureCheck::refusal(std::span<const uint8_t> file, bool svg, int svgWidth, int svgHeight) {
    // An SVG goes to the SVG rasteriser whatever its first bytes look like.
    if (svg) {
        std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
        int64_t width = 0, height = 0;
        if (!svgRasterSize(text, svgWidth, svgHeight, width, height)) return "it declares no size (width, height or viewBox)";
        return sizeRefusal(width, height);
    }
    if (isPng(file)) return pngRefusal(file);
    if (isJpeg(file)) return jpegRefusal(file);
    return {};
}

}  // namespace engine
