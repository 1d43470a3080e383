#include "engine/render/PictureImport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/render/PictureCheck.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Enough of any file's start for every header below (a JPEG's size may sit behind its EXIF
// block, which is read segment by segment instead).
constexpr size_t HEAD_BYTES = 64 * 1024;
// An SVG is parsed whole in memory before it is drawn; drawings of the player's are far smaller.
constexpr uintmax_t MAX_SVG_BYTES = 8 * 1024 * 1024;

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
uint32_t le32(const uint8_t* p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[1] << 8 | p[0]); }
uint32_t le24(const uint8_t* p) { return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

struct Probe {
    PictureImport::Header header;
    // The most pixels the file's bytes can encode in its kind's most compact form: a header
    // that claims more is a lie meant to make the decoder allocate.
    double mostPixels = 0;
};

bool probePng(const std::vector<uint8_t>& b, uintmax_t size, Probe& p) {
    static const uint8_t SIG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 29 || std::memcmp(b.data(), SIG, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
    p.header = {PictureImport::Kind::Png, int(std::min<uint32_t>(be32(&b[16]), INT32_MAX)),
                int(std::min<uint32_t>(be32(&b[20]), INT32_MAX))};
    // Deflate never packs more than 1032 bytes into one; a row is at least a filter byte and
    // one byte of samples per 8 pixels (one bit each).
    double bytesPerPixel = std::max(1.0, double(b[24]) * (b[25] == 2 ? 3 : b[25] == 4 ? 2 : b[25] == 6 ? 4 : 1)) / 8.0;
    p.mostPixels = double(size) * 1032.0 / bytesPerPixel;
    return true;
}

bool probeJpeg(std::ifstream& in, const std::vector<uint8_t>& b, uintmax_t size, Probe& p) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    p.header.kind = PictureImport::Kind::Jpeg;
    // Huffman coding spends at least two bits on each 8 x 8 block (its DC and end of block).
    p.mostPixels = double(size) * 8.0 / 2.0 * 64.0;
    uintmax_t at = 2;
    uint8_t seg[9];
    while (at + 4 <= size) {
        in.clear();
        in.seekg(std::streamoff(at));
        if (!in.read(reinterpret_cast<char*>(seg), 4)) break;
        if (seg[0] != 0xFF) break;
        uint8_t marker = seg[1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        uint16_t length = be16(seg + 2);
        if (length < 2) break;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (!in.read(reinterpret_cast<char*>(seg), 5)) break;
            p.header.height = be16(seg + 1);
            p.header.width = be16(seg + 3);
            return true;
        }
        if (marker == 0xDA || marker == 0xD9) break;  // picture data before any frame header
        at += 2 + length;
    }
    return true;  // a JPEG without a readable frame: its size stays 0 and it is refused
}

bool probeWebp(const std::vector<uint8_t>& b, uintmax_t size, Probe& p) {
    if (b.size() < 30 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WEBP", 4) != 0) return false;
    p.header.kind = PictureImport::Kind::Webp;
    // Lossless WebP reaches about the ratio of deflate at four bytes a pixel; lossy is denser.
    p.mostPixels = double(size) * 1032.0 * 4.0;
    const uint8_t* c = b.data() + 12;
    if (std::memcmp(c, "VP8 ", 4) == 0 && c[11] == 0x9D && c[12] == 0x01 && c[13] == 0x2A) {
        p.header.width = le16(c + 14) & 0x3FFF;
        p.header.height = le16(c + 16) & 0x3FFF;
    } else if (std::memcmp(c, "VP8L", 4) == 0 && c[8] == 0x2F) {
        uint32_t bits = le32(c + 9);
        p.header.width = int(bits & 0x3FFF) + 1;
        p.header.height = int((bits >> 14) & 0x3FFF) + 1;
    } else if (std::memcmp(c, "VP8X", 4) == 0) {
        p.header.width = int(le24(c + 12)) + 1;
        p.header.height = int(le24(c + 15)) + 1;
    }
    return true;
}

bool probeBmp(const std::vector<uint8_t>& b, uintmax_t size, Probe& p) {
    if (b.size() < 30 || b[0] != 'B' || b[1] != 'M') return false;
    p.header.kind = PictureImport::Kind::Bmp;
    uint32_t dib = le32(&b[14]);
    int bpp = 24;
    uint32_t compression = 0;
    if (dib == 12) {
        p.header.width = le16(&b[18]);
        p.header.height = le16(&b[20]);
        bpp = le16(&b[24]);
    } else if (b.size() >= 34) {
        p.header.width = int(std::min<int64_t>(std::abs(int64_t(int32_t(le32(&b[18])))), INT32_MAX));
        p.header.height = int(std::min<int64_t>(std::abs(int64_t(int32_t(le32(&b[22])))), INT32_MAX));
        bpp = le16(&b[28]);
        compression = le32(&b[30]);
    }
    bool runLength = compression == 1 || compression == 2;
    // Run-length pictures pack up to 255 pixels in two bytes; plain ones store every pixel.
    p.mostPixels = runLength ? double(size) * 128.0 : double(size) * 8.0 / std::max(1, bpp);
    return true;
}

// An SVG drawing: its shape from the size it declares (read as the loading check reads it).
bool probeSvg(const std::vector<uint8_t>& b, uintmax_t size, Probe& p) {
    std::string_view text(reinterpret_cast<const char*>(b.data()), b.size());
    size_t start = text.find("<svg");
    if (start == std::string_view::npos) return false;
    // Only a text file whose content before the root is markup: a binary that merely holds
    // "<svg" somewhere is no drawing.
    for (size_t i = 0; i < start; ++i)
        if (static_cast<unsigned char>(text[i]) < 0x09) return false;
    p.header.kind = PictureImport::Kind::Svg;
    // An SVG is drawn at the size asked, so its claimed size costs nothing: no pixel bound.
    p.mostPixels = 1e18;
    double w = 0, h = 0;
    if (PictureCheck::svgSize(text, w, h) && w < 1e6 && h < 1e6) {
        // Drawings are small in their own units; what counts for the board is the shape.
        double scale = 1200.0 / std::max(w, h);
        p.header.width = std::max(1, int(std::lround(w * scale)));
        p.header.height = std::max(1, int(std::lround(h * scale)));
    }
    (void)size;
    return true;
}

// Pixels of one surface row as RGBA bytes, converted a row at a time so that no second picture
// of the decoded size is ever made.
class RowReader {
public:
    explicit RowReader(SDL_Surface* s) : s_(s), row_(size_t(s->w) * 4) {}
    const uint8_t* row(int y) {
        const uint8_t* src = static_cast<const uint8_t*>(s_->pixels) + size_t(y) * size_t(s_->pitch);
        SDL_ConvertPixels(s_->w, 1, s_->format->format, src, s_->pitch, SDL_PIXELFORMAT_RGBA32, row_.data(), s_->w * 4);
        return row_.data();
    }

private:
    SDL_Surface* s_;
    std::vector<uint8_t> row_;
};

// A rectangle of the source picture, in its pixels.
struct Crop {
    double x, y, w, h;
};

// Each result pixel the mean of the source pixels its area covers (a box filter): the crop is
// at least the result's size here, so every result pixel has some.
std::shared_ptr<Texture> shrink(SDL_Surface* s, const Crop& c, int width, int height) {
    // Floats hold every sum exactly enough (a few hundred pixels of 255 at most) at half the room.
    std::vector<float> sum(size_t(width) * size_t(height) * 4, 0.f);
    std::vector<float> weight(size_t(width) * size_t(height), 0.f);
    RowReader reader(s);
    int y0 = int(std::floor(c.y)), y1 = std::min(s->h, int(std::ceil(c.y + c.h)));
    int x0 = int(std::floor(c.x)), x1 = std::min(s->w, int(std::ceil(c.x + c.w)));
    std::vector<int> column(size_t(std::max(0, x1 - x0)));
    for (int x = x0; x < x1; ++x)
        column[size_t(x - x0)] = std::clamp(int((x + 0.5 - c.x) * width / c.w), 0, width - 1);
    for (int y = y0; y < y1; ++y) {
        int ty = std::clamp(int((y + 0.5 - c.y) * height / c.h), 0, height - 1);
        const uint8_t* row = reader.row(y);
        float* out = sum.data() + size_t(ty) * size_t(width) * 4;
        float* w = weight.data() + size_t(ty) * size_t(width);
        for (int x = x0; x < x1; ++x) {
            int tx = column[size_t(x - x0)];
            const uint8_t* px = row + size_t(x) * 4;
            // Weighted by alpha, so a transparent pixel's colour does not bleed into its neighbours.
            float a = px[3] / 255.f;
            out[tx * 4 + 0] += px[0] * a;
            out[tx * 4 + 1] += px[1] * a;
            out[tx * 4 + 2] += px[2] * a;
            out[tx * 4 + 3] += px[3];
            w[tx] += 1;
        }
    }
    auto tex = Texture::create(width, height);
    for (size_t i = 0; i < weight.size(); ++i) {
        double n = std::max(1.0, double(weight[i]));
        double alpha = sum[i * 4 + 3] / n;
        double k = alpha > 0 ? 1.0 / (alpha / 255.0 * n) : 0;
        tex->data()[i] = {uint8_t(std::lround(std::min(255.0, sum[i * 4 + 0] * k))),
                          uint8_t(std::lround(std::min(255.0, sum[i * 4 + 1] * k))),
                          uint8_t(std::lround(std::min(255.0, sum[i * 4 + 2] * k))), uint8_t(std::lround(alpha))};
    }
    return tex;
}

// A crop smaller than the result (a small picture) is sampled between its pixels instead.
std::shared_ptr<Texture> enlarge(SDL_Surface* s, const Crop& c, int width, int height) {
    RowReader reader(s);
    std::vector<uint8_t> pixels(size_t(s->w) * size_t(s->h) * 4);
    for (int y = 0; y < s->h; ++y) std::memcpy(&pixels[size_t(y) * size_t(s->w) * 4], reader.row(y), size_t(s->w) * 4);
    auto at = [&](int x, int y, int k) {
        x = std::clamp(x, 0, s->w - 1);
        y = std::clamp(y, 0, s->h - 1);
        return double(pixels[(size_t(y) * size_t(s->w) + size_t(x)) * 4 + size_t(k)]);
    };
    auto tex = Texture::create(width, height);
    for (int ty = 0; ty < height; ++ty)
        for (int tx = 0; tx < width; ++tx) {
            double sx = c.x + (tx + 0.5) * c.w / width - 0.5, sy = c.y + (ty + 0.5) * c.h / height - 0.5;
            int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            double fx = sx - ix, fy = sy - iy;
            uint8_t out[4];
            for (int k = 0; k < 4; ++k) {
                double top = at(ix, iy, k) * (1 - fx) + at(ix + 1, iy, k) * fx;
                double bottom = at(ix, iy + 1, k) * (1 - fx) + at(ix + 1, iy + 1, k) * fx;
                out[k] = uint8_t(std::lround(std::clamp(top * (1 - fy) + bottom * fy, 0.0, 255.0)));
            }
            tex->data()[size_t(ty) * size_t(width) + size_t(tx)] = {out[0], out[1], out[2], out[3]};
        }
    return tex;
}

}  // namespace

const char* PictureImport::kindName(Kind kind) {
    switch (kind) {
        case Kind::Png: return "PNG";
        case Kind::Jpeg: return "JPEG";
        case Kind::Webp: return "WebP";
        case Kind::Bmp: return "BMP";
        case Kind::Svg: return "SVG";
        case Kind::Unknown: break;
    }
    return "unknown";
}

std::optional<PictureImport::Header> PictureImport::readHeader(const std::filesystem::path& file, std::string* error,
                                                               int64_t maxPixels, Refusal* refusal) {
    auto refuse = [&](Refusal why, std::string text) -> std::optional<Header> {
        if (refusal) *refusal = why;
        fail(error, std::move(text));
        return std::nullopt;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return refuse(Refusal::Unreadable, "'" + file.string() + "' is not a file that can be read");
    }
    uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        return refuse(Refusal::Unreadable, "'" + file.string() + "' cannot be read");
    }
    std::vector<uint8_t> head(size_t(std::min<uintmax_t>(size, HEAD_BYTES)));
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    Probe p;
    if (!probePng(head, size, p) && !probeJpeg(in, head, size, p) && !probeWebp(head, size, p) &&
        !probeBmp(head, size, p) && !probeSvg(head, size, p)) {
        return refuse(Refusal::NotAPicture, "'" + file.filename().string() + "' is not a PNG, JPEG, WebP, BMP or SVG picture");
    }
    const Header& h = p.header;
    std::string name = std::string(kindName(h.kind)) + " '" + file.filename().string() + "'";
    if (h.kind == Kind::Svg && size > MAX_SVG_BYTES) {
        return refuse(Refusal::TooLarge, name + " is larger than " + std::to_string(MAX_SVG_BYTES >> 20) + " MB");
    }
    if (h.width <= 0 || h.height <= 0) {
        return refuse(Refusal::Damaged, name + " does not say how large it is");
    }
    double pixels = double(h.width) * double(h.height);
    if (pixels > double(maxPixels)) {
        return refuse(Refusal::TooLarge, name + " has " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                                             " pixels, more than the " + std::to_string(maxPixels / 1'000'000) +
                                             " million a picture may have");
    }
    if (pixels > p.mostPixels) {
        return refuse(Refusal::Damaged, name + " claims " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                                            " pixels, more than its " + std::to_string(size) + " bytes can hold");
    }
    if (std::min(h.width, h.height) < MIN_SIDE) {
        return refuse(Refusal::TooSmall, name + " is " + std::to_string(h.width) + " x " + std::to_string(h.height) +
                                             " pixels; a picture needs at least " + std::to_string(MIN_SIDE) + " on each side");
    }
    return h;
}

