// Escape does on every screen what its visible back or close control does, and nothing where
// there is none; and a short play with a real (virtual) controller plugged in mid-game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/FocusNavigator.h"
#include "lobby/TutorialCanvas.h"
#include "screenkit/DialogManager.h"
#include "tests/puzzle/GameSceneFixture.h"
#include "tests/screenkit/DialogTestKit.h"

using namespace engine;
using namespace Quillory;

namespace {

// Searches each root object of the world and returns the first active button of that name, or
// null. Callers use null to mean that a screen is closed. The pointer is not owning, so look the
// button up again once its screen may have gone.
Button* shownButton(const std::string& name) {
    for (auto* root : World::get().roots())
        for (auto& b : root->getComponentsInChildren<Button>())
            if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) return b.get();
    return nullptr;
}

// Adds to the puzzle fixture the steps for moving between scenes and opening lobby screens.
class BackKey : public GameSceneFixture {
public:
    // Lets the lambdas in the case table, which are given only a BackKey, step the game.
    engine::Harness& harness() { return h; }
    // Steps in tenths of a second until the scene is active, up to about sixty times for the
    // default 6 s, then runs two more frames in it. A timeout fails the test but only leaves this
    // helper, so the caller's next lines still run.
    void waitFor(const std::string& scene, double seconds = 6) {
        for (double t = 0; t < seconds && SceneManager::activeSceneName() != scene; t += 0.1) h.stepSeconds(0.1);
        ASSERT_EQ(SceneManager::activeSceneName(), scene);
        h.step(2);
    }
    // Leaves a bare lobby: start-up dialogs are answered with their first button and the tutorial
    // is hidden, so a later Escape meets only what the test itself opened.
    void lobby() {
        ASSERT_TRUE(h.loadScene("Lobby"));
        h.stepSeconds(3);
        while (DialogTestKit::shown()) DialogTestKit::press(h, 0);
        TutorialCanvas::getInstance()->hide();
        h.step(2);
    }
    // Presses the button directly, without a tap, then gives the screen 0.6 s to come up.
    void open(const std::string& opener) {
        auto b = shownButton(opener);
        ASSERT_TRUE(b) << opener;
        b->press();
        h.stepSeconds(0.6);
    }
};

}  // namespace

// Each screen opened, then Escape: the screen's close button is gone with it.
TEST_F(BackKey, EscapeClosesWhatTheScreensCloseButtonCloses) {
    struct Case {
        const char* screen;
        std::function<void(BackKey&)> openIt;
        const char* closer;  // the object whose showing tells the screen is up
    };
    const std::vector<Case> cases = {
        {"settings", [](BackKey& t) { t.open("ConfigButton"); }, "ResetButton"},
        {"world select", [](BackKey& t) { t.open("WorldContainer"); }, "WorldNode"},
        {"music list", [](BackKey& t) { t.open("Jacket"); }, "PlaylistButton"},
        {"tutorial popup", [](BackKey& t) {
             // Shown by a direct call, since this case has no lobby button to open it.
             TutorialCanvas::getInstance()->show({"Hint", "Body"});
             t.harness().stepSeconds(0.5);
         },
         "Window/Frame/CloseButton"},
    };
    lobby();
    for (const Case& c : cases) {
        // Names the case in each failure message, because all of them share the same assertions.
        SCOPED_TRACE(c.screen);
        c.openIt(*this);
        // A closer containing a slash is a path below the tutorial canvas; any other is a button
        // name searched for everywhere. The path is needed because the name CloseButton is not
        // unique: the music list has one too.
        auto up = [&] {
            std::string name = c.closer;
            if (name.find('/') != std::string::npos) {
                auto o = TutorialCanvas::getInstance()->gameObject().find(name);
                return o && o->activeInHierarchy();
            }
            return shownButton(name) != nullptr;
        };
        // Without this, a screen that never opened would pass the check that Escape closed it.
        ASSERT_TRUE(up()) << "did not open";
        h.pressKey(KeyCode::Escape);
        h.stepSeconds(0.8);
        EXPECT_FALSE(up()) << "Escape left it open";
        // Escape must close the screen and nothing more, as the next case starts from this same
        // lobby.
        EXPECT_EQ(SceneManager::activeSceneName(), "Lobby");
    }
    // The lobby itself shows no back control: Escape does nothing there.
    h.pressKey(KeyCode::Escape);
    h.stepSeconds(0.5);
    EXPECT_EQ(SceneManager::activeSceneName(), "Lobby");
    EXPECT_FALSE(DialogTestKit::shown());
}

