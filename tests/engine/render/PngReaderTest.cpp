// The engine's own PNG reader against SDL_image: the same pixels for every PNG it takes, and
// every other PNG, damaged ones too, left to SDL_image with the outcome SDL_image gives.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/PngReader.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempFolder.h"

#ifndef QUILLORY_DEFAULT_RESOURCES
// Used when the build does not define the folder. It is relative, so it then depends on the
// working directory.
#define QUILLORY_DEFAULT_RESOURCES "resources"
#endif

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// The CRC-32 that PNG puts at the end of each chunk, worked out bit by bit with the reflected
// polynomial. An empty IEND chunk gives 0xAE426082.
uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// PNG integers are big-endian: 37 is written as 00 00 00 25 in hex.
void putBig(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    putBig(out, uint32_t(data.size()));
    // Taken after the length is written, because the CRC covers the type and the data but not the
    // length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored (uncompressed) blocks.
Bytes zlibStored(const Bytes& raw) {
    // Read as one big-endian number, a zlib header must be a multiple of 31: 0x7801 is 30721, or
    // 31 * 991.
    Bytes z = {0x78, 0x01};
    size_t at = 0;
    // The body runs once even for empty input, since a stream needs a final block.
    do {
        // A stored block keeps its length in 16 bits, so 70000 bytes become blocks of 65535 and
        // 4465.
        size_t n = std::min<size_t>(raw.size() - at, 65535);
        // Bit 0 marks the last block, and the zero type bits above it mean stored.
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        // The length is followed by its complement, which inflaters check: a length of 5 is 05 00
        // FA FF.
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes, with b in the high half. The single byte 5 gives a = 6
    // and b = 6, so 0x00060006.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    putBig(z, b << 16 | a);
    return z;
}

// An unencoded picture. The size of pixels must match width, height, channels and depth, because
// filtered() walks it by those numbers without checking.
struct Picture {
    uint32_t width, height;
    int colour;  // PNG colour type
    int depth = 8;
    Bytes pixels;  // rows top down, channels of the colour type
};

// Grey (0) and palette (3) both have one sample a pixel; for a palette it is an index.
int channelsOf(int colour) { return colour == 6 ? 4 : colour == 2 ? 3 : colour == 4 ? 2 : 1; }

// The rows filtered as an encoder would: row y with filter `filterOf(y)`.
Bytes filtered(const Picture& p, int (*filterOf)(uint32_t)) {
    // Filters work on whole bytes, a pixel apart: 4 for 8 bit RGBA, 8 for 16 bit. Depths below 8
    // would round bpp down to 0 for one channel and are not handled.
    const size_t bpp = size_t(channelsOf(p.colour)) * size_t(p.depth) / 8, row = p.width * bpp;
    Bytes out;
    for (uint32_t y = 0; y < p.height; ++y) {
        int type = filterOf(y);
        out.push_back(uint8_t(type));
        const uint8_t* cur = p.pixels.data() + y * row;
        const uint8_t* up = y ? cur - row : nullptr;
        for (size_t i = 0; i < row; ++i) {
            // Left, above and above-left, counted as 0 outside the picture. They come from the
            // unfiltered pixels, because a decoder has those restored by the time it needs them.
            int a = i >= bpp ? cur[i - bpp] : 0, b = up ? up[i] : 0, c = up && i >= bpp ? up[i - bpp] : 0;
            // Distances of a, b and c from a + b - c. With a = 10, b = 20, c = 12 they are 8, 2
            // and 6, so b is predicted. Ties go to a, then b, as the PNG format requires.
            int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            int predicted = type == 0 ? 0 : type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : paeth;
            // The difference wraps modulo 256: 5 with a prediction of 10 is stored as 251, and
            // adding 10 gives 5 again.
            out.push_back(uint8_t(cur[i] - predicted));
        }
    }
    return out;
}

// A chunk to add beside the pixel data. PLTE and tRNS have to come before that data, hence the
// default.
struct Extra {
    const char* type;
    Bytes data;
    bool beforeData = true;
};

// Wraps rows that are already filtered into a complete file. Checksums are computed over whatever
// is passed in, so wrong scanlines still get valid ones. interlace goes into the header alone and
// the rows are not rearranged for it.
Bytes encode(const Picture& p, const Bytes& scanlines, const std::vector<Extra>& extras = {}, int interlace = 0) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    putBig(ihdr, p.width);
    putBig(ihdr, p.height);
    ihdr.insert(ihdr.end(), {uint8_t(p.depth), uint8_t(p.colour), 0, 0, uint8_t(interlace)});
    chunk(png, "IHDR", ihdr);
    for (const auto& e : extras)
        if (e.beforeData) chunk(png, e.type, e.data);
    // The data split over two chunks, as encoders do.
    Bytes z = zlibStored(scanlines);
    // The cut falls in the middle of the zlib stream, so a reader has to join the chunks before or
    // while inflating.
    size_t half = z.size() / 2;
    chunk(png, "IDAT", Bytes(z.begin(), z.begin() + long(half)));
    chunk(png, "IDAT", Bytes(z.begin() + long(half), z.end()));
    for (const auto& e : extras)
        if (!e.beforeData) chunk(png, e.type, e.data);
    chunk(png, "IEND", {});
    return png;
}

// Pixels with edges, extremes and noise, so that each filter's predictor takes every branch.
Picture testPicture(uint32_t w, uint32_t h, int colour) {
    Picture p{w, h, colour, 8, {}};
    const int channels = channelsOf(colour);
    // A fixed seed gives the same picture on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                seed = seed * 1103515245u + 12345u;
                uint8_t noise = uint8_t(seed >> 16);
                uint8_t v = (x + y) % 7 == 0 ? 255 : (x * 3 + y) % 11 == 0 ? 0 : uint8_t(x * 17 + y * 5 + c * 60 + (noise & 15));
                // Some 4 x 3 blocks are pure noise; elsewhere the ramps, with their sudden 0 and
                // 255 pixels, stay.
                p.pixels.push_back((x / 4 + y / 3) % 5 == 0 ? noise : v);
            }
    return p;
}

