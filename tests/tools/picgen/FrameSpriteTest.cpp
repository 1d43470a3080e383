// The picture frames that the frame table names: each one drawn, with a clear window of the
// picture's size in the middle, and the rank frames in the colours of their rank badges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tests/tools/ContentFiles.h"

namespace {

using namespace content;

// Length of the see-through run through the middle of the sprite, across and down.
std::pair<int, int> windowSize(const SDL_Surface& s) {
    int across = 0, down = 0;
    for (int x = 0; x < s.w; ++x) across += pixelAt(s, x, s.h / 2)[3] == 0;
    for (int y = 0; y < s.h; ++y) down += pixelAt(s, s.w / 2, y)[3] == 0;
    return {across, down};
}

// Mean colour of the opaque ring round the window.
std::array<double, 3> ringColour(const SDL_Surface& s) {
    std::array<double, 3> sum{};
    double n = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const uint8_t* p = pixelAt(s, x, y);
            if (p[3] < 255) continue;
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++n;
        }
    for (double& v : sum) v /= std::max(1.0, n);
    return sum;
}

TEST(FrameSprites, EveryFrameOfTheTableIsDrawnWithAWindowOfThePictureSize) {
    const auto frames = readTable(kResources / "Masters/FrameMaster.csv");
    ASSERT_EQ(frames.size(), 8u);
    for (const Row& frame : frames) {
        const std::string& name = frame.at("file_name");
        SCOPED_TRACE(name);
        fs::path file = kResources / "Sprites/Parts" / (name + ".svg");
        if (!fs::exists(file)) file.replace_extension(".png");
        ASSERT_TRUE(fs::exists(file));
        Surface s = loadRgba(file);
        ASSERT_TRUE(s) << IMG_GetError();
        const bool portrait = name.ends_with("_port");
        const auto [across, down] = windowSize(*s);
        EXPECT_EQ(across, portrait ? 400 : 600);
        EXPECT_EQ(down, portrait ? 600 : 400);
        // The ring is solid all round, so no picture edge peeps past the frame.
        for (auto [x, y] : {std::pair{1, 1}, {s->w - 2, s->h / 2}, {s->w / 2, s->h - 2}, {2, s->h / 3}})
            EXPECT_EQ(pixelAt(*s, x, y)[3], 255) << x << "," << y;
    }
}

TEST(FrameSprites, RankFramesWearTheirBadgeColours) {
    // Rank 3 is gold, 2 silver, 1 bronze, as the rank badges are.
    const std::array<std::array<double, 3>, 4> badge = {{{0, 0, 0}, {0xC9, 0x88, 0x5A}, {0xBF, 0xC6, 0xD1}, {0xE2, 0xB4, 0x4B}}};
    for (int rank = 1; rank <= 3; ++rank)
        for (const char* orientation : {"_land", "_port"}) {
            const std::string name = "Game_artFrame_" + std::to_string(rank) + orientation;
            SCOPED_TRACE(name);
            Surface s = loadRgba(kResources / "Sprites/Parts" / (name + ".svg"));
            ASSERT_TRUE(s);
            // Compared by chromaticity, so that the shaded faces of a bevel do not count as a hue.
            const auto chroma = [](const std::array<double, 3>& c) {
                const double sum = std::max(1.0, c[0] + c[1] + c[2]);
                return std::array<double, 3>{c[0] / sum, c[1] / sum, c[2] / sum};
            };
            const auto ring = chroma(ringColour(*s));
            int nearest = 0;
            double best = 1e9;
            for (int r = 1; r <= 3; ++r) {
                double d = 0;
                for (int c = 0; c < 3; ++c) d += std::pow(ring[c] - chroma(badge[r])[c], 2);
                if (d < best) best = d, nearest = r;
            }
            EXPECT_EQ(nearest, rank);
        }
}

}  // namespace