TEST_F(BackKey, EscapeAnswersADialogWithItsCancelOrItsOnlyButton) {
    lobby();
    std::vector<int> answers;
    // Queues a dialog, lets it appear for two frames, then presses Escape and records the index of
    // the button that answered. Unless told otherwise, the last button is the cancel.
    auto ask = [&](std::vector<std::string> buttons, int cancel = DialogManager::Param::LAST_BUTTON) {
        DialogManager::Param p;
        p.body = "?";
        p.buttons = std::move(buttons);
        p.cancel_button = cancel;
        p.callback = [&](int i) { answers.push_back(i); };
        DialogManager::getInsntace()->add(std::move(p));
        h.step(2);
        h.pressKey(KeyCode::Escape);
        h.step(2);
    };
    ask({"OK", "CANCEL"});
    ask({"OK"});
    ask({"OK", "REWARD"}, 0);
    // "CANCEL" is the last of two buttons, index 1; a lone "OK" is both first and last, index 0;
    // the third dialog names button 0 as its cancel, although "REWARD" comes last.
    EXPECT_EQ(answers, (std::vector<int>{1, 0, 0}));
    ask({"A", "B"}, DialogManager::Param::NO_BUTTON);
    // The count stays at three, so the callback did not run for this dialog.
    EXPECT_EQ(answers.size(), 3u) << "a question to answer is not dismissed";
    EXPECT_TRUE(DialogTestKit::shown());
}

TEST_F(BackKey, InThePuzzleEscapePutsACarriedTileBackElseAsksToLeave) {
    start(110, Difficulty::VERY_EASY);
    // Remembers the tile by id, since the box it lies in is what the test is about.
    int tile = board()->tileAt(8)->tileData->tile_id;
    cursorTo(8);
    h.pressKey(KeyCode::Space);
    ASSERT_TRUE(board()->isKeyboardCarry());
    h.pressKey(KeyCode::Escape);
    EXPECT_FALSE(board()->isKeyboardCarry());
    // The tile is back in the box it was lifted from, not dropped under the cursor as a move.
    EXPECT_EQ(boxOf(tile), 8);
    EXPECT_FALSE(DialogTestKit::shown()) << "putting the tile back is all the first Escape does";
    h.pressKey(KeyCode::Escape);
    h.step();
    ASSERT_TRUE(DialogTestKit::shown()) << "the back button's question";
    // The same key that raised the question also cancels it.
    h.pressKey(KeyCode::Escape);
    h.step(2);
    EXPECT_FALSE(DialogTestKit::shown());
    EXPECT_EQ(SceneManager::activeSceneName(), "Game") << "cancelled: the play goes on";
    // Answered with its main button, the lobby.
    h.pressKey(KeyCode::Escape);
    h.step();
    h.pressKey(KeyCode::Return);
    h.pressKey(KeyCode::Return);
    // Leaving needs a scene change, so this waits, where the cancel above was checked after two
    // frames.
    waitFor("Lobby");
}