// What SDL_image makes of the bytes, as RGBA rows top down; nothing when it cannot read them.
std::optional<std::vector<Color32>> bySdlImage(const Bytes& png) {
    SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1);
    if (!s) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    std::vector<Color32> out(size_t(rgba->w) * size_t(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + size_t(y) * size_t(rgba->w), static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

// Copies the storage as it lies, without getPixel's bottom-left origin, to compare with rows that
// run top down.
std::vector<Color32> pixelsOf(const Texture& t) { return {t.data(), t.data() + size_t(t.width()) * size_t(t.height())}; }

// For 8 bit RGB and RGBA pictures: it reads at least three samples a pixel, so grey or palette
// data would be overrun.
std::vector<Color32> asRgba(const Picture& p) {
    std::vector<Color32> out;
    const int channels = channelsOf(p.colour);
    for (size_t i = 0; i < p.pixels.size(); i += size_t(channels))
        out.push_back({p.pixels[i], p.pixels[i + 1], p.pixels[i + 2], channels == 4 ? p.pixels[i + 3] : uint8_t(255)});
    return out;
}

Bytes fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Texture::loadFile over the bytes (the reader first, SDL_image for what it leaves) gives
// what SDL_image alone gives.
void expectLoadedAsSdlImageLoads(const Bytes& png, const std::string& what) {
    TempFolder folder;
    fs::path file = folder / "picture.png";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before it is loaded.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    auto loaded = Texture::loadFile(file);
    auto expected = bySdlImage(png);
    // Both must load or both must fail. A failed ASSERT leaves just this helper, so the caller
    // goes on to its next case.
    ASSERT_EQ(loaded != nullptr, expected.has_value()) << what;
    if (loaded) {
        EXPECT_TRUE(pixelsOf(*loaded) == *expected) << what;
    }
}

}  // namespace

TEST(PngReader, UndoesEveryFilterOfRgbaAndRgbRows) {
    // The first five use one filter type for the whole picture. The last changes it by row, in the
    // order 0, 3, 1, 4, 2, so rows are also restored from neighbours with another filter.
    int (*const filters[])(uint32_t) = {[](uint32_t) { return 0; }, [](uint32_t) { return 1; },
                                        [](uint32_t) { return 2; }, [](uint32_t) { return 3; },
                                        [](uint32_t) { return 4; }, [](uint32_t y) { return int((y * 3) % 5); }};
    // Narrow pictures too: RGBA rows are undone in the bytes they were inflated into, a few
    // bytes behind their data.
    const std::pair<uint32_t, uint32_t> sizes[] = {{37, 23}, {1, 9}, {2, 6}, {5, 1}};
    for (auto [w, h] : sizes) {
        for (int colour : {6, 2}) {
            for (size_t f = 0; f < std::size(filters); ++f) {
                Picture p = testPicture(w, h, colour);
                Bytes png = encode(p, filtered(p, filters[f]));
                std::string what = std::to_string(w) + "x" + std::to_string(h) + ", colour type " + std::to_string(colour) +
                                   ", filters " + std::to_string(f);
                auto ours = PngReader::read(png);
                ASSERT_TRUE(ours) << what;
                EXPECT_EQ(ours->width(), int(w));
                EXPECT_EQ(ours->height(), int(h));
                EXPECT_TRUE(pixelsOf(*ours) == asRgba(p)) << what;
                // Agreement with SDL_image also shows that the encoder above writes valid files,
                // not merely ones our reader accepts.
                auto theirs = bySdlImage(png);
                ASSERT_TRUE(theirs) << what;
                EXPECT_TRUE(pixelsOf(*ours) == *theirs) << what;
            }
        }
    }
}

TEST(PngReader, ReadsEveryGeneratedPictureAsSdlImageDoes) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(QUILLORY_DEFAULT_RESOURCES, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".png") files.push_back(it->path());
    // A missing folder ends the walk through ec with no files, and without this check the test
    // would pass having compared nothing.
    ASSERT_FALSE(files.empty()) << "no generated pictures under " << QUILLORY_DEFAULT_RESOURCES;
    for (const auto& file : files) {
        Bytes png = fileBytes(file);
        auto ours = PngReader::read(png);
        ASSERT_TRUE(ours) << file << " is a kind of PNG the game writes but the reader left it";
        auto theirs = bySdlImage(png);
        ASSERT_TRUE(theirs) << file;
        EXPECT_TRUE(pixelsOf(*ours) == *theirs) << file;
    }
}

