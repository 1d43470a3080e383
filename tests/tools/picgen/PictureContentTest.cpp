// The generated pictures in the build's resources: every art of the art master has its picture
// at the puzzle's size and orientation, every track its jacket, the fixed pictures the code
// names exist, and every artwork cuts into a fair puzzle (no flat tile, no two tiles alike).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/ContentFiles.h"
#include "TileLikeness.h"

namespace {

namespace fs = std::filesystem;

// Luma deviation (0..255) below which a 100 x 100 tile reads as one flat patch.
constexpr double kMinTileDeviation = 6.0;
// Smallest allowed difference between two tiles (see TileLikeness.h). Set by looking at the
// closest pairs: below about 32 they were two patches of one plain sky, sea, field or wall;
// from there on one of them has a cloud, a bird, a fence post or a clearly other pattern.
constexpr double kMinTileDistance = 32.0;

using content::kResources;
using content::loadRgba;
using content::readTable;
using content::Row;
using content::Surface;

struct Fairness {
    double flattest = 1e9;
    int flatTile = -1;
    double closest = 1e9;
    int pairA = -1, pairB = -1;
};

// Cuts the picture as the puzzle does (6 x 4, or 4 x 6 when at most 400 wide) and measures it.
Fairness measure(const SDL_Surface& s) {
    const bool portrait = s.w <= 400;
    const int cols = portrait ? 4 : 6, rows = portrait ? 6 : 4;
    const int tw = s.w / cols, th = s.h / rows;
    const auto* px = static_cast<const uint8_t*>(s.pixels);
    Fairness f;
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols; ++tx) {
            double sum = 0, sum2 = 0;
            for (int y = 0; y < th; ++y)
                for (int x = 0; x < tw; ++x) {
                    const uint8_t* p = px + static_cast<size_t>(ty * th + y) * s.pitch + (tx * tw + x) * 4;
                    const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
                    sum += luma;
                    sum2 += luma * luma;
                }
            const double n = static_cast<double>(tw) * th;
            const double deviation = std::sqrt(std::max(0.0, sum2 / n - (sum / n) * (sum / n)));
            if (deviation < f.flattest) {
                f.flattest = deviation;
                f.flatTile = ty * cols + tx;
            }
        }
    const content::TilePair closest = content::closestTiles(content::cutTiles(s));
    f.closest = closest.distance;
    f.pairA = closest.a;
    f.pairB = closest.b;
    return f;
}

struct Expected {
    fs::path path;
    int width, height;
};

std::vector<Row> activeArts() {
    std::vector<Row> arts;
    for (const Row& row : readTable(kResources / "Masters/ArtMaster.csv"))
        if (row.count("is_active") && row.at("is_active") == "1") arts.push_back(row);
    return arts;
}

// Names of the Arts mini-game's pictures, in the order the game lists them (one name twice).
std::vector<std::string> sketchArtNames() {
    std::vector<std::string> names;
    char buffer[32];
    for (int i = 0; i <= 20; ++i) {
        std::snprintf(buffer, sizeof buffer, "landscape_%02d", i);
        names.push_back(buffer);
    }
    for (int i = 0; i <= 4; ++i) names.push_back("fantasy_0" + std::to_string(i));
    names.push_back("fantasy_04");
    for (const char* n : {"animal_00", "animal_01", "still_00", "still_01", "still_02", "still_03", "human_00"}) names.push_back(n);
    return names;
}

// Every full picture that is cut into tiles somewhere.
std::vector<Expected> puzzlePictures() {
    std::vector<Expected> out;
    for (const Row& art : activeArts()) {
        const std::string& name = art.at("file_name");
        if (fs::exists(kResources / "Sprites/Pictures" / (name + ".png"))) out.push_back({kResources / "Sprites/Pictures" / (name + ".png"), 600, 400});
        else out.push_back({kResources / "Sprites/Pictures_portrait" / (name + ".png"), 400, 600});
    }
    out.push_back({kResources / "Sprites/Tutorial/tutorial_v2.png", 400, 600});
    const auto names = sketchArtNames();
    for (const std::string& name : std::set<std::string>(names.begin(), names.end()))
        out.push_back({kResources / "Brakken/data/Sprites/Arts" / (name + ".png"), 600, 400});
    return out;
}

