/*
 * Starts the Boot scene against prepared saved data and follows it to the scene it loads next.
 * Each test first stores a known player, then changes the consent flag or the saved data, starts
 * the scene, presses through the dialog if one is expected and reads the name of the active scene.
 * What is stored before start decides the route, so all preparation has to come before it.
 */
#include <gtest/gtest.h>

#include "data/DatabaseManager.h"
#include "data/KvsSaveWrapper.h"
#include "data/PlayerConfigDataLogic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "screenkit/DialogManager.h"
#include "tests/screenkit/DialogTestKit.h"
#include "lobby/GDPRCheck.h"

using namespace engine;
using namespace Quillory;

namespace {

struct Boot {
    Harness h;

    void start() {
        ASSERT_TRUE(h.loadScene("Boot"));
        h.step(2);
    }

    std::shared_ptr<DialogManager::Param> dialog() { return DialogTestKit::shown(); }

    void press(int index) {
        auto buttons = DialogTestKit::buttons();
        // Checked before the access, so a dialog with fewer buttons fails the test instead of
        // reading past the end.
        ASSERT_LT(size_t(index), buttons.size());
        buttons[size_t(index)]->press();
        h.step();
    }

    // What the boot loads next, once its 0.2 s pause is over.
    std::string next() {
        h.stepSeconds(0.3);
        return SceneManager::activeSceneName();
    }

    // A player who finished the tutorial, in Japanese.
    static void knownPlayer() {
        auto db = DatabaseManager::i();
        db->loadAll();
        db->initializeDataList();
        PlayerConfigDataLogic::setLanguage(2);
        db->saveAll();
        World::get().unloadScene();
    }
};

}  // namespace

TEST(BootScene, TheFirstStartAsksForConsentInEnglishAndLeadsToTheTutorial) {
    Boot b;
    Boot::knownPlayer();
    KvsSaveWrapper::deleteKey("PlayerData");  // no identity yet
    b.start();
    auto consent = b.dialog();
    ASSERT_TRUE(consent);
    EXPECT_EQ(consent->title, "Your privacy");
    EXPECT_EQ(consent->buttons.size(), 2u);
    EXPECT_FALSE(consent->auto_hide);
    b.h.saveScreenshot("boot_consent");
    // A browser that opens the page (a missing one would put its notice in front).
    Settings::set("desktop.open_tool", "true");
    b.press(0);  // the privacy policy: the dialog stays
    Settings::unset("desktop.open_tool");
    // The pointers are compared, not the texts: the very same dialog is still up, not a second one
    // like it.
    EXPECT_EQ(b.dialog(), consent);
    EXPECT_FALSE(GDPRCheck::hasAgreement());
    // The second button is the one that records the consent and lets the boot go on.
    b.press(1);
    EXPECT_TRUE(GDPRCheck::hasAgreement());
    EXPECT_EQ(b.next(), "Tutorial");
}

TEST(BootScene, LaterStartsGoStraightToTheLobbyForAKnownPlayer) {
    Boot b;
    Boot::knownPlayer();
    GDPRCheck::setHasAgreement(true);
    b.start();
    EXPECT_FALSE(b.dialog());
    EXPECT_EQ(b.next(), "Lobby");
}

TEST(BootScene, AResetAsksForConsentAgainAndStartsTheTutorial) {
    Boot b;
    Boot::knownPlayer();
    GDPRCheck::setHasAgreement(true);
    // The consent is set just before this, so the dialog expected below shows that deleting the
    // data takes the consent with it.
    DatabaseManager::i()->deleteAll();
    World::get().unloadScene();
    b.start();
    ASSERT_TRUE(b.dialog());
    b.press(1);
    EXPECT_EQ(b.next(), "Tutorial");
}
