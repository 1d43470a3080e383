/*
 * Exercises opening web addresses and composing mail against a shell script that takes the place
 * of the desktop tools. The fixture writes the script into a temporary folder and points the
 * settings at it, and the script leaves its arguments in a record file. Tests then compare that
 * record with the expected arguments, or check that no record appeared. The last test swaps in
 * scripts that differ in how they exit, to pin down the returned result.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"

using engine::Device;

namespace {

// A stand-in for xdg-open and xdg-email that writes each argument it was given on a line.
class DeviceTest : public ::testing::Test {
public:
    engine::Harness h;
    TempFolder folder;
    // Both paths are built from folder, which therefore has to be declared before them.
    std::filesystem::path tool = folder / "fake-tool";
    std::filesystem::path record = folder / "args.txt";

    void SetUp() override {
        // The script writes to a .part file and renames it at the end, so the record exists only
        // once it is complete. Otherwise recorded() could read half of the arguments.
        std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.string() + ".part\"\nmv \"" +
                                   record.string() + ".part\" \"" + record.string() + "\"\n";
        ::chmod(tool.c_str(), 0755);
        engine::Settings::set("desktop.open_tool", tool.string());
        engine::Settings::set("desktop.mail_tool", tool.string());
    }
    void TearDown() override { engine::Settings::reset(); }

    std::vector<std::string> recorded() {
        // The tool runs in its own process, so its record may come after the call returns. If none
        // appears within five seconds the list is empty and the comparison fails instead of
        // hanging.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(DeviceTest, OpenUrlPassesTheAddressAsOneArgument) {
    // A shell would split this address at the space and run the touch command, so the marker file
    // checked below must not exist.
    ASSERT_TRUE(Device::openURL("https://example.org/a b?x=$(touch /tmp/quillory-pwned)&y='z'"));
    EXPECT_EQ(recorded(), std::vector<std::string>{"https://example.org/a b?x=$(touch /tmp/quillory-pwned)&y='z'"});
    EXPECT_FALSE(std::filesystem::exists("/tmp/quillory-pwned"));
}

TEST_F(DeviceTest, OnlyWebAddressesAreOpened) {
    for (const char* url : {"file:///etc/passwd", "/etc/passwd", "--help", "javascript:alert(1)"}) EXPECT_FALSE(Device::openURL(url)) << url;
    // Gives a tool that was started by mistake time to write its record before its absence is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(record));
}

TEST_F(DeviceTest, MailDraftBecomesTheComposerArguments) {
    Device::Mail mail;
    mail.to = {"support@example.org", "--evil"};
    mail.subject = "Quillory";
    mail.body = "line one\n\"two\"; rm -rf ~";
    mail.attachments = {"/data/save file.kvs"};
    ASSERT_TRUE(Device::composeMail(mail));
    // The recipient that looks like an option is dropped. The body is still one argument, but its
    // newline makes it fill two recorded lines.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"--utf8", "--subject", "Quillory", "--body", "line one", "\"two\"; rm -rf ~",
                                                    "--attach", "/data/save file.kvs", "support@example.org"}));
}

TEST_F(DeviceTest, MissingToolIsOneLogLine) {
    engine::Settings::set("desktop.mail_tool", "quillory-no-such-mailer");
    // Counted first, so warnings the harness already holds do not matter.
    size_t before = h.warnings().size();
    EXPECT_FALSE(Device::composeMail({{}, "s", "b", {}}));
    ASSERT_EQ(h.warnings().size(), before + 1);
    EXPECT_EQ(h.warnings().back(), "quillory-no-such-mailer is not available: No such file or directory");
}

}  // namespace

// A tool that gives up at once ("no method available") has opened nothing, and the caller
// hears so; one still running after its first moments has handed over.
TEST_F(DeviceTest, AToolThatFailsAtOnceCountsAsNotOpened) {
    struct Case {
        const char* script;
        bool opened;
    };
    for (const Case& c : {Case{"#!/bin/sh\necho 'xdg-email: no method available for opening' >&2\nexit 3\n", false},
                          Case{"#!/bin/sh\nexit 0\n", true}, Case{"#!/bin/sh\nsleep 2\n", true}}) {
        std::ofstream(tool) << c.script;
        ::chmod(tool.c_str(), 0755);
        auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(Device::openURL("https://example.org/privacy"), c.opened) << c.script;
        // The third script sleeps for two seconds, so staying under one shows that the call does
        // not wait for the tool to finish.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << c.script;
    }
}