TEST(PictureContent, EveryArtHasOnePictureInTheFolderOfItsOrientation) {
    const auto arts = activeArts();
    ASSERT_GE(arts.size(), 100u);
    int portraits = 0;
    for (const Row& art : arts) {
        const std::string& name = art.at("file_name");
        SCOPED_TRACE("art " + art.at("art_id") + " " + name);
        const fs::path land = kResources / "Sprites/Pictures" / (name + ".png");
        const fs::path port = kResources / "Sprites/Pictures_portrait" / (name + ".png");
        // The game looks in the landscape folder first, so a name in both would hide one.
        ASSERT_NE(fs::exists(land), fs::exists(port));
        const bool portrait = fs::exists(port);
        portraits += portrait;
        if (art.count("orientation")) {
            EXPECT_EQ(art.at("orientation"), portrait ? "portrait" : "landscape");
        }
        Surface s = loadRgba(portrait ? port : land);
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_EQ(s->w, portrait ? 400 : 600);
        EXPECT_EQ(s->h, portrait ? 600 : 400);
    }
    // About a third of the arts stand upright.
    EXPECT_GE(portraits * 4, static_cast<int>(arts.size()));
    EXPECT_LE(portraits * 5, static_cast<int>(arts.size()) * 2);
}

TEST(PictureContent, ArtFileNamesArePlainAndUnique) {
    std::set<std::string> names, ids;
    for (const Row& art : activeArts()) {
        const std::string& name = art.at("file_name");
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }))
            << name;
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(ids.insert(art.at("art_id")).second) << art.at("art_id");
    }
    EXPECT_TRUE(ids.count("110")) << "the puzzle's fallback art";
}

TEST(ArtMasterContent, WorldsFollowTheLineUp) {
    std::map<int, int> perWorld;
    for (const Row& art : activeArts()) ++perWorld[std::stoi(art.at("world_id"))];
    ASSERT_GE(perWorld.size(), 12u);
    ASSERT_LE(perWorld.rbegin()->first, 24);
    int expectedWorld = 1;
    for (const auto& [world, count] : perWorld) {
        SCOPED_TRACE("world " + std::to_string(world));
        EXPECT_EQ(world, expectedWorld++) << "worlds are numbered without gaps";
        const std::map<int, int> opening = {{1, 3}, {2, 5}, {3, 7}};
        if (opening.count(world)) {
            EXPECT_EQ(count, opening.at(world));
        } else {
            EXPECT_GE(count, 5);
            EXPECT_LE(count, 12);
        }
    }
}

TEST(ArtMasterContent, EveryArtIsTitledAndDescribedInBothLanguages) {
    for (const Row& art : activeArts()) {
        SCOPED_TRACE("art " + art.at("art_id"));
        for (const char* column : {"art_title", "art_title_en", "description", "description_en"}) EXPECT_FALSE(art.at(column).empty()) << column;
        // Japanese texts carry Japanese characters (three-byte UTF-8), English ones plain ASCII.
        EXPECT_TRUE(std::any_of(art.at("description").begin(), art.at("description").end(), [](char c) { return (static_cast<unsigned char>(c) & 0xF0) == 0xE0; }));
        EXPECT_TRUE(std::all_of(art.at("description_en").begin(), art.at("description_en").end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
        // Commas and quotes would split or bend the row; the tags stand in for them.
        EXPECT_EQ(art.at("description_en").find('"'), std::string::npos);
    }
}

TEST(PictureContent, EveryTrackHasASquareJacket) {
    const auto tracks = readTable(kResources / "Masters/SoundMaster.csv");
    ASSERT_FALSE(tracks.empty());
    for (const Row& track : tracks) {
        const std::string& jacket = track.at("jacket_file_name");
        SCOPED_TRACE(jacket);
        Surface s = loadRgba(kResources / "Sprites/CDs" / (jacket + ".png"));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, s->h);
        EXPECT_GE(s->w, 128);
    }
}

TEST(PictureContent, FixedPicturesHaveTheirSizes) {
    std::vector<Expected> fixed = {{kResources / "Sprites/Tutorial/tutorial_v2.png", 400, 600}};
    for (const std::string& name : sketchArtNames()) fixed.push_back({kResources / "Brakken/data/Sprites/Arts" / (name + ".png"), 600, 400});
    for (const Expected& e : fixed) {
        SCOPED_TRACE(e.path.string());
        Surface s = loadRgba(e.path);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, e.width);
        EXPECT_EQ(s->h, e.height);
    }
}

