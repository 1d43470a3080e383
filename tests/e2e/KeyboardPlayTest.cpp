// The whole game without a pointer: a fresh install played by key events alone, and the same
// steps with a game controller's buttons where the two differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "bonus/ConcentrationManager.h"
#include "data/ArtDataLogic.h"
#include "data/BonusDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/GDPRCheck.h"
#include "lobby/LobbyMainCanvas.h"
#include "lobby/TutorialCanvas.h"
#include "lobby/WorldSelectCanvas.h"
#include "master/MasterLogic.h"
#include "screenkit/DialogManager.h"
#include "puzzle/TapCallbacker.h"
#include "tests/puzzle/GameSceneFixture.h"
#include "tests/screenkit/DialogTestKit.h"
#include "tutorial/TutorialCursor.h"
#include "tutorial/TutorialSceneManager.h"

using namespace engine;
using namespace Quillory;

namespace {

// The keys of one kind of input: where the keyboard and the controller differ.
struct InputKind {
    // Goes into the test's name and the screenshot file names, so it must be unique among the
    // kinds and hold only letters, digits or underscores, as gtest demands of parameter names.
    const char* name;
    // The constants below fill these by position, so a new key must go into all three of them in
    // the same place.
    KeyCode press, back, left, right, up, down;
};
const InputKind kKeyboard{"Keyboard", KeyCode::Return, KeyCode::Escape, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow};
// Space presses as Return does; the controller's D-pad and A, B.
const InputKind kKeyboardSpace{"KeyboardSpace", KeyCode::Space, KeyCode::Escape, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow};
const InputKind kController{"Controller", KeyCode::PadA, KeyCode::PadB, KeyCode::PadLeft, KeyCode::PadRight, KeyCode::PadUp, KeyCode::PadDown};

// Runs its test once per input kind. The helpers assert with ASSERT_*, which leaves just the
// helper itself, so a caller must look at HasFatalFailure() before it goes on with a state that
// was not reached.
class KeyPlay : public GameSceneFixture, public ::testing::WithParamInterface<InputKind> {
protected:
    const InputKind& keys() const { return GetParam(); }
    // Looked up afresh on each call, so that no reference is held across a scene change. A current
    // navigator must exist when this is called.
    FocusNavigator& nav() { return *FocusNavigator::current(); }
    std::string focusedName() { return nav().focused() ? nav().focused()->gameObject().name() : std::string("(none)"); }

    void waitFor(const std::string& scene, double seconds = 6) {
        // Steps game time by a tenth of a second until the scene is active or the time is up.
        // Running out is not an error here; the assertion after the loop reports it with the
        // scene's name.
        for (double t = 0; t < seconds && SceneManager::activeSceneName() != scene; t += 0.1) h.stepSeconds(0.1);
        ASSERT_EQ(SceneManager::activeSceneName(), scene);
        h.step(2);
    }

    // The ring shown (a first press only shows it), then the focused element pressed.
    void pressFocused(const std::string& expected) {
        if (!nav().ringShown()) h.pressKey(keys().press);
        ASSERT_TRUE(nav().ringShown());
        // Compared before the second press, so a focus on the wrong element fails here with its
        // name instead of setting off some other action.
        ASSERT_EQ(focusedName(), expected) << "in " << SceneManager::activeSceneName();
        h.pressKey(keys().press);
        h.step();
    }

    // The screen rectangle focusTo steers by. Two opposite corners are projected through the
    // canvas's camera, and min and abs make the result independent of which one comes out lower or
    // further left.
    Rect rectOf(Component* c) {
        if (auto rt = c->getComponent<RectTransform>()) {
            auto canvas = c->gameObject().getComponentInParent<Canvas>();
            Vec3 corners[4];
            rt->worldCorners(corners);
            Vec2 a = canvas->camera()->worldToScreenPoint(corners[0]).xy(), b = canvas->camera()->worldToScreenPoint(corners[2]).xy();
            return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        }
        // A component without a RectTransform has no corners to project, so its rectangle is taken
        // from the navigator's own list of candidates.
        for (const auto& c2 : nav().candidates())
            if (c2.component == c) return c2.screen;
        return {};
    }

