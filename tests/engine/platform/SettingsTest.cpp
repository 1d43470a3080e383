#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/testing/TempFolder.h"

using engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
public:
    TempFolder folder;
    void SetUp() override {
        engine::DataFolder::set(folder.path());
        Settings::reset();
    }
    void TearDown() override {
        unsetenv("QUILLORY_CHAT_URL");
        Settings::reset();
    }
    void writeFile(const std::string& text) { std::ofstream(folder / "settings.ini") << text; }
};

TEST_F(SettingsTest, FileThenEnvironmentThenCode) {
    writeFile("# endpoints\n  chat.url = https://file.example/x  \nbroken line\nads.fill=false\nads.test_devices = a, ,b\n");
    EXPECT_EQ(Settings::getString("chat.url"), "https://file.example/x");
    EXPECT_FALSE(Settings::getBool("ads.fill", true));
    EXPECT_EQ(Settings::getList("ads.test_devices"), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(Settings::find("missing"));
    EXPECT_EQ(Settings::getString("missing", "fallback"), "fallback");

    setenv("QUILLORY_CHAT_URL", "https://env.example/y", 1);
    EXPECT_EQ(Settings::getString("chat.url"), "https://env.example/y");
    Settings::set("chat.url", "https://code.example/z");
    EXPECT_EQ(Settings::getString("chat.url"), "https://code.example/z");
    Settings::unset("chat.url");
    EXPECT_EQ(Settings::getString("chat.url"), "https://env.example/y");
}

TEST_F(SettingsTest, NumbersAndFlagsFallBackOnNonsense) {
    writeFile("a = 2.5\nb = fast\nc = yes\nd = maybe\n");
    EXPECT_DOUBLE_EQ(Settings::getNumber("a", 1), 2.5);
    EXPECT_DOUBLE_EQ(Settings::getNumber("b", 1), 1);
    EXPECT_TRUE(Settings::getBool("c", false));
    EXPECT_TRUE(Settings::getBool("d", true));
    EXPECT_FALSE(Settings::getBool("d", false));
}

TEST_F(SettingsTest, EnvironmentNames) {
    EXPECT_EQ(Settings::environmentName("slack_push_url"), "QUILLORY_SLACK_PUSH_URL");
    EXPECT_EQ(Settings::environmentName("web.connect_timeout"), "QUILLORY_WEB_CONNECT_TIMEOUT");
}

TEST_F(SettingsTest, FileFollowsTheDataFolder) {
    writeFile("k = one\n");
    EXPECT_EQ(Settings::getString("k"), "one");
    TempFolder other;
    std::ofstream(other / "settings.ini") << "k = two\n";
    engine::DataFolder::set(other.path());
    EXPECT_EQ(Settings::getString("k"), "two");
}

}  // namespace
