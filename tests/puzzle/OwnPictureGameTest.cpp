/*
 * Plays pictures that the player imported, rather than shipped art, and checks the board, the
 * result and clear screens and what is recorded. Each test first starts art 110 so that a save is
 * loaded, imports a generated JPEG with addPicture(), and then opens the game scene with the id it
 * got. The checks compare coins and waiting stamps around a full game, and read the clear back
 * from the picture's own record.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "GameSceneFixture.h"
#include "data/ArtDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/QueueData.h"
#include "data/UserPictureDataLogic.h"
#include "data/UserPictureImporter.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Text.h"
#include "puzzle/GameBoardLogic.h"

using namespace Quillory;

namespace {

const char* OWN_RESULT = "ResultDialogCanvas/Window";
const char* OWN_CONTENT = "ResultDialogCanvas/Window/Frame/Content/";

}  // namespace

class OwnPictureGame : public GameSceneFixture {
protected:
    // Holds the source files, so an import starts from a path of the test's own.
    TempFolder outside;

    // Adds a picture of w x h (a gradient, as a photo has no flat areas) to the save of the
    // scene that is loaded, and returns its id.
    int32_t addPicture(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows are stepped by pitch, not w * 3, because SDL may pad them; x * 3 is the
                // offset of a three-byte pixel.
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
                // Dividing by w keeps the value in a byte: with w = 1600 the last column gives
                // 1599 * 255 / 1600 = 254.
                p[0] = uint8_t(x * 255 / w);
                p[1] = uint8_t(y * 255 / h);
                p[2] = uint8_t((x + y) % 256);
            }
        auto file = outside / name;
        IMG_SaveJPG(s, file.c_str(), 90);
        SDL_FreeSurface(s);
        std::string error;
        auto picture = UserPictureImporter::add(file, 0, "", &error);
        EXPECT_TRUE(picture) << error;
        // Saved at once, as the tests load the scene again after this.
        EXPECT_TRUE(DatabaseManager::i()->saveAll());
        // A failed import gives 0 after the EXPECT has printed its error; the first test asserts
        // on that before going on.
        return picture ? picture->picture_id : 0;
    }
    int waitingStamps() {
        int n = 0;
        // The condition adds 1 or 0, so n counts the ATTACH_BONUSTICKET entries with status 1.
        for (const auto& q : DatabaseManager::i()->queueDataList) n += q->type == "ATTACH_BONUSTICKET" && q->status == 1;
        return n;
    }
    bool shown(const std::string& path) {
        auto o = h.find(path);
        // False both for a path that finds nothing and for an object hidden by itself or by a
        // parent.
        return o && o->activeInHierarchy();
    }
};

TEST_F(OwnPictureGame, APictureOfTheirOwnPlaysLikeAnyArtButPaysAndStampsNothing) {
    start(110, Difficulty::NORMAL);
    int32_t id = addPicture("Our garden.jpg", 1600, 1200);
    ASSERT_NE(id, 0);
    // Read before the game, as the baseline for both coin checks below.
    double coins = PlayerCoinDataLogic::getAmount();
    start(id, Difficulty::EASY);
    EXPECT_FALSE(GameBoardLogic::isVerticalMode(id));
    auto title = h.find("GameMainCanvas/Window/FixedWrapper/Header/TitleLabel");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getComponent<engine::Text>()->text(), "Our garden");
    // Sets the clock by hand so that the recorded best time is known; the 0.5 allowed further down
    // covers the frames that still run before the clear.
    data().t = 42.f;
    arrangeSolvedBut(9, 10);
    // Tile 9 lies in box 10 and tile 10 in box 9, so this one drag brings both home and finishes
    // the board.
    dragCells(10, 9);
    ASSERT_EQ(data().status, 1);
    EXPECT_DOUBLE_EQ(game()->attachCoin, 0);
    EXPECT_EQ(waitingStamps(), 0);
    // Status turns to 1 at once, but the result window is only looked for after this wait.
    h.stepSeconds(3.2);
    ASSERT_TRUE(shown(OWN_RESULT));
    EXPECT_FALSE(shown(std::string(OWN_CONTENT) + "RewardContainer"));
    EXPECT_FALSE(shown(std::string(OWN_CONTENT) + "MovieButton"));
    h.saveScreenshot("own_picture_result");
    ASSERT_TRUE(h.tapUI(std::string(OWN_CONTENT) + "CloseButton"));
    // Compared after the window is closed, so coins paid on closing would show as well.
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), coins);
    // The clear screen names the picture and tells nothing more.
    auto label = h.find("GameClearCanvas/Canvas/Wrapper/Horizontal/DescriptionArea/Label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getComponent<engine::Text>()->text(), "<size=20>Our garden</size>");
    h.stepSeconds(2.5);
    h.saveScreenshot("own_picture_clear");

    // The clear is kept with its time; nothing of it reaches the game's own records.
    start(110, Difficulty::NORMAL);
    auto record = UserPictureDataLogic::find(id);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->status, ArtDataLogic::STATUS_CLEARED);
    EXPECT_EQ(record->high_score, 3);
    EXPECT_NEAR(record->best_time, 42.f, 0.5f);
    EXPECT_EQ(waitingStamps(), 0);
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), coins);
}

TEST_F(OwnPictureGame, APortraitPictureMakesAPortraitBoard) {
    start(110, Difficulty::NORMAL);
    int32_t id = addPicture("tall tree.jpg", 900, 1600);
    // 900 x 1600 is taller than wide, which is what should turn the board; the tile count stays
    // the same as for a landscape picture.
    start(id, Difficulty::NORMAL);
    EXPECT_TRUE(GameBoardLogic::isVerticalMode(id));
    EXPECT_EQ(board()->tileDataList.size(), 24u);
}

TEST_F(OwnPictureGame, ARemovedPictureOpensNoBoard) {
    start(110, Difficulty::NORMAL);
    int32_t id = addPicture("gone.jpg", 800, 600);
    ASSERT_TRUE(UserPictureDataLogic::remove(id));
    ASSERT_TRUE(DatabaseManager::i()->saveAll());
    // The scene is loaded by hand because start() asserts a board of 24 tiles, and here there must
    // be none.
    GameSceneManager::setArtId(id, Difficulty::NORMAL);
    ASSERT_TRUE(h.loadScene("Game"));
    h.step(2);
    EXPECT_TRUE(board()->tileDataList.empty());
}