TEST(PictureContent, SketchArtsAreThirtyThreeDifferentPictures) {
    const auto names = sketchArtNames();
    ASSERT_EQ(names.size(), 34u);
    const std::set<std::string> distinct(names.begin(), names.end());
    ASSERT_EQ(distinct.size(), 33u);
    std::set<std::vector<uint8_t>> contents;
    for (const std::string& name : distinct) {
        Surface s = loadRgba(kResources / "Brakken/data/Sprites/Arts" / (name + ".png"));
        ASSERT_TRUE(s) << name;
        const auto* p = static_cast<const uint8_t*>(s->pixels);
        contents.insert(std::vector<uint8_t>(p, p + static_cast<size_t>(s->pitch) * s->h));
    }
    EXPECT_EQ(contents.size(), 33u);
}

TEST(PictureContent, BlockOverlayCoversOneMosaicBlockAndLeavesItsMiddleClear) {
    Surface s = loadRgba(kResources / "Sprites/Parts/puzzle_selTex_x1.png");
    ASSERT_TRUE(s);
    // The mosaic samples it at each block's own pixels: 100 x 100 for both orientations.
    ASSERT_GE(s->w, 100);
    ASSERT_GE(s->h, 100);
    const auto alphaAt = [&](int x, int y) { return static_cast<const uint8_t*>(s->pixels)[static_cast<size_t>(y) * s->pitch + x * 4 + 3]; };
    EXPECT_EQ(alphaAt(50, 50), 0);
    EXPECT_EQ(alphaAt(20, 50), 0);
    EXPECT_EQ(alphaAt(0, 50), 255);
    EXPECT_EQ(alphaAt(50, 99), 255);
}

TEST(PictureContent, SamesCardsAreEmblemsOnClear) {
    std::set<std::vector<uint8_t>> seen;
    for (int i = 1; i <= 4; ++i) {
        Surface s = loadRgba(kResources / ("Brakken/data/Sprites/Sames/0" + std::to_string(i) + ".png"));
        ASSERT_TRUE(s) << i;
        EXPECT_EQ(s->w, s->h);
        const auto* p = static_cast<const uint8_t*>(s->pixels);
        size_t opaque = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) opaque += p[static_cast<size_t>(y) * s->pitch + x * 4 + 3] > 128;
        const double share = static_cast<double>(opaque) / (s->w * s->h);
        // A real shape, with the card's colour showing round it.
        EXPECT_GT(share, 0.1) << i;
        EXPECT_LT(share, 0.7) << i;
        seen.insert(std::vector<uint8_t>(p, p + static_cast<size_t>(s->pitch) * s->h));
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(PictureContent, EveryArtworkCutsIntoAFairPuzzle) {
    const auto pictures = puzzlePictures();
    ASSERT_GE(pictures.size(), 134u);
    for (const Expected& e : pictures) {
        SCOPED_TRACE(e.path.filename().string());
        Surface s = loadRgba(e.path);
        ASSERT_TRUE(s);
        const Fairness f = measure(*s);
        EXPECT_GE(f.flattest, kMinTileDeviation) << "tile " << f.flatTile << " is flat";
        EXPECT_GE(f.closest, kMinTileDistance) << "tiles " << f.pairA << " and " << f.pairB << " look alike";
    }
}

TEST(PictureContent, FairnessMeasureTellsAFlatPictureFromARichOne) {
    // The measure itself: a flat grey picture fails both ways, a varied one passes.
    Surface flat(SDL_CreateRGBSurfaceWithFormat(0, 600, 400, 32, SDL_PIXELFORMAT_RGBA32));
    Surface rich(SDL_CreateRGBSurfaceWithFormat(0, 600, 400, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(flat && rich);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) {
            auto* f = static_cast<uint8_t*>(flat->pixels) + static_cast<size_t>(y) * flat->pitch + x * 4;
            auto* r = static_cast<uint8_t*>(rich->pixels) + static_cast<size_t>(y) * rich->pitch + x * 4;
            f[0] = f[1] = f[2] = 128;
            f[3] = r[3] = 255;
            r[0] = static_cast<uint8_t>((x * 255) / 599);
            r[1] = static_cast<uint8_t>((y * 255) / 399);
            // Scattered squares that never repeat: every tile holds a pattern of its own.
            const unsigned cell = static_cast<unsigned>(x / 12) * 73856093u ^ static_cast<unsigned>(y / 12) * 19349663u;
            r[2] = static_cast<uint8_t>(cell % 3 == 0 ? 230 : 20);
        }
    const Fairness bad = measure(*flat), good = measure(*rich);
    EXPECT_LT(bad.flattest, 1.0);
    EXPECT_LT(bad.closest, 1.0);
    EXPECT_GE(good.flattest, kMinTileDeviation);
    EXPECT_GE(good.closest, kMinTileDistance);
}

}  // namespace
