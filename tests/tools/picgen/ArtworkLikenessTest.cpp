// Every artwork is a picture of its own: no two look like one scene at a glance, neither in
// colour nor in where light, dark and outlines fall, also when one of them is mirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/tools/ContentFiles.h"
#include "Likeness.h"

namespace {

using namespace content;

// Thresholds from the pairs of arts painted in different styles: the closest of those in colour
// stood at about 30, and their sameness (below) at under 0.47, while the near-copies that people
// picked out stood at 17 to 25 in colour or 0.52 and more in sameness.
constexpr double kMinColourDistance = 26.0;
constexpr double kMaxSameness = 0.5;
// One palette and one arrangement give a copy away however its details move: pictures of other
// styles shared at most 85 % of their palette (distance 0.15 and up); the copies people picked out
// shared 90 % and more and lay within 32 of each other in arrangement.
constexpr double kMinPaletteDistance = 0.15;
constexpr double kMinArrangementDistance = 32.0;

// Outlines in the same places, plus any excess of shared light and dark over colour difference.
double sameness(const Thumbnail& a, const Thumbnail& b) {
    return outlineCorrelation(a, b) + std::max(0.0, layoutCorrelation(a, b) - colourDistance(a, b) / 50.0);
}

struct Art {
    std::string name;
    Thumbnail plain, mirrored;
};

// Every art in one orientation, squashed square on request to meet pictures of the other.
std::vector<Art> arts(bool portrait, bool square = false) {
    std::vector<Art> out;
    for (const Row& row : readTable(kResources / "Masters/ArtMaster.csv")) {
        if (row.at("is_active") != "1") continue;
        const fs::path file = kResources / (portrait ? "Sprites/Pictures_portrait" : "Sprites/Pictures") / (row.at("file_name") + ".png");
        if (!fs::exists(file)) continue;
        Surface s = loadRgba(file);
        if (!s) continue;
        out.push_back({row.at("file_name"), thumbnail(*s, false, square), thumbnail(*s, true, square)});
    }
    return out;
}

TEST(ArtworkLikeness, NoTwoArtworksAreNearCopies) {
    for (bool portrait : {false, true}) {
        const auto all = arts(portrait);
        ASSERT_GE(all.size(), 30u);
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                for (const Thumbnail* other : {&all[j].plain, &all[j].mirrored}) {
                    SCOPED_TRACE(all[i].name + " / " + all[j].name + (other == &all[j].mirrored ? " mirrored" : ""));
                    EXPECT_GE(colourDistance(all[i].plain, *other), kMinColourDistance);
                    EXPECT_LE(sameness(all[i].plain, *other), kMaxSameness);
                    EXPECT_TRUE(paletteDistance(all[i].plain, *other) >= kMinPaletteDistance ||
                                arrangementDistance(all[i].plain, *other) >= kMinArrangementDistance)
                        << "one palette (" << paletteDistance(all[i].plain, *other) << ") in one arrangement ("
                        << arrangementDistance(all[i].plain, *other) << ")";
                }
    }
}

// A landscape and a portrait picture squashed to one square shape: unrelated pairs of other
// styles met this way stood at 33 and more in colour, 0.44 and less in sameness and shared under
// 85 % of their palette, so the same thresholds hold, and a scene painted twice, once tall and
// once wide, is caught as one.
TEST(ArtworkLikeness, NoLandscapeIsAPortraitRepainted) {
    const auto wide = arts(false, true), tall = arts(true, true);
    ASSERT_GE(wide.size(), 30u);
    ASSERT_GE(tall.size(), 20u);
    for (const Art& t : tall)
        for (const Art& w : wide)
            for (const Thumbnail* other : {&w.plain, &w.mirrored}) {
                SCOPED_TRACE(t.name + " / " + w.name + (other == &w.mirrored ? " mirrored" : ""));
                EXPECT_GE(colourDistance(t.plain, *other), kMinColourDistance);
                EXPECT_LE(sameness(t.plain, *other), kMaxSameness);
                EXPECT_TRUE(paletteDistance(t.plain, *other) >= kMinPaletteDistance ||
                            arrangementDistance(t.plain, *other) >= kMinArrangementDistance)
                    << "one palette (" << paletteDistance(t.plain, *other) << ") in one arrangement ("
                    << arrangementDistance(t.plain, *other) << ")";
            }
}

TEST(ArtworkLikeness, EveryTrackHasACoverOfItsOwn) {
    std::vector<Art> covers;
    for (const Row& row : readTable(kResources / "Masters/SoundMaster.csv")) {
        Surface s = loadRgba(kResources / "Sprites/CDs" / (row.at("jacket_file_name") + ".png"));
        ASSERT_TRUE(s) << row.at("jacket_file_name");
        covers.push_back({row.at("jacket_file_name"), thumbnail(*s), thumbnail(*s, true)});
    }
    ASSERT_GE(covers.size(), 20u);
    for (size_t i = 0; i < covers.size(); ++i)
        for (size_t j = i + 1; j < covers.size(); ++j)
            for (const Thumbnail* other : {&covers[j].plain, &covers[j].mirrored}) {
                SCOPED_TRACE(covers[i].name + " / " + covers[j].name + (other == &covers[j].mirrored ? " mirrored" : ""));
                EXPECT_GE(colourDistance(covers[i].plain, *other), kMinColourDistance);
                EXPECT_LE(sameness(covers[i].plain, *other), kMaxSameness);
                EXPECT_TRUE(paletteDistance(covers[i].plain, *other) >= kMinPaletteDistance ||
                            arrangementDistance(covers[i].plain, *other) >= kMinArrangementDistance);
            }
}

TEST(ArtworkLikeness, MeasureFindsACopyInOtherLightAndPassesUnrelatedPictures) {
    // One scene (a dark hill under a sky with a sun) and the same scene dimmed and mirrored;
    // a third picture of stripes stands for an unrelated work.
    auto paint = [](bool dim, bool mirror, bool stripes, int shift = 0) {
        Surface s(SDL_CreateRGBSurfaceWithFormat(0, 600, 400, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x) {
                auto* p = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + x * 4;
                const int mx = (mirror ? 599 - x : x) - shift;
                const bool hill = y > 250 - 60 * std::sin(mx / 120.0);
                const bool sun = (mx - 450) * (mx - 450) + (y - 100) * (y - 100) < 40 * 40;
                int r = hill ? 40 : sun ? 255 : 120, g = hill ? 90 : sun ? 230 : 170, b = hill ? 40 : sun ? 150 : 230;
                if (stripes) r = g = b = ((x + y) / 40) % 2 ? 220 : 60;
                const double k = dim ? 0.8 : 1.0;
                p[0] = static_cast<uint8_t>(r * k), p[1] = static_cast<uint8_t>(g * k), p[2] = static_cast<uint8_t>(b * k), p[3] = 255;
            }
        return thumbnail(*s);
    };
    const Thumbnail scene = paint(false, false, false), copy = paint(true, true, false), other = paint(false, false, true);
    // The copy is caught once it is mirrored back, as the test above compares.
    const Thumbnail unflipped = [&] {
        Thumbnail t = copy;
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w / 2; ++x) {
                for (int c = 0; c < 3; ++c) std::swap(t.rgb[(y * t.w + x) * 3 + c], t.rgb[(y * t.w + t.w - 1 - x) * 3 + c]);
                std::swap(t.shade[y * t.w + x], t.shade[y * t.w + t.w - 1 - x]);
                std::swap(t.edges[y * t.w + x], t.edges[y * t.w + t.w - 1 - x]);
            }
        return t;
    }();
    EXPECT_TRUE(colourDistance(scene, unflipped) < kMinColourDistance || sameness(scene, unflipped) > kMaxSameness);
    // Moved a little to the side, the scene keeps its palette and its arrangement.
    const Thumbnail moved = paint(false, false, false, 24);
    EXPECT_LT(paletteDistance(scene, moved), kMinPaletteDistance);
    EXPECT_LT(arrangementDistance(scene, moved), kMinArrangementDistance);
    EXPECT_TRUE(paletteDistance(scene, other) >= kMinPaletteDistance || arrangementDistance(scene, other) >= kMinArrangementDistance);
    EXPECT_GE(colourDistance(scene, other), kMinColourDistance);
    EXPECT_LE(sameness(scene, other), kMaxSameness);
}

TEST(ArtworkLikeness, SquashedThumbnailsFindOneSceneInBothOrientations) {
    // A hill under a sun, painted to fit a wide and a tall frame; stripes stand for another work.
    auto paint = [](int w, int h, bool stripes) {
        Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + x * 4;
                const double u = x / static_cast<double>(w), v = y / static_cast<double>(h);
                const bool hill = v > 0.62 - 0.15 * std::sin(u * 5.0);
                const bool sun = (u - 0.75) * (u - 0.75) + (v - 0.25) * (v - 0.25) < 0.01;
                int r = hill ? 40 : sun ? 255 : 120, g = hill ? 90 : sun ? 230 : 170, b = hill ? 40 : sun ? 150 : 230;
                if (stripes) r = g = b = ((x + y) / 40) % 2 ? 220 : 60;
                p[0] = static_cast<uint8_t>(r), p[1] = static_cast<uint8_t>(g), p[2] = static_cast<uint8_t>(b), p[3] = 255;
            }
        return s;
    };
    const Surface wide = paint(600, 400, false), tall = paint(400, 600, false), other = paint(400, 600, true);
    const Thumbnail a = thumbnail(*wide, false, true), b = thumbnail(*tall, false, true), c = thumbnail(*other, false, true);
    ASSERT_EQ(a.w, b.w);
    ASSERT_EQ(a.h, b.h);
    EXPECT_TRUE(colourDistance(a, b) < kMinColourDistance || sameness(a, b) > kMaxSameness);
    EXPECT_LT(paletteDistance(a, b), kMinPaletteDistance);
    EXPECT_LT(arrangementDistance(a, b), kMinArrangementDistance);
    EXPECT_GE(colourDistance(a, c), kMinColourDistance);
    EXPECT_LE(sameness(a, c), kMaxSameness);
}

}  // namespace
