#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PictureImport.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

// A picture whose left half is red and right half blue, with a green band across the top
// tenth, so that scaling, cropping and orientation can all be read off a few pixels.
SDL_Surface* halves(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
            bool top = y < h / 10;
            p[0] = top ? 0 : x < w / 2 ? 220 : 0;
            p[1] = top ? 200 : 0;
            p[2] = top ? 0 : x < w / 2 ? 0 : 220;
        }
    return s;
}

std::filesystem::path write(const std::filesystem::path& folder, const std::string& name, int w, int h) {
    SDL_Surface* s = halves(w, h);
    auto file = folder / name;
    auto ext = file.extension().string();
    int rc = ext == ".png" ? IMG_SavePNG(s, file.c_str()) : ext == ".jpg" ? IMG_SaveJPG(s, file.c_str(), 92) : SDL_SaveBMP(s, file.c_str());
    SDL_FreeSurface(s);
    EXPECT_EQ(rc, 0) << name;
    return file;
}

std::filesystem::path writeBytes(const std::filesystem::path& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    auto file = folder / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
}

// A PNG signature and header chunk claiming w x h RGBA pixels, followed by a few bytes.
std::vector<uint8_t> pngHeader(uint32_t w, uint32_t h, size_t padding) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int k = 3; k >= 0; --k) b.push_back(uint8_t(v >> (8 * k)));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    b.resize(b.size() + padding, 0);
    return b;
}

bool near(Color32 c, int r, int g, int b) { return std::abs(c.r - r) < 30 && std::abs(c.g - g) < 30 && std::abs(c.b - b) < 30; }

// Pixels of a texture by position from the top-left, as the picture reads.
Color32 at(const Texture& t, int x, int y) { return t.data()[size_t(y) * size_t(t.width()) + size_t(x)]; }

}  // namespace

TEST(PictureImport, FitsEveryKindToTheAskedSizeCutAboutTheCentre) {
    TempFolder dir;
    SDL_Init(0);
    struct Case {
        std::string name;
        int w, h;
        PictureImport::Kind kind;
    };
    // Larger than the target (box filtered), smaller (interpolated), both shapes.
    std::vector<Case> cases = {
        {"wide.png", 1800, 1000, PictureImport::Kind::Png},
        {"photo.jpg", 1200, 800, PictureImport::Kind::Jpeg},
        {"scan.bmp", 300, 200, PictureImport::Kind::Bmp},
    };
    for (const auto& c : cases) {
        auto file = write(dir.path(), c.name, c.w, c.h);
        std::string error;
        auto header = PictureImport::readHeader(file, &error);
        ASSERT_TRUE(header) << c.name << ": " << error;
        EXPECT_EQ(header->kind, c.kind) << c.name;
        EXPECT_EQ(header->width, c.w) << c.name;
        EXPECT_EQ(header->height, c.h) << c.name;
        auto tex = PictureImport::load(file, 600, 400, 0, &error);
        ASSERT_TRUE(tex) << c.name << ": " << error;
        EXPECT_EQ(tex->width(), 600);
        EXPECT_EQ(tex->height(), 400);
        // The top band stays on top, red on the left and blue on the right.
        EXPECT_TRUE(near(at(*tex, 300, 10), 0, 200, 0)) << c.name;
        EXPECT_TRUE(near(at(*tex, 100, 300), 220, 0, 0)) << c.name;
        EXPECT_TRUE(near(at(*tex, 500, 300), 0, 0, 220)) << c.name;
        EXPECT_EQ(at(*tex, 0, 399).a, 255) << c.name;
    }
}

