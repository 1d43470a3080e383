/*
 * Runs the scene shown by a copy that cannot save, from language choice to exit status, and checks
 * the one-line form of the same notice. Each table case sets the desktop language and perhaps a
 * saved one, loads the scene, reads the dialog's title and then dismisses it. The languages have
 * to be in place before the scene loads, since the notice is up within two frames.
 */
#include <gtest/gtest.h>

#include "data/DatabaseManager.h"
#include "data/PlayerConfigDataLogic.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/testing/Harness.h"
#include "lobby/SecondCopySceneManager.h"
#include "master/StringManager.h"
#include "tests/screenkit/DialogTestKit.h"

using namespace engine;
using namespace Quillory;

namespace {

// Writes the setting into a save, then unloads the scene so that the one under test starts from
// the save and not from objects left here.
void savedLanguage(int32_t setting) {
    auto db = DatabaseManager::i();
    db->loadAll();
    db->initializeDataList();
    PlayerConfigDataLogic::setLanguage(setting);
    db->saveAll();
    World::get().unloadScene();
}

// Overrides the desktop language for one scope; the destructor drops the override even when an
// ASSERT leaves the test early.
struct DesktopLanguage {
    explicit DesktopLanguage(const char* code) { SystemLanguage::set(code); }
    ~DesktopLanguage() { SystemLanguage::set(std::nullopt); }
};

}  // namespace

// The copy that cannot save tells the player in their own language, and ends with status 1
// only once they have read it.
TEST(SecondCopyScene, SaysSoInThePlayersLanguageAndQuitsWithStatusOneWhenDismissed) {
    struct Case {
        const char* what;
        int32_t setting;  // -1: no save yet
        const char* desktop;
        const char* expectedTitle;
    };
    // A saved setting (2 Japanese, 0 English) beats the desktop; without a save the desktop
    // decides, and German falls back to English.
    const Case cases[] = {
        {"saved Japanese on an English desktop", 2, "en", "Quilloryは起動中です"},
        {"saved English on a Japanese desktop", 0, "ja", "Quillory is already running"},
        {"no save, Japanese desktop", -1, "ja", "Quilloryは起動中です"},
        {"no save, German desktop", -1, "de", "Quillory is already running"},
    };
    for (const Case& c : cases) {
        Harness h;
        DesktopLanguage desktop(c.desktop);
        if (c.setting >= 0) savedLanguage(c.setting);
        ASSERT_TRUE(h.loadScene(SecondCopySceneManager::SCENE)) << c.what;
        h.step(2);
        auto shown = DialogTestKit::shown();
        ASSERT_TRUE(shown) << c.what;
        EXPECT_EQ(shown->title, c.expectedTitle) << c.what;
        EXPECT_FALSE(shown->body.empty()) << c.what;
        EXPECT_FALSE(h.app().quitting()) << c.what << ": the notice must stay until it is read";
        h.step(30);
        EXPECT_FALSE(h.app().quitting()) << c.what;
        h.saveScreenshot(std::string("second_copy_notice_") + c.desktop + (c.setting >= 0 ? "_saved" : ""));
        ASSERT_TRUE(DialogTestKit::press(h, 0)) << c.what;
        EXPECT_TRUE(h.app().quitting()) << c.what;
        EXPECT_EQ(h.app().exitCode(), SecondCopySceneManager::EXIT_CODE) << c.what;
    }
}

TEST(SecondCopyScene, TheLineForStandardErrorCarriesTheWholeNoticeOnOneLine) {
    Harness h;
    DesktopLanguage desktop("en");
    // No scene is loaded here, so the language is chosen by hand before the line is built.
    SecondCopySceneManager::useThePlayersLanguage();
    std::string line = SecondCopySceneManager::noticeLine();
    EXPECT_NE(line.find("Quillory is already running: Another copy of Quillory is already running."), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}
