/*
 * Follows a player's own pictures through the lobby: a file is dropped, cut and named, added,
 * shown in its own world, played and removed. The fixture prepares a save for a known player and
 * loads the lobby from it, makes test photos in a folder apart from the game's data, and finds
 * objects by their path in the scene. Tests compare three things that must agree: the list of
 * picture records, the files stored for them, and what the lobby shows. Several load the lobby
 * again to see that the result was saved.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/DatabaseManager.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/PlayerTicketDataLogic.h"
#include "data/UserPictureDataLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "data/UserPictureImporter.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyMainCanvas.h"
#include "lobby/PictureAddCanvas.h"
#include "lobby/WorldSelectCanvas.h"
#include "master/LanguageLogic.h"
#include "master/StringManager.h"
#include "puzzle/GameSceneManager.h"
#include "tests/screenkit/DialogTestKit.h"

using namespace engine;
using namespace Quillory;
namespace fs = std::filesystem;

namespace {

// Both paths end in a slash, so that a child's name can be appended directly.
const std::string ADD_SCREEN = "PictureAddCanvas/Window/Frame/";
const std::string OWN_MAIN = "LobbyMainCanvas/Window/FixedWrapper/MainContainer/";

class OwnPicturesLobby : public ::testing::Test {
protected:
    Harness h;
    // Stands for the player's own folders, so files made here are never counted among the game's
    // stored pictures.
    TempFolder outside;

    // A known player in `language`, in the lobby.
    void startLobby(int language = 1, const std::function<void()>& more = {}) {
        auto db = DatabaseManager::i();
        db->loadAll();
        db->initializeDataList();
        db->getPlayerData()->uid = DatabaseManager::makeUid();
        PlayerConfigDataLogic::setLanguage(language);
        // Added only when start-up has not already made the record for world 1.
        if (!WorldDataLogic::getWorldData(1)) WorldDataLogic::addWorldData(1);
        WorldDataLogic::toStatusOpened(1);
        // Runs before saveAll, so whatever it adds is on disk when the lobby loads.
        if (more) more();
        db->saveAll();
        World::get().unloadScene();
        ASSERT_TRUE(h.loadScene("Lobby"));
        h.step(3);
        // The first visit's "how to play" popup is not what these tests look at.
        for (int guard = 0; guard < 3 && DialogTestKit::shown(); ++guard) DialogTestKit::press(h, 0);
        // The popup may be the tutorial window and not a dialog, in which case the loop above has
        // nothing to press and the window is switched off here.
        if (auto tutorial = h.find("TutorialCanvas/Window"); tutorial && tutorial->activeSelf()) tutorial->setActive(false);
        h.step();
    }

    // A photo-like picture file of w x h.
    fs::path photo(const std::string& name, int w, int h) {
        // In this method h is the height and hides the fixture's harness of the same name.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows are reached through pitch, not w * 3, because SDL may pad each row. A pixel
                // takes three bytes.
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
                // The colours run smoothly and stay inside a byte. At 3000 x 1000, red goes from
                // 40 to 219, green from 90 to 209 and blue from 200 down to 51.
                p[0] = uint8_t(40 + x * 180 / w);
                p[1] = uint8_t(90 + y * 120 / h);
                p[2] = uint8_t(200 - (x + y) * 150 / (w + h));
            }
        fs::path file = outside / name;
        IMG_SaveJPG(s, file.c_str(), 90);
        SDL_FreeSurface(s);
        return file;
    }

    // False when the object is missing and also when one of its parents is switched off, so a
    // child of a closed window does not count as shown.
    bool shown(const std::string& path) {
        auto o = h.find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        auto o = h.find(path);
        auto t = o ? o->getComponent<Text>() : Ref<Text>();
        // A missing label gives its path and not an empty string, so a failed comparison says what
        // was not found.
        return t ? t->text() : "<missing " + path + ">";
    }
    bool press(const std::string& path) {
        auto o = h.find(path);
        auto b = o ? o->getComponent<Button>() : Ref<Button>();
        // Refuses a button the player could not see, which makes a press in the wrong state fail
        // the test. It does not look at interactable.
        if (!b || !o->activeInHierarchy()) return false;
        b->press();
        h.step();
        return true;
    }
    size_t storedFiles() {
        std::error_code ec;
        // The folder may not exist before the first picture is added, and that counts as no files.
        // The error code keeps the check from throwing.
        if (!fs::is_directory(UserPictureDataLogic::folder(), ec)) return 0;
        return size_t(std::distance(fs::directory_iterator(UserPictureDataLogic::folder()), fs::directory_iterator()));
    }
};

}  // namespace

TEST_F(OwnPicturesLobby, ADroppedPictureIsCutNamedAddedAndShownInItsOwnWorld) {
    startLobby();
    fs::path file = photo("Beach day.jpg", 3000, 1000);  // wider than the board: the cut can move
    h.dropFile(file.string());
    h.step(2);
    ASSERT_TRUE(shown("PictureAddCanvas/Window"));
    auto field = h.find(ADD_SCREEN + "NameField")->getComponent<InputField>();
    // The suggested name is the file name without its extension.
    EXPECT_EQ(field->text(), "Beach day");
    EXPECT_TRUE(shown(ADD_SCREEN + "ShiftRow/NextButton"));
    h.saveScreenshot("own_picture_add_en");

    // The cut moves right, then the name is edited by typing.
    auto add = PictureAddCanvas::getInstance();
    ASSERT_TRUE(press(ADD_SCREEN + "ShiftRow/NextButton"));
    EXPECT_FLOAT_EQ(add->shift(), PictureAddCanvas::SHIFT_STEP);
    // A real tap, because typing reaches the field only while it is being edited.
    ASSERT_TRUE(h.tapUI(ADD_SCREEN + "NameField"));
    EXPECT_TRUE(field->isEditing());
    // Four backspaces take \" day\" off \"Beach day\", and typing \", Sunday\" then gives \"Beach,
    // Sunday\".
    for (int i = 0; i < 4; ++i) h.pressKey(KeyCode::Backspace);
    h.typeText(", Sunday");
    h.step(2);
    EXPECT_EQ(field->text(), "Beach, Sunday");

    ASSERT_TRUE(press(ADD_SCREEN + "AddButton"));
    h.step(2);
    EXPECT_FALSE(shown("PictureAddCanvas/Window"));
    auto list = UserPictureDataLogic::getList();
    // An ASSERT, because list[0] is read from here on.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->name, "Beach, Sunday");
    EXPECT_EQ(storedFiles(), 1u);
    auto main = LobbyMainCanvas::getInstance();
    EXPECT_TRUE(main->showsOwnPictures());
    // Pictures and the game's arts share the selection: here the selected art id is the picture's
    // id.
    EXPECT_EQ(main->selected_art_id, list[0]->picture_id);
    EXPECT_EQ(text(OWN_MAIN + "LabelImg/Text"), "Beach, Sunday");
    EXPECT_TRUE(shown(OWN_MAIN + "RemoveButton"));
    EXPECT_EQ(text("LobbyMainCanvas/Window/ScrollContainer/HeaderImg/WorldInfoContainer/Label"),
              StringManager::get("MY_PICTURES_WORLD"));
    h.stepSeconds(0.5);
    h.saveScreenshot("own_pictures_lobby_en");

    // It plays without a ticket, and a new lobby visit keeps it.
    PlayerTicketDataLogic::detach(PlayerTicketDataLogic::getAmount());
    // No tickets are left at this point, so reaching the game shows that a picture of one's own
    // does not need any.
    ASSERT_TRUE(press(OWN_MAIN + "ActionButton"));
    h.stepSeconds(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Game");
    // The puzzle scene learns what to play from this cached id, which must be the picture's and
    // not that of an art in world 1.
    EXPECT_EQ(GameSceneManager::cachedArtId(), list[0]->picture_id);
}

TEST_F(OwnPicturesLobby, WorldSelectHasTheDoorToThePlayersPictures) {
    startLobby();
    // As the lobby opens it: entering a door shows that world.
    LobbyMainCanvas::getInstance()->show(0);
    h.step(2);
    bool found = false;
    // The door is found by its title, so the test does not depend on its place among the worlds.
    for (const auto& row : WorldSelectCanvas::getInstance()->nodeList) {
        auto title = row->find("TitleLabel");
        if (title && title->getComponent<Text>()->text() == StringManager::get("MY_PICTURES_WORLD")) {
            found = true;
            row->getComponent<Button>()->press();
        }
    }
    ASSERT_TRUE(found);
    h.stepSeconds(2);
    auto main = LobbyMainCanvas::getInstance();
    EXPECT_TRUE(main->showsOwnPictures());
    // No pictures yet: the main button adds one, and with no file chooser it says to drop one.
    EXPECT_EQ(text(OWN_MAIN + "ActionButton/Text"), StringManager::get("PICTURE_ADD_TITLE"));
    EXPECT_FALSE(shown(OWN_MAIN + "RemoveButton"));
    // A path inside the temporary folder where no such file exists, so the configured chooser
    // cannot start.
    Settings::set("desktop.file_chooser", (outside / "no-such-tool").string());
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // With PATH pointing at a folder without programs, a chooser installed on the machine cannot
    // be found either, and the result is the same everywhere.
    setenv("PATH", outside.path().c_str(), 1);
    ASSERT_TRUE(press(OWN_MAIN + "ActionButton"));
    // Put back right after the press, since the environment belongs to the whole process.
    setenv("PATH", path.c_str(), 1);
    Settings::unset("desktop.file_chooser");
    h.step(2);
    auto dialog = DialogTestKit::shown();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->body, StringManager::get("PICTURE_DROP_HINT"));
}

TEST_F(OwnPicturesLobby, AFileThatIsNoPictureIsRefusedInThePlayersLanguage) {
    startLobby(LanguageLogic::SETTING_JAPANESE);
    fs::path notes = outside / "notes.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is dropped. The name ends in .png, so the refusal has to come from the content.
    std::ofstream(notes) << "shopping: bread, milk";
    h.dropFile(notes.string());
    h.step(2);
    EXPECT_FALSE(shown("PictureAddCanvas/Window"));
    auto dialog = DialogTestKit::shown();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->body, StringManager::get("PICTURE_REFUSED_NOT_PICTURE"));
    EXPECT_NE(dialog->body.find("PNG"), std::string::npos);
    // A refused file must leave neither a record nor a copy behind.
    EXPECT_TRUE(UserPictureDataLogic::getList().empty());
    EXPECT_EQ(storedFiles(), 0u);
    // Closes the refusal before the next file is dropped.
    DialogTestKit::press(h, 0);

    // A good one in Japanese, for the screenshot of the add screen.
    h.dropFile(photo("ねこ.jpg", 900, 1600).string());
    h.step(2);
    ASSERT_TRUE(shown("PictureAddCanvas/Window"));
    // At 900 x 1600 the picture is taller than the board, so the cut moves up and down, not
    // sideways as with the wide one.
    EXPECT_TRUE(PictureAddCanvas::getInstance()->fitting().shiftsVertically());
    h.saveScreenshot("own_picture_add_ja");
    ASSERT_TRUE(press(ADD_SCREEN + "CancelButton"));
    // Cancelling after the picture was read and shown must still add nothing.
    EXPECT_TRUE(UserPictureDataLogic::getList().empty());
}

TEST_F(OwnPicturesLobby, RemovingAPictureAsksFirstAndLeavesNoFile) {
    startLobby();
    h.dropFile(photo("Old car.jpg", 800, 600).string());
    h.step(2);
    ASSERT_TRUE(press(ADD_SCREEN + "AddButton"));
    h.step(2);
    // Makes sure there is a file to lose, or the count of 0 at the end would prove nothing.
    ASSERT_EQ(storedFiles(), 1u);
    ASSERT_TRUE(press(OWN_MAIN + "RemoveButton"));
    h.step();
    auto dialog = DialogTestKit::shown();
    ASSERT_TRUE(dialog);
    EXPECT_NE(dialog->body.find("Old car"), std::string::npos);
    // Cancel keeps it.
    ASSERT_TRUE(DialogTestKit::press(h, 1));
    // Button 1 is the refusal and button 0, used next, the consent. Only the second may change the
    // list.
    EXPECT_EQ(UserPictureDataLogic::getList().size(), 1u);
    ASSERT_TRUE(press(OWN_MAIN + "RemoveButton"));
    ASSERT_TRUE(DialogTestKit::press(h, 0));
    EXPECT_TRUE(UserPictureDataLogic::getList().empty());
    EXPECT_EQ(storedFiles(), 0u);
    // With the last picture gone, the main button offers to add one again and no longer to play.
    EXPECT_EQ(text(OWN_MAIN + "ActionButton/Text"), StringManager::get("PICTURE_ADD_TITLE"));
    // Saved: the next visit has none either.
    World::get().unloadScene();
    // The lobby is loaded anew from the save, so a removal made only in memory would bring the
    // picture back here.
    ASSERT_TRUE(h.loadScene("Lobby"));
    h.step(3);
    EXPECT_TRUE(UserPictureDataLogic::getList().empty());
}

TEST_F(OwnPicturesLobby, BackFromPlayingAPictureOfTheirOwnTheLobbyShowsItsWorld) {
    startLobby();
    h.dropFile(photo("Kite.jpg", 800, 600).string());
    h.step(2);
    ASSERT_TRUE(press(ADD_SCREEN + "AddButton"));
    int32_t id = UserPictureDataLogic::getList().front()->picture_id;
    // A later visit to a world of the game's, then the picture played and cleared.
    LobbyMainCanvas::getInstance()->show(1);
    h.step(2);
    // A date ahead of the visit to world 1, so that clearing the picture is the later of the two
    // touches and decides which world opens.
    engine::Clock::set(engine::DateTime::fromCivil(2030, 1, 1, 10, 0, 0));
    // Records the result directly in place of playing the puzzle, and is saved next so that the
    // new lobby can read it.
    UserPictureDataLogic::recordClear(id, 2, 70.f);
    DatabaseManager::i()->saveAll();
    World::get().unloadScene();
    ASSERT_TRUE(h.loadScene("Lobby"));
    h.step(3);
    EXPECT_TRUE(LobbyMainCanvas::getInstance()->showsOwnPictures());
    EXPECT_EQ(LobbyMainCanvas::getInstance()->selected_art_id, id);
    // The clock is shared by all tests in the process and would otherwise stay in 2030.
    engine::Clock::useSystemTime();
}

TEST_F(OwnPicturesLobby, TheSelectedPicturesRowIsScrolledIntoView) {
    startLobby(1, [this] {
        // Five pictures make the list wider than its view. They are imported during the setup, so
        // the lobby loads with all of them saved.
        for (const char* name : {"one.jpg", "two.jpg", "three.jpg", "four.jpg", "five.jpg"})
            ASSERT_TRUE(UserPictureImporter::add(photo(name, 600, 400), 0, "", nullptr));
    });
    auto main = LobbyMainCanvas::getInstance();
    main->show(UserPictureDataLogic::WORLD_ID);
    h.step();
    // The last row lies farthest from the start of the list, so it comes into view only if
    // selecting it scrolls.
    const int32_t last = UserPictureDataLogic::getList().back()->picture_id;
    main->selectArt(last);
    h.step();
    // Gives the left and right edge of an object in world space. Taking the smallest and largest x
    // of all four corners makes the order of the corners irrelevant.
    auto span = [](const Ref<GameObject>& o) {
        Vec3 c[4];
        o->getComponent<RectTransform>()->worldCorners(c);
        return std::pair{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].x, c[1].x, c[2].x, c[3].x})};
    };
    auto view = span(h.find("LobbyMainCanvas/Window/ScrollContainer/ScrollView/Viewport"));
    Ref<GameObject> row;
    for (const auto& node : main->nodeList)
        if (node.art_id == last) row = node.sceneObject;
    // Stays empty if the list has no row for the picture, and span() would then have nothing to
    // measure.
    ASSERT_TRUE(row);
    auto shown = span(row);
    // Both edges must lie inside the viewport, so a row that is half visible fails. The 0.5 allows
    // for rounding in the layout.
    EXPECT_GE(shown.first, view.first - 0.5f);
    EXPECT_LE(shown.second, view.second + 0.5f);
}
