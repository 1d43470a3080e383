#include <gtest/gtest.h>

#include "data/ArtDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerTicketDataLogic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "screenkit/DialogManager.h"
#include "tests/screenkit/DialogTestKit.h"
#include "lobby/GDPRCheck.h"
#include "lobby/LobbyMainCanvas.h"
#include "lobby/TutorialCanvas.h"
#include "puzzle/GameBoardManager.h"
#include "puzzle/GameTile.h"
#include "tutorial/TutorialSceneManager.h"

using namespace engine;
using namespace Quillory;

namespace {

// A new player's first session, played through the screens as a person would.
struct Session {
    Harness h;

    std::shared_ptr<DialogManager::Param> dialog() { return DialogTestKit::shown(); }

    void pressDialog(int index) {
        h.step();
        auto buttons = DialogTestKit::buttons();
        ASSERT_LT(size_t(index), buttons.size()) << "no dialog in " << SceneManager::activeSceneName();
        buttons[size_t(index)]->press();
        h.step();
    }

    // Presses the active button called `name` anywhere in the loaded scene.
    bool pressNamed(const std::string& name) {
        for (auto* root : World::get().roots())
            for (auto& b : root->getComponentsInChildren<Button>())
                if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) {
                    b->press();
                    h.step();
                    return true;
                }
        return false;
    }

    void waitFor(const std::string& scene, double seconds = 5) {
        for (double t = 0; t < seconds && SceneManager::activeSceneName() != scene; t += 0.1) h.stepSeconds(0.1);
        ASSERT_EQ(SceneManager::activeSceneName(), scene);
        h.step(2);
    }

    // Drags every misplaced free tile onto its own cell until the picture is whole.
    void solveByDragging() {
        auto board = GameBoardManager::getInstance();
        for (int guard = 0; guard < 48 && !board->isClear(); ++guard) {
            for (const auto& t : board->tileDataList) {
                if (t->is_fixed || t->box_id == t->tile_id) continue;
                auto from = board->cellPosition(t->box_id), to = board->cellPosition(t->tile_id);
                h.dragWorld({from.x, from.y, 0}, {to.x, to.y, 0}, 8);
                h.step(2);
                break;
            }
        }
        ASSERT_TRUE(board->isClear());
    }
};

}  // namespace

TEST(FirstPlay, ConsentTutorialLobbyAPuzzleAndBackWithAStamp) {
    Session s;
    ASSERT_TRUE(s.h.loadScene("Boot"));
    s.h.step(2);
    s.pressDialog(1);  // agree
    s.waitFor("Tutorial");

    // The tutorial: two messages, the assembly, then the one drag that mends the picture.
    auto tutorial = s.h.find("TutorialSceneManager")->getComponent<TutorialSceneManager>();
    s.h.stepSeconds(0.6);
    s.h.tap({320, 568});
    s.h.stepSeconds(0.6);
    s.h.tap({320, 568});
    s.h.stepSeconds(4.5);
    auto cell = [&](int box) {
        for (auto& b : tutorial->boxDataList)
            if (b->box_id == box) return Vec3{float(b->x) - 2.5f, float(-b->y) + 1.5f, 0};
        return Vec3{};
    };
    s.h.dragWorld(cell(18), cell(6), 10);
    ASSERT_TRUE(tutorial->isClear());
    s.waitFor("Lobby", 8);

    // The lobby of a fresh player: the hint, three tickets, the first world's first art.
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 3);
    TutorialCanvas::getInstance()->hide();
    const int32_t art = LobbyMainCanvas::getInstance()->selected_art_id;
    ASSERT_GT(art, 0);
    ASSERT_TRUE(s.pressNamed("ActionButton"));
    s.waitFor("Game", 6);
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 2);

    s.solveByDragging();
    s.h.stepSeconds(4);  // the clear sequence, then the result dialog
    ASSERT_TRUE(s.pressNamed("CloseButton"));  // no video: the plain reward
    s.h.stepSeconds(3);
    const double coins = PlayerCoinDataLogic::getAmount();
    EXPECT_GT(coins, 0);
    ASSERT_TRUE(s.pressNamed("NextButton"));
    s.waitFor("Lobby", 5);

    // Back in the lobby: the art is cleared and the stamp lands on the card.
    s.h.stepSeconds(3);
    EXPECT_EQ(ArtDataLogic::getArtStatus(art), ArtDataLogic::STATUS_CLEARED);
    EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), 1);
    EXPECT_TRUE(GDPRCheck::hasAgreement());
    s.h.saveScreenshot("e2e_lobby_after_first_clear");

    // A second run from the same folder finds everything kept and starts in the lobby.
    World::get().unloadScene();
    ASSERT_TRUE(s.h.loadScene("Boot"));
    s.h.step(2);
    EXPECT_FALSE(s.dialog());
    s.waitFor("Lobby", 3);
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), coins);
    EXPECT_EQ(ArtDataLogic::getArtStatus(art), ArtDataLogic::STATUS_CLEARED);
}
