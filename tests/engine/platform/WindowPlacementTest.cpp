#include <gtest/gtest.h>

#include "engine/platform/PrefsStore.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/testing/TempFolder.h"

using engine::PrefsStore;
using engine::WindowPlacement;

TEST(WindowPlacement, IsKeptInThePreferencesAndGoesWithADataReset) {
    TempFolder dir;
    {
        PrefsStore prefs(dir / PrefsStore::FILE_NAME);
        EXPECT_FALSE(WindowPlacement::load(prefs));
        WindowPlacement p{900, 700, 40, 60, true, true};
        ASSERT_TRUE(p.save(prefs));
    }
    PrefsStore again(dir / PrefsStore::FILE_NAME);
    auto kept = WindowPlacement::load(again);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 900);
    EXPECT_EQ(kept->height, 700);
    EXPECT_EQ(kept->x, 40);
    EXPECT_EQ(kept->y, 60);
    EXPECT_TRUE(kept->hasPosition);
    EXPECT_TRUE(kept->fullscreen);
    again.deleteAll();
    EXPECT_FALSE(WindowPlacement::load(again));
}

TEST(WindowPlacement, AnUnusableKeptSizeIsIgnored) {
    TempFolder dir;
    PrefsStore prefs(dir / PrefsStore::FILE_NAME);
    for (auto [w, h] : {std::pair{0, 700}, {900, -5}, {100000, 800}}) {
        prefs.setInt(WindowPlacement::WIDTH_KEY, w);
        prefs.setInt(WindowPlacement::HEIGHT_KEY, h);
        EXPECT_FALSE(WindowPlacement::load(prefs)) << w << "x" << h;
    }
}

TEST(WindowPlacement, TheCommandLineWinsOverWhatWasKept) {
    WindowPlacement kept{900, 700, 40, 60, true, true};
    struct Case {
        int w, h;
        bool fullscreen;
        int expectW, expectH;
        bool expectFullscreen, expectPlace;
    };
    for (const Case& c : {Case{0, 0, false, 900, 700, true, true},      // nothing given: as left
                          Case{540, 960, false, 540, 960, false, false},  // --window: that size, windowed
                          Case{540, 960, true, 540, 960, true, false},    // both flags
                          Case{0, 0, true, 900, 700, true, true}}) {
        auto p = WindowPlacement::forStart(c.w, c.h, c.fullscreen, kept);
        EXPECT_EQ(p.width, c.expectW);
        EXPECT_EQ(p.height, c.expectH);
        EXPECT_EQ(p.fullscreen, c.expectFullscreen);
        EXPECT_EQ(p.hasPosition, c.expectPlace);
    }
    kept.fullscreen = false;
    EXPECT_TRUE(WindowPlacement::forStart(0, 0, true, kept).fullscreen) << "--fullscreen over a kept window";
    auto fresh = WindowPlacement::forStart(0, 0, false, std::nullopt);
    EXPECT_EQ(fresh.width, 0) << "nothing kept: the default size";
}