TEST_F(BackKey, AfterTheClearEscapeClosesTheResultDialogAndThenDoesNothing) {
    start(110, Difficulty::VERY_EASY);
    // Collects the tiles the player may move; fixed ones cannot be used to set up the last move.
    std::vector<int> free;
    for (const auto& t : board()->tileDataList)
        if (!t->is_fixed) free.push_back(t->tile_id);
    ASSERT_GE(free.size(), 2u);
    // Leaves the board one move from solved, with only these two tiles out of place.
    arrangeSolvedBut(free[0], free[1]);
    cursorTo(boxOf(free[0]));
    h.pressKey(KeyCode::Space);
    // A tile's home is the box with its own number, so the tile is lifted from boxOf(free[0]) and
    // dropped on box free[0]. The board is clear right after, so that one drop also brings the
    // other tile home.
    cursorTo(free[0]);
    h.pressKey(KeyCode::Space);
    ASSERT_TRUE(board()->isClear());
    h.stepSeconds(4);
    // This button stands for the result dialog; it must be showing, or its absence after Escape
    // would prove nothing.
    ASSERT_TRUE(shownButton("MovieButton"));
    h.pressKey(KeyCode::Escape);
    h.stepSeconds(3);
    EXPECT_FALSE(shownButton("MovieButton"));
    // What remains after the dialog offers a way on but no way back, so the next Escape has
    // nothing to act on.
    ASSERT_TRUE(shownButton("NextButton"));
    h.pressKey(KeyCode::Escape);
    h.stepSeconds(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "Game") << "no back control after the clear";
    EXPECT_FALSE(DialogTestKit::shown());
}

TEST_F(BackKey, AMiniGameClosesByItsHeadersCloseButton) {
    ASSERT_TRUE(h.loadScene("SumsScene"));
    h.step(3);
    h.pressKey(KeyCode::Escape);
    // The mini games return to their own launcher, LobbyScene, which is not the Lobby scene of the
    // puzzle.
    waitFor("LobbyScene", 3);
    // The launcher has no back control.
    h.pressKey(KeyCode::Escape);
    h.step(3);
    EXPECT_EQ(SceneManager::activeSceneName(), "LobbyScene");
}