std::shared_ptr<Texture> PictureImport::loadCover(const std::filesystem::path& file, int width, int height,
                                                  std::string* error, int64_t maxPixels, Refusal* refusal) {
    auto header = readHeader(file, error, maxPixels, refusal);
    if (!header) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        if (refusal) *refusal = Refusal::Unreadable;
        fail(error, "'" + file.string() + "' cannot be opened");
        return nullptr;
    }
    // The size that covers the target with the picture's own shape.
    double scale = std::max(double(width) / header->width, double(height) / header->height);
    int coverW = std::max(width, int(std::lround(header->width * scale)));
    int coverH = std::max(height, int(std::lround(header->height * scale)));
    SDL_Surface* s = nullptr;
    if (header->kind == Kind::Svg) {
        // Drawn straight at the covering size, whatever size the drawing claims.
        s = IMG_LoadSizedSVG_RW(rw, coverW, coverH);
    } else {
        static const char* TYPES[] = {"", "PNG", "JPG", "WEBP", "BMP"};
        s = IMG_LoadTyped_RW(rw, 0, TYPES[int(header->kind)]);
    }
    SDL_RWclose(rw);
    // The decoded picture must be the one the header announced: a decoder that found another
    // size read something else than was checked.
    if (!s || (header->kind != Kind::Svg && (s->w != header->width || s->h != header->height))) {
        std::string why = s ? "" : std::string(" (") + IMG_GetError() + ")";
        if (s) SDL_FreeSurface(s);
        if (refusal) *refusal = Refusal::Damaged;
        fail(error, std::string(kindName(header->kind)) + " '" + file.filename().string() + "' could not be decoded" + why);
        return nullptr;
    }
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    Crop whole{0, 0, double(s->w), double(s->h)};
    auto tex = s->w >= coverW ? shrink(s, whole, coverW, coverH) : enlarge(s, whole, coverW, coverH);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return tex;
}

std::shared_ptr<Texture> PictureImport::crop(const Texture& cover, int width, int height, float shift) {
    shift = std::clamp(shift, -1.0f, 1.0f);
    int w = std::min(width, cover.width()), h = std::min(height, cover.height());
    int x = int(std::lround((cover.width() - w) * (1 + shift) / 2));
    int y = int(std::lround((cover.height() - h) * (1 + shift) / 2));
    auto out = Texture::create(width, height);
    for (int row = 0; row < h; ++row)
        std::memcpy(out->data() + size_t(row) * size_t(width), cover.data() + size_t(y + row) * size_t(cover.width()) + size_t(x),
                    size_t(w) * sizeof(Color32));
    return out;
}

std::shared_ptr<Texture> PictureImport::load(const std::filesystem::path& file, int width, int height, float shift,
                                             std::string* error, int64_t maxPixels, Refusal* refusal) {
    auto cover = loadCover(file, width, height, error, maxPixels, refusal);
    return cover ? crop(*cover, width, height, shift) : nullptr;
}

}  // namespace engine
