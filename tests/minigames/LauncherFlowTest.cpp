/*
 * Walks between the launcher and its games the way a player does, by tapping lobby entries and the
 * header's close button, and checks that the objects of the scene left behind are gone. It also
 * looks up the pictures, sounds and fonts by the names the games use. The last test holds one
 * press across a scene change to make sure its release does not act in the new game.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "foundation/SpriteFinder.h"
#include "minigames/ArtsLogic.h"
#include "minigames/CommonHeaderCanvas.h"
#include "minigames/MaketenScript.h"
#include "tests/minigames/MiniGameFixture.h"

using namespace engine;

TEST(MiniGameLauncher, EachGameIsReachedFromTheLauncherAndLeftThroughTheHeader) {
    struct Case {
        int entry;
        const char* scene;
        const char* object;
    } cases[] = {{0, "ColorsScene", "ColorsScript"}, {3, "FillsScene", "FillsScript"},
                 {4, "SamesScene", "SamesScript"},   {5, "ArtsScene", "ArtsScript"}};
    Harness h;
    ASSERT_TRUE(h.loadScene("LobbyScene"));
    h.step();
    for (const Case& c : cases) {
        ASSERT_TRUE(h.find("LobbyScript")) << c.scene;
        // Entries start at y 50, stand 180 apart and are 150 high, so 75 more hits the middle:
        // entry 3 is tapped at 50 + 540 + 75 = 665.
        tapSketch(h, 320, 50 + 180 * float(c.entry) + 75);
        h.step();
        ASSERT_TRUE(h.find(c.object)) << c.scene;
        EXPECT_FALSE(h.find("LobbyScript")) << c.scene;
        h.step(2);
        // Fetched again for each game, because a header goes away with the scene it belongs to.
        auto header = Orrin::CommonHeaderCanvas::getInstance();
        ASSERT_TRUE(header) << c.scene;
        EXPECT_TRUE(header->isShown()) << c.scene;
        std::string close = header->gameObject().name() + "/Header/CloseButton";
        ASSERT_TRUE(h.tapUI(close)) << c.scene;
        h.step();
        EXPECT_FALSE(h.find(c.object)) << c.scene;
        h.step();
    }
    EXPECT_TRUE(h.find("LobbyScript"));
}

TEST(MiniGameContent, EveryPictureAndSoundTheFourGamesNameIsThere) {
    Harness h;
    const std::string data = "Brakken/data/";
    // Picture names come from ArtsLogic, so one added there is checked without an edit here. The
    // sounds spelled out below have to be extended by hand.
    for (const auto& name : Orrin::ArtsLogic::pictureNames()) {
        auto sprite = SpriteFinder::getSprite(data + "Sprites/Arts/" + name);
        ASSERT_TRUE(sprite) << name;
        EXPECT_FLOAT_EQ(sprite->rect().width, 600) << name;
        EXPECT_FLOAT_EQ(sprite->rect().height, 400) << name;
    }
    for (const char* card : {"01", "02", "03", "04"})
        EXPECT_TRUE(SpriteFinder::getSprite(data + "Sprites/Sames/" + card)) << card;
    std::vector<std::string> sounds = {
        "Sames/marunouchi", "Sames/HihatSe", "Sames/SnareSe", "Sames/KickSe", "Sames/OptionJingle01",
        "Sames/OptionJingle02", "Colors/amaoto", "Colors/simplejingle", "Fills/SnareSe", "Fills/OptionJingle01",
        "Fills/OptionJingle02"};
    for (const auto& name : Orrin::ArtsLogic::musicNames()) sounds.push_back("Arts/" + name);
    // The names carry no file extension; a sound counts as present when one of the listed endings
    // resolves.
    for (const auto& name : sounds)
        EXPECT_TRUE(Resources::resolve(data + "Sounds/" + name, {".ogg", ".wav", ".flac"})) << name;
    for (const char* font : {"Fonts/NotoSans-Thin", "Fonts/NotoSans-Medium"})
        EXPECT_TRUE(Resources::resolve(data + font, {".ttf", ".otf"})) << font;
    EXPECT_TRUE(h.warnings().empty());
}

// The release of the press that opened a game belongs to the launcher, not to the game.
TEST(MiniGameLauncher, TheReleaseOfTheOpeningPressDoesNothingInTheNewGame) {
    Harness h;
    ASSERT_TRUE(h.loadScene("LobbyScene"));
    h.step();
    // The middle of row 1 is (320, 305). On the make TEN board that point falls in the top
    // interior row, so a release leaking through would place a card there.
    const Vec3 makeTen = sketchPoint(320, 50 + 180 * 1 + 75);
    h.pointerDownWorld(makeTen);
    h.step();
    h.step();
    auto game = sketchIn<Orrin::MaketenScript>(h, "MaketenScript");
    ASSERT_TRUE(game);
    // A copy of the whole board, so a card placed on whichever cell shows up in the comparison.
    auto before = game->slotList;
    h.pointerUpWorld(makeTen);
    h.step();
    EXPECT_EQ(game->slotList, before);
    // A press and release made in the game place a card as usual.
    dragSketch(h, 270 + 45, 950 + 45, 320, 305);  // from the card at rest onto the same cell
    EXPECT_NE(game->slotList, before);
}