    // Walks the focus to `target` by the direction keys alone, as a player looking at the
    // screen would: towards it along the wider gap first.
    void focusTo(Component* target) {
        // Catches the null that buttonNamed or a card lookup returns when nothing matches.
        ASSERT_TRUE(target);
        if (!nav().ringShown()) h.pressKey(keys().down);
        // At most 40 moves, so a focus going round in circles ends in the assertion below the loop
        // and not in a hang.
        for (int guard = 0; guard < 40 && nav().focused().get() != target; ++guard) {
            Vec2 from = rectOf(nav().focused().get()).center(), to = rectOf(target).center();
            Vec2 d = to - from;
            Component* before = nav().focused().get();
            // For a gap of (120, -40) the first attempt presses right; if the focus has not moved,
            // the second presses down. Screen y grows upwards here, so a positive gap means up.
            bool horizontalFirst = std::abs(d.x) > std::abs(d.y);
            for (int attempt = 0; attempt < 2 && nav().focused().get() == before; ++attempt) {
                bool horizontal = attempt == 0 ? horizontalFirst : !horizontalFirst;
                float along = horizontal ? d.x : d.y;
                // Less than a pixel apart on this axis: there is no direction to press. With a gap
                // of (0.4, 90) only up is tried.
                if (std::abs(along) < 1) continue;
                h.pressKey(horizontal ? (along > 0 ? keys().right : keys().left) : (along > 0 ? keys().up : keys().down));
            }
            // Neither axis moved the focus, and the next pass would press the same keys again, so
            // it fails at once and names both ends.
            ASSERT_NE(nav().focused().get(), before) << "stuck on " << focusedName() << " on the way to " << target->gameObject().name();
        }
        ASSERT_EQ(nav().focused().get(), target);
    }
    // The first active button of that name, or null. Inactive ones are passed over, since a hidden
    // window may hold a button of the same name. The pointer is not owning, so fetch it after the
    // scene has loaded and use it at once.
    static Button* buttonNamed(const std::string& name) {
        for (auto* root : World::get().roots())
            for (auto& b : root->getComponentsInChildren<Button>())
                if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) return b.get();
        return nullptr;
    }
    void focusAndPress(Component* target) {
        focusTo(target);
        // Without this the press would land on whatever element the walk got stuck on.
        if (HasFatalFailure()) return;
        h.pressKey(keys().press);
        h.step();
    }

    // Cells are numbered from 1, row by row from the top. On a board 4 wide, cell 18 is column 1,
    // row 4 and cell 6 is column 1, row 1, so going from 18 to 6 gives dx 0 and dy -3: three
    // presses of up. The cursor must be shown before the distance is taken, as the press that
    // shows it is not counted as a step.
    void cursorKeysTo(int box_id) {
        auto cursor = board()->cursor();
        int w = board()->width();
        if (!cursor->isShown()) h.pressKey(keys().up);  // the first press shows the cursor
        int dx = (box_id - 1) % w - (cursor->box_id - 1) % w;
        int dy = (box_id - 1) / w - (cursor->box_id - 1) / w;
        for (; dx > 0; --dx) h.pressKey(keys().right);
        for (; dx < 0; ++dx) h.pressKey(keys().left);
        for (; dy > 0; --dy) h.pressKey(keys().down);
        for (; dy < 0; ++dy) h.pressKey(keys().up);
        ASSERT_EQ(cursor->box_id, box_id);
    }

    // Brings the tiles home in ascending order, for a board of 24 cells. When tile n is due, cells
    // 1 to n-1 already hold their own tiles, so both the pick-up and the drop happen at cell n or
    // beyond and leave the finished ones alone.
    void solveByKeys() {
        for (int home = 1; home <= 24; ++home) {
            if (boxOf(home) == home) continue;
            cursorKeysTo(boxOf(home));
            h.pressKey(keys().press);
            // Checked before the cursor moves on: without a carried tile, the second press would
            // pick one up instead of putting one down.
            ASSERT_TRUE(board()->isKeyboardCarry());
            cursorKeysTo(home);
            h.pressKey(keys().press);
            ASSERT_EQ(boxOf(home), home);
        }
        ASSERT_TRUE(board()->isClear());
    }

