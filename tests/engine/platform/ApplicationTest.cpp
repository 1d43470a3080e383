/*
 * The command line, the log and the frame pacing are tested here without starting the application.
 * Argument tests pass a list of strings through a helper to Application::parseArgs and check the
 * outcome, the filled options and the message. The log tests need the Harness, which supplies the
 * data folder and records what was logged, only where a real line is written.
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
// parseArgs takes mutable char pointers, so args is taken by value and its strings stay alive for
// the whole call. The program name goes first, as in a real argv, and is counted in the length.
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
    // The last case has the right shape but a width of zero, so the size is checked as well as the
    // format.
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "Unknown option '--bogus'"},
                                           {{"--frames"}, "--frames needs a value"},
                                           {{"--frames", "ten"}, "whole number"},
                                           {{"--window", "540"}, "WIDTHxHEIGHT"},
                                           {{"--window", "0x10"}, "WIDTHxHEIGHT"}}) {
        AppOptions o;
        std::string message;
        EXPECT_EQ(parse(c.args, o, message), Application::Parse::Error);
        EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
    AppOptions o;
    std::string message;
    // Help is an outcome of its own, and its text comes back through the same message string as
    // the errors.
    EXPECT_EQ(parse({"--help"}, o, message), Application::Parse::Help);
    EXPECT_NE(message.find("--data-dir DIR"), std::string::npos);
}

TEST(Log, WritesUtf8LinesToTheDataFolder) {
    engine::Harness h;
    Log::error(Log::format("BGM名[{0}]が見つかりません。", {"puzzle_jazz"}));
    // The file is closed before it is read back, so the line is sure to have reached it.
    Log::closeFile();
    std::ifstream in(h.dataDir() / "Logs" / "quillory.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[error] BGM名[puzzle_jazz]が見つかりません。"), std::string::npos);
    EXPECT_TRUE(h.logged("BGM名[puzzle_jazz]"));
}

TEST(Log, FormatLeavesUnknownPlaceholdersAlone) {
    // {2} has no third argument and {x} is not an index, so both stay as written.
    EXPECT_EQ(Log::format("{0}-{1}-{2}-{x}", {"a", "b"}), "a-b-{2}-{x}");
}

TEST(ApplicationPacing, AWindowSleepsOutEveryFrameSlotHeadlessNever) {
    struct Case {
        double frame;
        int rate;
        bool headless;
        double wait;
    };
    // The wait is the frame slot less the time already used: at 30 frames a second, 0.0333 - 0.005
    // leaves about 0.0283 seconds. A rate of 0 is paced as 60, and a frame of 0.05 has overrun its
    // slot, so the wait is 0 and not negative.
    for (const Case& c : {Case{0.005, 30, false, 1.0 / 30 - 0.005}, Case{0.0, 60, false, 1.0 / 60},
                          Case{0.002, 0, false, 1.0 / 60 - 0.002}, Case{0.05, 30, false, 0},
                          Case{0.005, 30, true, 0}}) {
        EXPECT_NEAR(Application::frameWait(c.frame, c.rate, c.headless), c.wait, 1e-9) << c.frame << " at " << c.rate;
    }
}
