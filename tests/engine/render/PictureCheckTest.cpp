// Pictures are judged by their headers before any decoder allocates what they claim: a few
// hostile bytes must cost neither gigabytes nor a crash, and a refusal is said once.
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PictureCheck.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/testing/TempFolder.h"

using engine::PictureCheck;
using engine::Texture;
namespace fs = std::filesystem;

// Named, not anonymous: the batched build puts this file beside the PNG reader's tests.
namespace picture_check_test {

using Bytes = std::vector<uint8_t>;

struct CapturedLog {
    CapturedLog() {
        Log::setSink([](Log::Level level, std::string_view text, void* self) {
            if (level != Log::Level::Log) static_cast<CapturedLog*>(self)->warnings.emplace_back(text);
        }, this);
    }
    ~CapturedLog() { Log::setSink(nullptr, nullptr); }
    int count(const std::string& fragment) const {
        int n = 0;
        for (const auto& w : warnings) n += w.find(fragment) != std::string::npos;
        return n;
    }
    std::vector<std::string> warnings;
};

void putWord(Bytes& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    putWord(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putWord(out, libdeflate_crc32(0, out.data() + start, data.size() + 4));
}

// An 8-bit RGBA PNG declaring `width` x `height` whose data is `compressed` (a few bytes of a
// real stream unless given).
Bytes png(uint32_t width, uint32_t height, Bytes compressed = {}) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putWord(header, width);
    putWord(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(file, "IHDR", header);
    if (compressed.empty()) {
        // One row of zeros, deflated: far too little for the size declared.
        Bytes raw(size_t(width) * 4 + 1 > 4096 ? 4096 : size_t(width) * 4 + 1, 0);
        compressed.resize(raw.size() + 64);
        auto* deflater = libdeflate_alloc_compressor(9);
        compressed.resize(libdeflate_zlib_compress(deflater, raw.data(), raw.size(), compressed.data(), compressed.size()));
        libdeflate_free_compressor(deflater);
    }
    chunk(file, "IDAT", compressed);
    chunk(file, "IEND", {});
    return file;
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string svg(const std::string& rootAttributes) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes +
           "><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#E86F51\"/></svg>";
}

fs::path write(const TempFolder& folder, const std::string& name, const Bytes& bytes) {
    fs::path file = folder / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
}

long peakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace picture_check_test

using namespace picture_check_test;

TEST(PictureCheck, HeadersAreJudgedBySidesPixelsAndTheDataTheyCanHold) {
    struct Case {
        const char* what;
        Bytes file;
        bool svg;
        int width, height;  // the SVG's requested size
        bool refused;
    };
    const Case cases[] = {
        {"a PNG as large as allowed", png(8192, 3900), false, 0, 0, false},
        {"a PNG wider than 8192", png(8193, 10), false, 0, 0, true},
        {"a PNG of 60000 x 60000 in a few bytes", png(60000, 60000), false, 0, 0, true},
        {"a PNG of more than 32 million pixels", png(8192, 4000), false, 0, 0, true},
        {"a 4 x 4 PNG whose data could never fit it", png(4, 4, Bytes(20000, 0x55)), false, 0, 0, true},
        {"a 4 x 4 PNG with its data", png(4, 4), false, 0, 0, false},
        {"an SVG of its own modest size", text(svg("width=\"64\" height=\"64\"")), true, 0, 0, false},
        {"an SVG declaring 23200 x 23200", text(svg("width=\"23200\" height=\"23200\"")), true, 0, 0, true},
        {"the same SVG drawn at 128 x 128", text(svg("width=\"23200\" height=\"23200\"")), true, 128, 128, false},
        {"an SVG asked for at 20000 x 100", text(svg("width=\"64\" height=\"64\"")), true, 20000, 100, true},
        {"an SVG in millimetres", text(svg("width=\"300mm\" height=\"200mm\"")), true, 0, 0, false},
        {"an SVG in metres of inches", text(svg("width=\"100in\" height=\"100in\"")), true, 0, 0, true},
        {"an SVG sized by its viewBox", text(svg("viewBox=\"0 0 30000 10\"")), true, 0, 0, true},
        {"a tall SVG asked for by its width", text(svg("width=\"10\" height=\"100000\"")), true, 100, 0, true},
        {"an SVG that declares no size", text(svg("")), true, 0, 0, true},
        {"an SVG without a size, drawn at 64 x 64", text(svg("")), true, 64, 64, false},
        {"unknown units count as pixels", text(svg("width=\"300m9\" height=\"20000q\"")), true, 0, 0, true},
        {"a size of zero leaves it to the viewBox", text(svg("width=\"0\" height=\"0\" viewBox=\"0 0 20000 10\"")), true, 0, 0, true},
        {"a nested svg element sets the size last", text(svg("width=\"10\" height=\"10\"") + "<svg width='90000' height='10'/>"), true, 0, 0, true},
        {"a tag runs to the next \">\", quotes or not",
         text("<svg s\" width=\"10\" height=\"19<svg s\" width=\"23133*3\" height=\"19E06\"><rect/></svg>"), true, 2559, 0, true},
        {"a size beyond any float", text(svg("width=\"1e3660\" height=\"10\"")), true, 0, 10, true},
        {"a stroke width is not a width", text(svg("stroke-width=\"90000\" width=\"10\" height=\"10\"")), true, 0, 0, false},
    };
    for (const Case& c : cases) {
        std::string why = PictureCheck::refusal(c.file, c.svg, c.width, c.height);
        EXPECT_EQ(!why.empty(), c.refused) << c.what << ": " << why;
    }
}

TEST(PictureCheck, AJpegFrameHeaderIsReadForItsSize) {
    auto jpeg = [](int width, int height) {
        // Start of image, an application segment, then a baseline frame header.
        Bytes file = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00, 0x0B, 0x08};
        file.insert(file.end(), {uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width), 0x01, 0x01, 0x11, 0x00});
        return file;
    };
    EXPECT_EQ(PictureCheck::refusal(jpeg(600, 400), false), "");
    EXPECT_NE(PictureCheck::refusal(jpeg(65000, 65000), false), "");
}

