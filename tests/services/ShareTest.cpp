/*
 * Tests taking screenshots and handing them with the share text to a mail composer, plus the
 * review request on the desktop. The fixture names a small shell script as the mail tool, so a
 * share starts a real process that records its arguments in a file. Scene time moves only when a
 * test steps the harness, while that process runs on the wall clock, so its output is polled for.
 */
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "ServicesFixture.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempFolder.h"
#include "master/StringManager.h"
#include "services/ReviewMobileManager.h"
#include "services/ScreenShot.h"
#include "services/ShareLogic.h"
#include "services/ShareWrapper.h"

using namespace Quillory;

namespace {

// Reads raw bytes, as the PNG test needs. A file that cannot be opened gives an empty string,
// which lets composed() poll before the record exists.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShareTest : public ServicesFixture {
public:
    // Must stay declared before record: members are initialised in this order, and record's path
    // is built from folder.
    TempFolder folder;
    std::filesystem::path record = folder / "args.txt";

    // The base goes first because it resets the settings; the two values set below would be lost
    // the other way round.
    void SetUp() override {
        ServicesFixture::SetUp();
        // The mail composer's stand-in: each argument on a line, the file renamed into place.
        auto tool = folder / "fake-xdg-email";
        // Each run appends to the same .part file and copies all of it over the record, so after
        // two shares the record holds both. The temporary stream closes at the end of this
        // statement, before the script is made executable and run.
        std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" + record.string() + ".part\"\n"
                               "echo --- >> \"" + record.string() + ".part\"\ncp \"" + record.string() + ".part\" \"" + record.string() + "\"\n";
        ::chmod(tool.c_str(), 0755);
        engine::Settings::set("desktop.mail_tool", tool.string());
        engine::Settings::set("app.android_url", "https://play.example/quillory");
    }
    // The composer's arguments, one launch after another separated by "---".
    std::string composed(size_t launches) {
        // The composer does not follow the harness's frames, so this waits in real time, about
        // five seconds at most. On a timeout the text so far is returned, and the caller's
        // comparison shows what is missing.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            std::string text = readAll(record);
            size_t count = 0;
            // The separator is the last thing a launch writes, so counting it also tells that the
            // arguments before it are there.
            for (size_t at = text.find("---\n"); at != std::string::npos; at = text.find("---\n", at + 1)) ++count;
            if (count >= launches) return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return readAll(record);
    }
    std::string shotPath() { return (engine::DataFolder::path() / "screenShotNormal.png").string(); }
};

TEST_F(ShareTest, ShareTextHasALinePerStoreThatIsSet) {
    EXPECT_EQ(ShareLogic::getShareMessage(), StringManager::get("SHARE_MESSAGE") + "\nGooglePlay: https://play.example/quillory\n");
    engine::Settings::set("app.ios_url", "https://apps.example/q");
    EXPECT_EQ(ShareLogic::getShareMessage(),
              StringManager::get("SHARE_MESSAGE") + "\niOS: https://apps.example/q\nGooglePlay: https://play.example/quillory\n");
    EXPECT_EQ(ShareWrapper::makeMessage("x"), "x");
}

TEST_F(ShareTest, TakeRemovesTheOldPictureAndHandsOverANewOneAfterSevenTenths) {
    std::ofstream(shotPath()) << "stale";
    std::vector<std::string> paths;
    auto shot = ScreenShot::Instance();
    shot->Take([&](std::string p) { paths.push_back(p); });
    EXPECT_FALSE(std::filesystem::exists(shotPath()));
    h.step(1);
    ASSERT_TRUE(std::filesystem::exists(shotPath()));
    auto picture = engine::Texture::loadFile(shotPath());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 640);
    EXPECT_EQ(picture->height(), 1136);
    // One frame at 30 a second plus 0.6 is about 0.63 s, still short of 0.7; the next 0.15 brings
    // it to about 0.78.
    h.stepSeconds(0.6);
    EXPECT_TRUE(paths.empty());
    h.stepSeconds(0.15);
    EXPECT_EQ(paths, std::vector<std::string>{shotPath()});
}

