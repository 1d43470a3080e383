// Every artwork can be told from every other in the picture list, and every tile of it can be
// placed by looking at it: an artwork of one flat sky or sea, or a second one repainting the
// first, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/ContentFiles.h"
#include "Variety.h"

namespace {

using namespace content;

// Two artworks whose 16 x 16 miniatures lie closer than this (RMSE on 0..1) read as one scene.
constexpr double kMinArtworkDistance = 0.10;
// Near-identical tile pairs (see Variety.h) allowed over all artworks, and in any one of them.
constexpr int kMaxNearPairsInAll = 40;
constexpr int kMaxNearPairsInOne = 3;

struct Artwork {
    std::string name;
    Surface picture;
};

std::vector<Artwork> artworks() {
    std::vector<Artwork> out;
    for (const Row& row : readTable(kResources / "Masters/ArtMaster.csv")) {
        if (row.at("is_active") != "1") continue;
        const std::string& name = row.at("file_name");
        fs::path file = kResources / "Sprites/Pictures" / (name + ".png");
        if (!fs::exists(file)) file = kResources / "Sprites/Pictures_portrait" / (name + ".png");
        Surface s = loadRgba(file);
        if (s) out.push_back({name, std::move(s)});
        else ADD_FAILURE() << "no picture for " << name;
    }
    return out;
}

Surface blank(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

void fill(SDL_Surface& s, const auto& colourAt) {
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            auto* p = static_cast<uint8_t*>(s.pixels) + static_cast<size_t>(y) * s.pitch + x * 4;
            const auto [r, g, b] = colourAt(x, y);
            p[0] = static_cast<uint8_t>(r), p[1] = static_cast<uint8_t>(g), p[2] = static_cast<uint8_t>(b), p[3] = 255;
        }
}

TEST(ArtworkVariety, EveryArtworkStandsApartInTheList) {
    const auto all = artworks();
    ASSERT_GE(all.size(), 100u);
    std::vector<std::vector<double>> minis;
    for (const Artwork& a : all) minis.push_back(miniature(*a.picture));
    double closest = 1e9;
    size_t ca = 0, cb = 0;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const double d = rmse(minis[i], minis[j]);
            EXPECT_GE(d, kMinArtworkDistance) << all[i].name << " / " << all[j].name;
            if (d < closest) closest = d, ca = i, cb = j;
        }
    std::printf("closest artworks: %s / %s at %.3f\n", all[ca].name.c_str(), all[cb].name.c_str(), closest);
}

TEST(ArtworkVariety, EveryTileCanBePlacedByLookingAtIt) {
    const auto all = artworks();
    ASSERT_GE(all.size(), 100u);
    std::vector<std::pair<int, std::string>> counts;
    int total = 0;
    for (const Artwork& a : all) {
        const TileCount t = nearIdenticalTiles(*a.picture);
        total += t.nearPairs;
        counts.push_back({t.nearPairs, a.name});
        EXPECT_LE(t.nearPairs, kMaxNearPairsInOne)
            << a.name << ": near-identical tiles, the closest " << t.a << " and " << t.b << " at " << t.closest;
    }
    EXPECT_LE(total, kMaxNearPairsInAll);
    std::sort(counts.rbegin(), counts.rend());
    std::printf("near-identical tile pairs: %d in all; most:", total);
    for (size_t i = 0; i < counts.size() && i < 40 && counts[i].first > 0; ++i) std::printf(" %s %d", counts[i].second.c_str(), counts[i].first);
    std::printf("\n");
}

TEST(ArtworkVariety, MeasuresTellAFlatPictureFromADetailedOne) {
    // A plain sky fading into a sea: each tile row is one shade, so the tiles of a row are alike.
    Surface flat = blank(600, 400), detailed = blank(600, 400), tall = blank(400, 600);
    ASSERT_TRUE(flat && detailed && tall);
    fill(*flat, [](int, int y) { return std::tuple{90 + y / 8, 140 + y / 10, 220 - y / 6}; });
    // The same fade with a pattern that never repeats: every tile its own.
    fill(*detailed, [](int x, int y) {
        const unsigned cell = static_cast<unsigned>(x / 13) * 73856093u ^ static_cast<unsigned>(y / 13) * 19349663u;
        return std::tuple{90 + y / 8, 140 + y / 10, cell % 3 == 0 ? 240 : 30};
    });
    fill(*tall, [](int x, int y) { return std::tuple{x * 255 / 399, 60, y * 255 / 599}; });
    // Four rows of six tiles: 4 x 15 pairs within rows, all alike.
    EXPECT_EQ(nearIdenticalTiles(*flat).nearPairs, 60);
    EXPECT_EQ(nearIdenticalTiles(*detailed).nearPairs, 0);
    // A smooth fade in both directions sets every tile apart, upright as well.
    EXPECT_EQ(nearIdenticalTiles(*tall).nearPairs, 0);
    EXPECT_NEAR(rmse(miniature(*flat), miniature(*flat)), 0.0, 1e-12);
    EXPECT_GE(rmse(miniature(*flat), miniature(*detailed)), kMinArtworkDistance);
    // One uniform colour box-filters to itself, also where a cell edge splits a pixel.
    Surface grey = blank(600, 400);
    fill(*grey, [](int, int) { return std::tuple{100, 100, 100}; });
    for (double v : miniature(*grey)) EXPECT_NEAR(v, 100.0 / 255.0, 1e-9);
}

}  // namespace