// A huge SVG used to end the game inside the rasteriser, a tiny PNG with a huge header to cost
// gigabytes; both now give a placeholder, and asking again is free and silent.
TEST(PictureCheck, ARefusedPictureGivesAPlaceholderAndIsSaidOnceUntilItChanges) {
    TempFolder folder;
    CapturedLog log;
    const fs::path hugeSvg = write(folder, "huge.svg", text(svg("width=\"23200\" height=\"23200\"")));
    const fs::path hugePng = write(folder, "huge.png", png(60000, 60000));
    ASSERT_LT(fs::file_size(hugePng), 200u);
    long before = peakMegabytes();
    auto start = std::chrono::steady_clock::now();
    for (const fs::path& file : {hugeSvg, hugePng}) {
        for (int frame = 0; frame < 120; ++frame) {
            auto picture = Texture::loadFile(file);
            ASSERT_TRUE(picture) << file;
            EXPECT_EQ(picture->name(), "placeholder") << file;
            EXPECT_LE(picture->width(), 64) << file;
        }
        EXPECT_EQ(log.count("Picture refused: " + file.string()), 1) << file;
    }
    EXPECT_LT(peakMegabytes() - before, 100) << "the declared size was allocated";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    int decodes = Texture::filesLoaded();
    Texture::loadFile(hugeSvg);
    EXPECT_EQ(Texture::filesLoaded(), decodes) << "a remembered refusal reads nothing";
    // Mended, the file is looked at again.
    write(folder, "huge.svg", text(svg("width=\"32\" height=\"24\"")));
    fs::last_write_time(hugeSvg, fs::last_write_time(hugeSvg) + std::chrono::seconds(2));
    auto mended = Texture::loadFile(hugeSvg);
    ASSERT_TRUE(mended);
    EXPECT_EQ(mended->width(), 32);
    EXPECT_EQ(mended->height(), 24);
    // A file that cannot be read at all is said once too, and stays absent.
    const fs::path broken = write(folder, "broken.png", text("not a picture"));
    for (int frame = 0; frame < 30; ++frame) EXPECT_FALSE(Texture::loadFile(broken));
    EXPECT_EQ(log.count("Image could not be read: " + broken.string()), 1);
}

TEST(PictureCheck, ARefusedSpriteIsDrawnAsThePlaceholder) {
    TempFolder folder;
    CapturedLog log;
    fs::create_directories(folder / "Sprites");
    write(folder, "Sprites/huge.svg", text(svg("width=\"23200\" height=\"23200\"")));
    engine::Resources::setRoot(folder.path());
    auto sprite = engine::Resources::loadSprite("Sprites/huge");
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->texture());
    EXPECT_EQ(sprite->texture()->getPixel(0, 0).r, 0xD9) << "the placeholder's red rim";
}

// A file is decoded only as the kind it was judged as: an SVG in a ".png" is not handed to the
// SVG rasteriser by SDL_image's guess, and an SVG starting like a JPEG is still judged an SVG.
TEST(PictureCheck, AFileIsDecodedOnlyAsTheKindItWasJudgedAs) {
    TempFolder folder;
    CapturedLog log;
    const fs::path disguised = write(folder, "disguised.png", text(svg("width=\"23200\" height=\"23200\"")));
    EXPECT_FALSE(Texture::loadFile(disguised));
    EXPECT_EQ(log.count("not a PNG or JPEG picture"), 1);
    Bytes jpegLike = {0xFF, 0xD8, 0xFF, 0x03};
    Bytes body = text(svg("width=\"10\" height=\"10\""));
    jpegLike.insert(jpegLike.end(), body.begin(), body.end());
    std::string problem;
    bool refused = false;
    auto picture = Texture::decode(jpegLike, true, 16000, 9000, problem, refused);
    EXPECT_TRUE(refused) << problem;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name(), "placeholder");
}