TEST(PngReader, LeavesOtherKindsOfPngToSdlImage) {
    Picture grey = testPicture(9, 5, 0);
    Picture greyAlpha = testPicture(9, 5, 4);
    Picture palette = testPicture(9, 5, 3);
    // The palette below has four entries, so the indices are brought into 0 to 3.
    for (auto& v : palette.pixels) v %= 4;
    Picture wide = testPicture(9, 5, 6);
    wide.depth = 16;
    // Two bytes a sample need twice the data: 9 * 5 * 4 = 180 bytes grow to 360.
    wide.pixels.resize(wide.pixels.size() * 2, 77);
    Picture rgb = testPicture(9, 5, 2);
    Picture one = testPicture(1, 1, 6);
    auto none = [](uint32_t) { return 0; };
    struct Case {
        const char* what;
        Bytes png;
    } cases[] = {
        {"grey", encode(grey, filtered(grey, none))},
        {"grey with alpha", encode(greyAlpha, filtered(greyAlpha, none))},
        {"palette", encode(palette, filtered(palette, none), {{"PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9}}})},
        {"16 bits a channel", encode(wide, filtered(wide, none))},
        {"RGB with a transparent colour", encode(rgb, filtered(rgb, none), {{"tRNS", {0, 255, 0, 0, 0, 0}}})},
        // One pixel interlaced is laid out as one pixel plain.
        {"interlaced", encode(one, filtered(one, none), {}, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(PngReader::read(c.png)) << c.what;
        // Guards the case itself: a broken file would be refused too, and would say nothing about
        // its kind.
        EXPECT_TRUE(bySdlImage(c.png)) << c.what << ": the case itself is not a readable PNG";
        expectLoadedAsSdlImageLoads(c.png, c.what);
    }
}

TEST(PngReader, KeepsAncillaryChunksOutOfThePixels) {
    Picture p = testPicture(12, 7, 6);
    auto mixed = [](uint32_t y) { return int(y % 5); };
    Bytes png = encode(p, filtered(p, mixed),
                       {{"gAMA", {0, 0, 0xB1, 0x8F}}, {"tEXt", {'K', 0, 'v'}}, {"tIME", {7, 0xE8, 1, 2, 3, 4, 5}, false}});
    // The gamma chunk must not change the colours, and the chunk after the pixel data must not
    // make the reader refuse the file.
    auto ours = PngReader::read(png);
    ASSERT_TRUE(ours);
    EXPECT_TRUE(pixelsOf(*ours) == asRgba(p));
    EXPECT_TRUE(pixelsOf(*ours) == *bySdlImage(png));
}

// Whatever is wrong with a file, the reader gives up without reading past it, and a texture
// loads exactly when SDL_image can read the file, with its pixels.
TEST(PngReader, DamagedFilesAreLeftToSdlImage) {
    Picture p = testPicture(11, 6, 6);
    auto mixed = [](uint32_t y) { return int(y % 5); };
    const Bytes good = encode(p, filtered(p, mixed));
    // The undamaged file has to be accepted first, or the refusals below would prove nothing.
    ASSERT_TRUE(PngReader::read(good));

    std::vector<std::pair<std::string, Bytes>> damaged;
    // Every proper prefix, from the empty file to one byte short, so the input ends inside each
    // field once.
    for (size_t n = 0; n < good.size(); ++n) damaged.push_back({"cut to " + std::to_string(n) + " bytes", Bytes(good.begin(), good.begin() + long(n))});
    // In this 350 byte file these hit the height (20), the type name of the first data chunk (40),
    // its data (175) and the checksum that ends the zlib stream (330).
    for (size_t at : {size_t(20), size_t(40), good.size() / 2, good.size() - 20}) {
        Bytes flipped = good;
        flipped[at] ^= 0x10;
        damaged.push_back({"a bit flipped at " + std::to_string(at), flipped});
    }
    Bytes badFilter = filtered(p, mixed);
    // Byte 0 is the first row's filter type, and PNG defines 0 to 4. The checksums are made
    // afterwards and match, so they cannot give this away.
    badFilter[0] = 7;
    damaged.push_back({"filter type 7", encode(p, badFilter)});
    Bytes shortData = filtered(p, mixed);
    // The last row loses 5 bytes while chunk lengths and checksums stay consistent, so the fault
    // shows in the amount of inflated data.
    shortData.resize(shortData.size() - 5);
    damaged.push_back({"rows missing", encode(p, shortData)});
    Bytes longData = filtered(p, mixed);
    longData.insert(longData.end(), 40, 0);
    damaged.push_back({"data beyond the rows", encode(p, longData)});
    Bytes noEnd = good;
    // An empty IEND chunk is 12 bytes: length, type and CRC.
    noEnd.resize(noEnd.size() - 12);
    damaged.push_back({"no end chunk", noEnd});
    Bytes hugeLength = good;
    // Signature and IHDR fill bytes 0 to 32. The length goes from 140 to 0x7F00008C, far past the
    // end of the file.
    hugeLength[33] = 0x7F;  // the first data chunk's length
    damaged.push_back({"a chunk longer than the file", hugeLength});

    for (const auto& [what, png] : damaged) {
        EXPECT_FALSE(PngReader::read(png)) << what;
        expectLoadedAsSdlImageLoads(png, what);
    }
}