// A controller plugged in mid-play: a move on the board, the back button's question answered
// with B (stay) and then with A (leave).
TEST_F(BackKey, AControllerPluggedInMidPlayMovesATileAndAnswersTheDialog) {
    start(110, Difficulty::VERY_EASY);
    ASSERT_TRUE(h.app().input().enableControllers());
    // Zeroed first, so every field not set below, the callbacks included, is empty.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // Buttons count from zero and the D-pad's right is the highest one used here, so one more than
    // its index covers them all.
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.name = "Test Pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The handle through which the test sets the buttons and axes; it stays open until the end.
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    // Gives the input system frames in which to notice the new device before it is counted.
    h.step(2);
    ASSERT_EQ(h.app().input().controllerCount(), 1);
    // Press and release each get a frame of their own. Without the second step, two presses of the
    // same button could run together as one.
    auto press = [&](SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(pad, b, 1);
        h.step();
        SDL_JoystickSetVirtualButton(pad, b, 0);
        h.step();
    };
    auto cursor = board()->cursor();
    // The starting box; the D-pad press below moves the cursor on to from + 1.
    int from = cursor->box_id;
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // shows the cursor and moves it
    EXPECT_TRUE(cursor->isShown());
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(board()->isKeyboardCarry());
    // The stick moves the cursor as the D-pad does.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 30000);
    h.step();
    // Centres the stick again, so that it does not go on moving the cursor.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    h.step();
    int to = cursor->box_id;
    // The cursor has left the box the D-pad took it to, so the stick moved it as well.
    EXPECT_NE(to, from + 1);
    // Read while the tile is still carried, because the drop ends the selection.
    int carried = board()->selected_tile_id;
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(board()->isKeyboardCarry());
    EXPECT_EQ(boxOf(carried), to);
    // Lifting, carrying and dropping together count as one move.
    EXPECT_EQ(data().hand_count, 1);
    // X switches line mode, as the line button does.
    press(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(board()->is_line_mode());
    press(SDL_CONTROLLER_BUTTON_X);
    EXPECT_FALSE(board()->is_line_mode());

    press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(DialogTestKit::shown());
    // B both raises the question and answers it with its cancel, as Escape does.
    press(SDL_CONTROLLER_BUTTON_B);
    h.step();
    EXPECT_FALSE(DialogTestKit::shown());
    EXPECT_EQ(SceneManager::activeSceneName(), "Game");
    press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(DialogTestKit::shown());
    // Focus must rest on the main button, because the next A presses whatever is focused.
    EXPECT_EQ(FocusNavigator::current()->focused().get(), DialogTestKit::buttons().front().get()) << "the main button first";
    press(SDL_CONTROLLER_BUTTON_A);  // the ring was shown by the board: this presses
    waitFor("Lobby");
    // The handle is closed before the device is detached, which leaves no virtual pad for later
    // tests.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
}

TEST_F(BackKey, TheControllersStartOpensTheSettingsInTheLobbyAndBClosesThem) {
    lobby();
    // Sent as a key code, so no virtual device is needed here.
    h.pressKey(KeyCode::PadStart);
    h.stepSeconds(0.6);
    ASSERT_TRUE(shownButton("ResetButton")) << "Start opens the settings";
    h.pressKey(KeyCode::PadStart);  // the settings button is covered now: nothing more
    h.stepSeconds(0.6);
    // One B is enough to close the settings, so the second Start did not open anything on top.
    h.pressKey(KeyCode::PadB);
    h.stepSeconds(0.8);
    EXPECT_FALSE(shownButton("ResetButton"));
    EXPECT_EQ(SceneManager::activeSceneName(), "Lobby");
}

// The music list by keys: the focus goes down its rows and the list scrolls with it, every
// focused row in view; Escape closes the list.
TEST_F(BackKey, TheMusicListScrollsWithTheFocusAndEscapeClosesIt) {
    lobby();
    open("Jacket");
    auto& nav = *FocusNavigator::current();
    // The first Down brings up the focus ring; the walk through the list starts after it.
    h.pressKey(KeyCode::DownArrow);
    ASSERT_TRUE(nav.ringShown());
    // Starts from the open list's close button and goes through its parent, so the viewport found
    // belongs to this list.
    auto viewport = shownButton("CloseButton")->gameObject().parent()->find("Scroll View/Viewport");
    ASSERT_TRUE(viewport);
    // Turns an element's world corners into a screen rectangle with its canvas's camera. Two
    // opposite corners are enough; the minimum and absolute value keep the size positive whichever
    // corner comes first.
    auto screenRect = [](GameObject& o) {
        auto rt = o.getComponent<RectTransform>();
        auto canvas = o.getComponentInParent<Canvas>();
        Vec3 c[4];
        rt->worldCorners(c);
        Vec2 a = canvas->camera()->worldToScreenPoint(c[0]).xy(), b = canvas->camera()->worldToScreenPoint(c[2]).xy();
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    int inList = 0;
    Component* last = nullptr;
    // The limit of 24 ends the walk even if the focus never settles.
    for (int i = 0; i < 24; ++i) {
        h.pressKey(KeyCode::DownArrow);
        Component* f = nav.focused().get();
        // Focus that no longer moves on Down has reached the end.
        if (f == last) break;  // the bottom of the list
        last = f;
        // Climbs the parents to see whether the focused control lies inside the viewport. Others,
        // such as buttons around the list, do not scroll and are skipped.
        bool below = false;
        for (auto* o = f->gameObject().rawParent(); o; o = o->rawParent())
            if (o == viewport.get()) below = true;
        if (!below) continue;
        ++inList;
        Rect view = screenRect(*viewport), row = screenRect(f->gameObject());
        // Screen y grows upwards, so y is the lower edge and yMax the upper. Two pixels of slack
        // allow for rounding: with the view's lower edge at 100, a row may start at 98.
        EXPECT_GE(row.y, view.y - 2) << f->gameObject().name() << " below the view";
        EXPECT_LE(row.yMax(), view.yMax() + 2) << f->gameObject().name() << " above the view";
    }
    // Without this, a focus that never entered the list would pass, since no row would have been
    // measured.
    EXPECT_GE(inList, 4) << "the focus went down the rows";
    h.saveScreenshot("keys_music_list");
    h.pressKey(KeyCode::Escape);
    h.stepSeconds(0.8);
    EXPECT_FALSE(shownButton("PlaylistButton"));
}