    // Result dialog: its close choice by the back key; then the clear screen's next button.
    void collectAndGoOn(const std::string& next_scene) {
        h.stepSeconds(4);
        // Read while the result dialog is still open, so the gain checked below is what closing it
        // pays.
        const double before = PlayerCoinDataLogic::getAmount();
        h.pressKey(keys().back);
        h.stepSeconds(3);
        EXPECT_GT(PlayerCoinDataLogic::getAmount(), before) << "the plain reward";
        pressFocused("NextButton");
        waitFor(next_scene, 6);
    }

    // Two presses pass the two messages, and the long wait covers the assembly. Then tile 6 is
    // carried from cell 18 to cell 6, the one move that completes the picture.
    void playTutorial() {
        auto tutorial = h.find("TutorialSceneManager")->getComponent<TutorialSceneManager>();
        h.stepSeconds(0.6);
        h.pressKey(keys().press);
        h.stepSeconds(0.6);
        h.pressKey(keys().press);
        h.stepSeconds(4.5);
        auto cursor = h.find("CURSOR_OBJECT")->getComponent<TutorialCursor>();
        ASSERT_TRUE(cursor);
        auto boxAt = [&](int box) {
            for (auto& b : tutorial->boxDataList)
                if (b->box_id == box) return std::pair{b->x, b->y};
            // For an unknown cell. The walk then never meets its box_id, runs out of its 20 moves
            // and fails on the assertion.
            return std::pair{0, 0};
        };
        auto walk = [&](int box) {
            if (!cursor->isShown()) h.pressKey(keys().down);
            auto [tx, ty] = boxAt(box);
            for (int guard = 0; guard < 20 && cursor->box_id != box; ++guard) {
                auto [x, y] = boxAt(cursor->box_id);
                // Column first, then row. y grows downwards in the tutorial's cells, so a smaller
                // y than the target's means down, the opposite of focusTo.
                h.pressKey(x < tx ? keys().right : x > tx ? keys().left : y < ty ? keys().down : keys().up);
            }
            ASSERT_EQ(cursor->box_id, box);
        };
        walk(18);
        h.pressKey(keys().press);
        ASSERT_EQ(cursor->carried_tile_id, 6) << "tile 6 lies on cell 18";
        walk(6);
        h.pressKey(keys().press);
        ASSERT_TRUE(tutorial->isClear());
    }
};

}  // namespace