TEST_F(ShareTest, CameraButtonSharesTextAndPictureThroughTheMailComposer) {
    auto share = [] {
        ScreenShot::Instance()->Take([](std::string path) { ShareWrapper::share(ShareLogic::getShareMessage(), path); });
    };
    // The share text ends in a newline and the script's printf adds another, hence the empty line
    // before --attach.
    std::string once = "--utf8\n--subject\nQuillory\n--body\n" + StringManager::get("SHARE_MESSAGE") +
                       "\nGooglePlay: https://play.example/quillory\n\n--attach\n" + shotPath() + "\n---\n";
    // The composer is a real process: the second share waits for the first to have run, or
    // the two would write their lines into the record at the same time.
    share();
    h.stepSeconds(1.0);
    ASSERT_EQ(composed(1), once);
    share();
    h.stepSeconds(1.0);
    EXPECT_EQ(composed(2), once + once);
}

TEST_F(ShareTest, FailedCaptureIsLoggedAndOpensNoShareSheet) {
    // A folder in the picture's place: the old file cannot be removed nor the new one written.
    std::filesystem::create_directories(std::filesystem::path(shotPath()) / "blocked");
    std::string handed;
    // The callback gets the path even though nothing was written; it is share() that looks for the
    // picture and refuses, here counting a folder as no picture.
    ScreenShot::Instance()->Take([&](std::string path) {
        handed = path;
        ShareWrapper::share(ShareLogic::getShareMessage(), path);
    });
    h.stepSeconds(1.0);
    EXPECT_EQ(handed, shotPath());
    EXPECT_TRUE(h.logged("Screenshot not written to screenShotNormal.png"));
    EXPECT_TRUE(h.logged("Share not opened: the picture screenShotNormal.png is missing"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST_F(ShareTest, RectangleCaptureKeepsTheWholePartOfItsSizeAsRgb) {
    std::optional<std::string> handed;
    bool called = false;
    // The fractions are dropped, not rounded: 100.7 by 50.9 gives 100 by 50.
    ScreenShot::Instance()->TakeRect({10, 20, 100.7f, 50.9f}, [&](std::optional<std::string> p) {
        handed = p;
        called = true;
    });
    h.step(3);
    ASSERT_TRUE(called);
    ASSERT_TRUE(handed);
    EXPECT_EQ(*handed, (engine::DataFolder::path() / "screenShotRect.png").string());
    EXPECT_TRUE(h.logged("path:" + *handed));
    auto png = readAll(*handed);
    ASSERT_GT(png.size(), 26u);
    // IHDR: width and height big-endian at 16 and 20, colour type 2 (RGB, no alpha) at 25.
    auto be32 = [&](size_t at) {
        // char may be signed, so each byte goes through uint8_t first; without it a byte of 128 or
        // more would spread ones over the higher bits.
        return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) | (uint32_t(uint8_t(png[at + 2])) << 8) |
               uint32_t(uint8_t(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 100u);
    EXPECT_EQ(be32(20), 50u);
    EXPECT_EQ(int(png[25]), 2);
}

TEST_F(ShareTest, RectangleFileThatNeverShowsUpGivesNone) {
    std::filesystem::create_directories(engine::DataFolder::path() / "screenShotRect.png" / "blocked");
    bool called = false;
    // Starts with a value, so that the empty result at the end can only have come from the
    // callback.
    std::optional<std::string> handed = "unset";
    ScreenShot::Instance()->TakeRect({0, 0, 8, 8}, [&](std::optional<std::string> p) {
        handed = p;
        called = true;
    });
    h.stepSeconds(0.4);
    EXPECT_FALSE(called);
    h.stepSeconds(0.7);
    EXPECT_TRUE(called);
    EXPECT_FALSE(handed);
    EXPECT_TRUE(h.logged("Old rectangle screenshot not removed"));
}

TEST_F(ShareTest, ShotServiceSurvivesSceneLoads) {
    auto shot = ScreenShot::Instance();
    engine::World::get().unloadScene();
    // A Ref turns false once its object is destroyed, so this shows that the very same object
    // outlived the unload.
    EXPECT_TRUE(shot);
    EXPECT_EQ(ScreenShot::Instance(), shot);
}

TEST_F(ShareTest, ReviewOnTheDesktopEndsAtTheRequest) {
    ReviewMobileManager::getInstance()->showReview();
    h.step(3);
    EXPECT_TRUE(h.logged("REVIEW START "));
    EXPECT_TRUE(h.logged("REVIEW REQUEST PlayStoreNotFound"));
    EXPECT_FALSE(h.logged("REVIEW LAUNCH"));
    EXPECT_FALSE(h.logged("REVIEW FINISH"));
}

}  // namespace
