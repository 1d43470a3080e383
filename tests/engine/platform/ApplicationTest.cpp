/*
 * Checks command line parsing, logging and frame pacing. The parser tests share one helper that
 * turns strings into an argv and passes back the result code, the filled options and the message.
 * One log test compares the file on disk with what the harness captured. The pacing test needs no
 * real clock, because the current time is an argument of the deadline function.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"

using engine::AppOptions;
using engine::Application;

namespace {
// The argv entries point into the by-value strings, so they hold only for the duration of this
// call.
Application::Parse parse(std::vector<std::string> args, AppOptions& o, std::string& message) {
    std::vector<char*> argv;
    static std::string program = "quillory";
    argv.push_back(program.data());
    for (auto& a : args) argv.push_back(a.data());
    return Application::parseArgs(int(argv.size()), argv.data(), o, message);
}
}  // namespace

TEST(ApplicationArgs, ReadsEveryFlag) {
    AppOptions o;
    std::string message;
    auto r = parse({"--scene", "Lobby", "--data-dir", "/tmp/q", "--headless", "--frames", "60", "--window", "540x960",
                    "--screenshot", "/tmp/s.png", "--mute", "--fullscreen"},
                   o, message);
    EXPECT_EQ(r, Application::Parse::Run);
    EXPECT_EQ(o.scene, "Lobby");
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_TRUE(o.headless && o.mute && o.fullscreen);
    EXPECT_EQ(o.frames, 60);
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
    EXPECT_EQ(o.screenshot, "/tmp/s.png");
}

TEST(ApplicationArgs, BadInputIsAnErrorWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    };
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "Unknown option '--bogus'"},
                                           {{"--frames"}, "--frames needs a value"},
                                           {{"--frames", "ten"}, "whole number"},
                                           {{"--window", "540"}, "WIDTHxHEIGHT"},
                                           {{"--window", "0x10"}, "WIDTHxHEIGHT"}}) {
        // Fresh options and message for each case, so text left by an earlier case cannot satisfy
        // the search.
        AppOptions o;
        std::string message;
        EXPECT_EQ(parse(c.args, o, message), Application::Parse::Error);
        EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
    AppOptions o;
    std::string message;
    EXPECT_EQ(parse({"--help"}, o, message), Application::Parse::Help);
    EXPECT_NE(message.find("--data-dir DIR"), std::string::npos);
}

TEST(Log, WritesUtf8LinesToTheDataFolder) {
    engine::Harness h;
    Log::error(Log::format("BGM名[{0}]が見つかりません。", {"puzzle_jazz"}));
    // Closed before the file is read, so the check does not depend on lines still buffered.
    Log::closeFile();
    std::ifstream in(h.dataDir() / "Logs" / "quillory.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[error] BGM名[puzzle_jazz]が見つかりません。"), std::string::npos);
    EXPECT_TRUE(h.logged("BGM名[puzzle_jazz]"));
}

TEST(Log, FormatLeavesUnknownPlaceholdersAlone) {
    EXPECT_EQ(Log::format("{0}-{1}-{2}-{x}", {"a", "b"}), "a-b-{2}-{x}");
}

TEST(ApplicationPacing, FrameDeadlinesStepOneSlotWhateverTheSleepOvershot) {
    struct Case {
        double deadline, now;
        int rate;
        double next;
    };
    // At 30 fps from 1.0 the next slot is 1.0333. Waking at 1.04 still returns that past slot,
    // while 1.2 is six slots late and returns the current time. A rate of 0 paces as 60.
    for (const Case& c : {Case{1.0, 1.0005, 30, 1.0 + 1.0 / 30},  // overslept half a millisecond: no drift
                          Case{1.0, 0.99, 60, 1.0 + 1.0 / 60}, Case{1.0, 1.0, 0, 1.0 + 1.0 / 60},
                          Case{1.0, 1.04, 30, 1.0 + 1.0 / 30},   // a slow frame is caught up
                          Case{1.0, 1.2, 30, 1.2}}) {             // far behind: start afresh, no burst
        EXPECT_NEAR(Application::nextDeadline(c.deadline, c.now, c.rate), c.next, 1e-9) << c.deadline << " at " << c.now;
    }
    // A thousand frames of 30 fps last 1000 slots, however late each wake was.
    double deadline = 0;
    // Each wake is 0.7 ms late. Stepping from the wake time instead of the deadline would add 0.7
    // s over the thousand frames.
    for (int i = 0; i < 1000; ++i) deadline = Application::nextDeadline(deadline, deadline + 0.0007, 30);
    EXPECT_NEAR(deadline, 1000.0 / 30, 1e-6);
}