// One continuous session: consent, tutorial, two puzzles, the bonus game, buying a world and the
// reset. Each stage builds on the saved data and the scene left by the one before, so the order
// cannot be changed and a fatal failure in a helper ends the whole run.
TEST_P(KeyPlay, AFreshInstallPlayedWithoutAPointer) {
    ASSERT_TRUE(h.loadScene("Boot"));
    h.step(2);
    // Consent: the focus starts on accepting; the back key cannot dismiss it.
    h.pressKey(keys().back);
    ASSERT_TRUE(DialogTestKit::shown());
    // This press just brings up the ring; the dialog is still unanswered when the screenshot is
    // taken. The next press accepts.
    h.pressKey(keys().press);
    ASSERT_TRUE(nav().ringShown());
    h.saveScreenshot(std::string("keys_") + keys().name + "_consent");
    ASSERT_EQ(DialogTestKit::buttons().size(), 2u);
    EXPECT_EQ(nav().focused().get(), DialogTestKit::buttons()[1].get());
    h.pressKey(keys().press);
    waitFor("Tutorial");
    EXPECT_TRUE(GDPRCheck::hasAgreement());

    playTutorial();
    if (HasFatalFailure()) return;
    waitFor("Lobby", 8);

    // The lobby's hint popup closes with the back key; then the play button has the focus.
    h.stepSeconds(1);
    auto hintClose = TutorialCanvas::getInstance()->gameObject().find("Window/Frame/CloseButton");
    // The popup may be missing or already hidden, and a back press would then reach whatever lies
    // beneath it.
    if (hintClose && hintClose->activeInHierarchy()) {
        h.pressKey(keys().back);
        h.stepSeconds(0.5);
        EXPECT_FALSE(hintClose->activeInHierarchy());
    }
    const int32_t first = LobbyMainCanvas::getInstance()->selected_art_id;
    pressFocused("ActionButton");
    waitFor("Game", 6);
    EXPECT_EQ(data().art_id, first);
    solveByKeys();
    if (HasFatalFailure()) return;
    h.saveScreenshot(std::string("keys_") + keys().name + "_clear");
    collectAndGoOn("Lobby");
    h.stepSeconds(3);
    EXPECT_EQ(ArtDataLogic::getArtStatus(first), ArtDataLogic::STATUS_CLEARED);

    // The next art chosen in the lobby's list by the focus, and started; its clear fills the
    // stamp card (two stamps given beforehand), which opens the bonus game.
    auto main = LobbyMainCanvas::getInstance();
    Ref<GameObject> next;
    // The test on next keeps the first opened art in list order; without it the last one would
    // win.
    for (const auto& node : main->nodeList)
        if (ArtDataLogic::getArtStatus(node.art_id) == ArtDataLogic::STATUS_OPENED && !next) next = node.sceneObject;
    ASSERT_TRUE(next);
    focusAndPress(next->getComponent<Button>().get());
    if (HasFatalFailure()) return;
    const int32_t second = main->selected_art_id;
    EXPECT_NE(second, first);
    h.saveScreenshot(std::string("keys_") + keys().name + "_lobby_list");
    auto action = buttonNamed("ActionButton");
    focusAndPress(action);
    if (HasFatalFailure()) return;
    waitFor("Game", 6);
    EXPECT_EQ(data().art_id, second);
    // Tops the stamps up to exactly two whatever the first clear gave: with one in hand, 2 - 1 = 1
    // is added. It must come before the solve, so that this clear brings the third.
    PlayerBonusTicketDataLogic::attach(2 - PlayerBonusTicketDataLogic::getAmount());
    solveByKeys();
    if (HasFatalFailure()) return;
    collectAndGoOn("Bonus");

    // The bonus game: the prize list answered, then one pair turned by the focus.
    h.stepSeconds(0.5);
    // The first press shows the ring and the second answers. The comma keeps both under the if.
    if (DialogTestKit::shown()) h.pressKey(keys().press), h.pressKey(keys().press);
    h.stepSeconds(0.5);
    auto cards = ConcentrationManager::getInstance();
    int32_t a = -1, b = -1;
    for (auto& c : cards->cardParamList)
        for (auto& d : cards->cardParamList)
            if (a < 0 && c.position_id < d.position_id && c.card_id == d.card_id && c.cardStatus != BonusDataLogic::CARD_STATUS_PAIRED &&
                d.cardStatus != BonusDataLogic::CARD_STATUS_PAIRED) {
                a = c.position_id;
                b = d.position_id;
            }
    ASSERT_GE(a, 0);
    auto cardTarget = [&](int32_t position) {
        for (auto& c : cards->cardParamList)
            if (c.position_id == position) return c.sceneObject->getComponent<TapCallbacker>().get();
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<TapCallbacker*>(nullptr);
    };
    focusAndPress(cardTarget(a));
    if (HasFatalFailure()) return;
    h.saveScreenshot(std::string("keys_") + keys().name + "_bonus");
    h.stepSeconds(0.6);
    focusAndPress(cardTarget(b));
    if (HasFatalFailure()) return;
    h.stepSeconds(0.6);
    for (auto& c : cards->cardParamList) {
        if (c.position_id == a || c.position_id == b) {
            EXPECT_EQ(c.cardStatus, BonusDataLogic::CARD_STATUS_PAIRED);
        }
    }
    // Answers any dialogs on the way out of the bonus game, for about four seconds at most.
    // Passing the first button's own name also asserts that the focus starts on it.
    for (int guard = 0; guard < 8 && SceneManager::activeSceneName() == "Bonus"; ++guard) {
        h.stepSeconds(0.5);
        if (DialogTestKit::shown()) pressFocused(DialogTestKit::buttons().front()->gameObject().name());
    }
    waitFor("Lobby", 4);
    h.stepSeconds(2);

    // A world bought in world select, reached by the focus, with the coins given for it.
    while (DialogTestKit::shown()) h.pressKey(keys().back), h.step();
    PlayerCoinDataLogic::attach(WorldDataLogic::makeWorldPrice(2));
    // Read after the gift, so the balance expected after buying is this less the price.
    const double coins = PlayerCoinDataLogic::getAmount();
    auto select = WorldSelectCanvas::getInstance();
    if (!select->window->activeSelf()) focusAndPress(buttonNamed("WorldContainer"));
    if (HasFatalFailure()) return;
    h.stepSeconds(0.5);
    ASSERT_TRUE(select->window->activeSelf());
    Ref<GameObject> row;
    for (auto& r : select->nodeList) {
        auto title = r->find("TitleLabel");
        // The rows are plain scene objects, so the world is recognised by its title, compared with
        // the name in the master data.
        if (title && title->getComponent<Text>()->text() == MasterLogic::getWorldMaster(2)->world_name) row = r;
    }
    ASSERT_TRUE(row);
    focusAndPress(row->getComponent<Button>().get());
    if (HasFatalFailure()) return;
    h.step(2);
    ASSERT_TRUE(DialogTestKit::shown());
    h.saveScreenshot(std::string("keys_") + keys().name + "_buy_world");
    pressFocused(DialogTestKit::buttons().front()->gameObject().name());
    h.stepSeconds(2);
    EXPECT_TRUE(WorldDataLogic::hasOpened(2));
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), coins - WorldDataLogic::makeWorldPrice(2));
    // Bounded, because a dialog can refuse the back key, as consent does, and would otherwise keep
    // the loop going forever.
    for (int guard = 0; guard < 6 && DialogTestKit::shown(); ++guard) h.pressKey(keys().back), h.step();
    if (select->window->activeSelf()) {
        h.pressKey(keys().back);
        h.stepSeconds(0.5);
    }
    EXPECT_FALSE(select->window->activeSelf()) << "the back key closes world select";

    // Settings reset: the data wiped, and the game starts again at consent.
    PrefsStore::current().setInt("window_width", 800);
    PrefsStore::current().save();
    focusAndPress(buttonNamed("ConfigButton"));
    if (HasFatalFailure()) return;
    h.stepSeconds(0.5);
    focusAndPress(buttonNamed("ResetButton"));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(DialogTestKit::shown());
    // A stray press never deletes: the focus starts on cancelling, and deleting is a move away.
    ASSERT_EQ(focusedName(), DialogTestKit::buttons().back()->gameObject().name());
    // Reached by direction keys from the cancel button, so this also proves that deleting can be
    // chosen without a pointer.
    focusAndPress(DialogTestKit::buttons().front().get());
    if (HasFatalFailure()) return;
    waitFor("Boot", 4);
    h.step(2);
    EXPECT_FALSE(GDPRCheck::hasAgreement());
    EXPECT_TRUE(DialogTestKit::shown()) << "consent again";
    EXPECT_FALSE(PrefsStore::current().hasKey("window_width")) << "the reset forgets the window too";
}

// The last argument names the cases by kind, so a failure reads as Controller, say, and not as an
// index.
INSTANTIATE_TEST_SUITE_P(EachInputKind, KeyPlay, ::testing::Values(kKeyboard, kKeyboardSpace, kController),
                         [](const auto& info) { return std::string(info.param.name); });