TEST(PictureImport, TheShiftMovesTheCutAlongTheAxisThatLosesPixels) {
    TempFolder dir;
    // 3:1, cut to 3:2: the cut loses width; all the way left it shows only red, right only blue.
    auto file = write(dir.path(), "panorama.png", 1800, 600);
    auto left = PictureImport::load(file, 600, 400, -1);
    auto right = PictureImport::load(file, 600, 400, 1);
    auto centre = PictureImport::load(file, 600, 400, 0);
    ASSERT_TRUE(left && right && centre);
    EXPECT_TRUE(near(at(*left, 590, 300), 220, 0, 0));
    EXPECT_TRUE(near(at(*right, 10, 300), 0, 0, 220));
    EXPECT_TRUE(near(at(*centre, 100, 300), 220, 0, 0));
    EXPECT_TRUE(near(at(*centre, 500, 300), 0, 0, 220));
}

TEST(PictureImport, AnSvgIsDrawnAtTheTargetSizeWhateverItClaims) {
    TempFolder dir;
    // A drawing claiming 23,200 px a side is drawn at the board's size, never at its own.
    auto file = writeBytes(dir.path(), "drawing.svg", [] {
        std::string s = R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="23200" height="34800" viewBox="0 0 20 30">
<rect width="10" height="30" fill="#dc0000"/><rect x="10" width="10" height="30" fill="#0000dc"/></svg>)";
        return std::vector<uint8_t>(s.begin(), s.end());
    }());
    auto header = PictureImport::readHeader(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->kind, PictureImport::Kind::Svg);
    EXPECT_LT(header->width, header->height);
    std::string error;
    auto tex = PictureImport::load(file, 400, 600, 0, &error);
    ASSERT_TRUE(tex) << error;
    EXPECT_EQ(tex->width(), 400);
    EXPECT_EQ(tex->height(), 600);
    EXPECT_TRUE(near(at(*tex, 100, 300), 220, 0, 0));
    EXPECT_TRUE(near(at(*tex, 300, 300), 0, 0, 220));
}

TEST(PictureImport, RefusesWhatIsNoPictureOrClaimsTooMuchBeforeDecodingAnything) {
    TempFolder dir;
    write(dir.path(), "tiny.png", 60, 40);
    struct Case {
        std::string file;
        std::vector<uint8_t> bytes;  // written unless empty
        std::string reason;
        PictureImport::Refusal refusal;
    };
    using R = PictureImport::Refusal;
    std::string text = "just some words, not a picture";
    std::vector<Case> cases = {
        {"notes.png", std::vector<uint8_t>(text.begin(), text.end()), "is not a PNG, JPEG, WebP, BMP or SVG", R::NotAPicture},
        // 177 bytes that would make 14 GB of pixels.
        {"bomb.png", pngHeader(60000, 60000, 144), "more than the 50 million", R::TooLarge},
        // Within the pixel limit, but a few hundred bytes cannot hold 7000 x 7000 pixels.
        {"liar.png", pngHeader(7000, 7000, 300), "more than its", R::Damaged},
        {"tiny.png", {}, "at least 120", R::TooSmall},
        {"missing.jpg", {}, "is not a file", R::Unreadable},
    };
    for (const auto& c : cases) {
        auto file = c.bytes.empty() ? dir.path() / c.file : writeBytes(dir.path(), c.file, c.bytes);
        std::string error;
        PictureImport::Refusal refusal = R::None;
        EXPECT_FALSE(PictureImport::readHeader(file, &error, PictureImport::MAX_PIXELS, &refusal)) << c.file;
        EXPECT_EQ(int(refusal), int(c.refusal)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
        error.clear();
        EXPECT_FALSE(PictureImport::load(file, 600, 400, 0, &error)) << c.file;
        EXPECT_FALSE(error.empty()) << c.file;
    }
}

TEST(PictureImport, APictureCutShortIsRefusedWhenItCannotBeDecoded) {
    TempFolder dir;
    auto png = write(dir.path(), "pic.png", 800, 600);
    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // The header is whole; half of the picture data is gone.
    bytes.resize(bytes.size() / 2);
    auto cut = writeBytes(dir.path(), "cut.png", bytes);
    std::string error;
    EXPECT_TRUE(PictureImport::readHeader(cut, &error)) << error;
    EXPECT_FALSE(PictureImport::load(cut, 600, 400, 0, &error));
    EXPECT_NE(error.find("could not be decoded"), std::string::npos) << error;
}
