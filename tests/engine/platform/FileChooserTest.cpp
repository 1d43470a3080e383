/*
 * Drives the file chooser with a script in place of the desktop's dialog. A setting names the
 * script, open() starts it, and the tests poll until an answer arrives. A chosen path comes back
 * as text and a cancel as an empty string, while no value at all means there is no answer yet.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/FileChooser.h"
#include "engine/platform/Settings.h"
#include "engine/testing/TempFolder.h"

using namespace engine;

namespace {

// A stand-in for the desktop's chooser: a script that records its arguments and answers as
// zenity does (the path on standard output, exit 0; exit 1 when cancelled).
std::filesystem::path chooser(const TempFolder& dir, const std::string& answer, int exitCode) {
    auto tool = dir / "chooser";
    // Arguments are appended, so one file gathers those of every run in the folder. The answer
    // sits in single quotes to keep the semicolon in the test path literal, so it must not contain
    // a single quote itself.
    std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" << (dir / "args").string() << "'; done\n"
                        << (answer.empty() ? "" : "echo '" + answer + "'\n") << "exit " << exitCode << "\n";
    ::chmod(tool.c_str(), 0700);
    return tool;
}

// Polls up to 500 times, 10 ms apart, so a chooser that never answers fails the test after about
// five seconds.
std::optional<std::string> waitFor(FileChooser& c) {
    for (int i = 0; i < 500; ++i) {
        if (auto answer = c.poll()) return answer;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
}

}  // namespace

TEST(FileChooser, TheChosenPathComesBackAndACancelAsNothing) {
    TempFolder dir;
    struct Case {
        std::string answer;
        int exitCode;
        std::string expected;
    };
    for (const Case& c : {Case{"/home/ann/Pictures/cat; rm -rf x.png", 0, "/home/ann/Pictures/cat; rm -rf x.png"},
                          Case{"", 1, ""}}) {
        Settings::set("desktop.file_chooser", chooser(dir, c.answer, c.exitCode).string());
        FileChooser fc;
        ASSERT_TRUE(FileChooser::available());
        ASSERT_TRUE(fc.open("Add your picture", {"*.png", "*.jpg"}));
        EXPECT_TRUE(fc.isOpen());
        auto answer = waitFor(fc);
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, c.expected);
        EXPECT_FALSE(fc.isOpen());
    }
    // The title and the patterns reach the tool as arguments of their own.
    std::ifstream args(dir / "args");
    std::string all((std::istreambuf_iterator<char>(args)), {});
    EXPECT_NE(all.find("--title=Add your picture\n"), std::string::npos) << all;
    EXPECT_NE(all.find("--file-filter=*.png *.jpg\n"), std::string::npos) << all;
    Settings::unset("desktop.file_chooser");
}

TEST(FileChooser, NoChooserInstalledIsSaid) {
    TempFolder dir;
    Settings::set("desktop.file_chooser", (dir / "missing-tool").string());
    const char* path = std::getenv("PATH");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = path ? path : "";
    // With PATH limited to an empty folder, a search for some other installed chooser finds
    // nothing either.
    setenv("PATH", dir.path().c_str(), 1);
    FileChooser fc;
    EXPECT_FALSE(FileChooser::available());
    EXPECT_FALSE(fc.open("Add your picture", {"*.png"}));
    EXPECT_FALSE(fc.poll());
    // The environment belongs to the whole process, so later tests need the old PATH back.
    setenv("PATH", saved.c_str(), 1);
    Settings::unset("desktop.file_chooser");
}
