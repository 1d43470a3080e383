#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/ArtDataLogic.h"
#include "data/BonusDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/QueueDataLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "bonus/ConcentrationManager.h"
#include "lobby/ConfigCanvas.h"
#include "screenkit/DialogManager.h"
#include "tests/screenkit/DialogTestKit.h"
#include "lobby/GDPRCheck.h"
#include "lobby/LobbyMainCanvas.h"
#include "lobby/TutorialCanvas.h"
#include "lobby/WorldSelectCanvas.h"
#include "master/LanguageLogic.h"
#include "master/MasterLogic.h"
#include "master/StringManager.h"
#include "tests/puzzle/GameSceneFixture.h"
#include "tutorial/TutorialSceneManager.h"

using namespace engine;
using namespace Quillory;

namespace {

// The whole game as a new player plays it, through the screens, from an empty data folder.
class WholeGame : public GameSceneFixture {
protected:
    std::shared_ptr<DialogManager::Param> dialog() { return DialogTestKit::shown(); }

    void pressDialog(int index) {
        h.step();
        auto buttons = DialogTestKit::buttons();
        ASSERT_LT(size_t(index), buttons.size()) << "no dialog in " << SceneManager::activeSceneName();
        tapObject(Ref<GameObject>(&buttons[size_t(index)]->gameObject()));
        h.step();
    }

    static std::string pathOf(const GameObject* o) {
        std::string path = o->name();
        for (auto p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
        return path;
    }

    // Taps an interface element where it shows on screen, as a finger would; an element whose
    // path its siblings share (a dialog's buttons) is pressed directly.
    void tapObject(const Ref<GameObject>& o) {
        ASSERT_TRUE(o);
        const std::string path = pathOf(o.get());
        if (h.find(path).get() != o.get()) {
            auto button = o->getComponent<Button>();
            ASSERT_TRUE(button) << path;
            button->press();
            h.step();
            return;
        }
        ASSERT_TRUE(h.tapUI(path)) << path << " is not on screen";
    }

    // The shown button called `name` anywhere in the loaded scene.
    static Ref<GameObject> named(const std::string& name) {
        for (auto* root : World::get().roots())
            for (auto& b : root->getComponentsInChildren<Button>())
                if (b->gameObject().name() == name && b->gameObject().activeInHierarchy())
                    return Ref<GameObject>(&b->gameObject());
        return {};
    }
    void tapNamed(const std::string& name) {
        auto o = named(name);
        ASSERT_TRUE(o) << "no button " << name << " in " << SceneManager::activeSceneName();
        tapObject(o);
    }

    void waitFor(const std::string& scene, double seconds = 6) {
        for (double t = 0; t < seconds && SceneManager::activeSceneName() != scene; t += 0.1) h.stepSeconds(0.1);
        ASSERT_EQ(SceneManager::activeSceneName(), scene);
        h.step(2);
    }

    void consentAndTutorial() {
        ASSERT_TRUE(h.loadScene("Boot"));
        h.step(2);
        pressDialog(1);  // agree
        waitFor("Tutorial");
        auto tutorial = h.find("TutorialSceneManager")->getComponent<TutorialSceneManager>();
        h.stepSeconds(0.6);
        h.tap({320, 568});
        h.stepSeconds(0.6);
        h.tap({320, 568});
        h.stepSeconds(4.5);
        auto at = [&](int box) {
            for (auto& b : tutorial->boxDataList)
                if (b->box_id == box) return Vec3{float(b->x) - 2.5f, float(-b->y) + 1.5f, 0};
            return Vec3{};
        };
        h.dragWorld(at(18), at(6), 10);
        ASSERT_TRUE(tutorial->isClear());
        waitFor("Lobby", 8);
        TutorialCanvas::getInstance()->hide();
    }

    // Taps the row of a world-1 art not yet cleared, then its play button; returns the art.
    int32_t startNextArt() {
        auto main = LobbyMainCanvas::getInstance();
        int32_t art = 0;
        for (const auto& node : main->nodeList)
            if (ArtDataLogic::getArtStatus(node.art_id) == ArtDataLogic::STATUS_OPENED) {
                art = node.art_id;
                if (node.art_id != main->selected_art_id) tapObject(node.sceneObject);
                break;
            }
        EXPECT_GT(art, 0);
        EXPECT_EQ(main->selected_art_id, art);
        tapNamed("ActionButton");
        waitFor("Game", 6);
        EXPECT_EQ(data().art_id, art);
        return art;
    }

    // The result dialog's plain reward, then the clear screen's next button, back to the lobby.
    void collectAndLeave(const std::string& next_scene = "Lobby") {
        EXPECT_TRUE(board()->isClear());
        h.stepSeconds(4);
        tapNamed("CloseButton");
        h.stepSeconds(3);
        tapNamed("NextButton");
        waitFor(next_scene, 6);
        h.stepSeconds(3);
    }

    void solveByDragging() {
        for (int guard = 0; guard < 48 && !board()->isClear(); ++guard)
            for (const auto& t : board()->tileDataList) {
                if (t->is_fixed || t->box_id == t->tile_id) continue;
                h.dragWorld(cell(t->box_id), cell(t->tile_id), 8);
                h.step(2);
                break;
            }
        ASSERT_TRUE(board()->isClear());
    }

    void solveFromTheKeyboard() {
        for (int home = 1; home <= 24; ++home) {
            if (boxOf(home) == home) continue;
            cursorTo(boxOf(home));
            h.pressKey(KeyCode::Space);
            cursorTo(home);
            h.pressKey(KeyCode::Return);
            ASSERT_EQ(boxOf(home), home);
        }
        ASSERT_TRUE(board()->isClear());
    }

    // The settings screen's language list, opened and chosen from by taps.
    void chooseLanguage(int index) {
        tapNamed("ConfigButton");
        auto config = ConfigCanvas::getInstance();
        auto dropdown = config->gameObject().find("Window/Container/MainContainer/LanguageContainer/Dropdown");
        tapObject(dropdown);
        Ref<GameObject> item;
        for (auto* root : World::get().roots())
            for (auto& b : root->getComponentsInChildren<Button>())
                if (b->gameObject().name() == "Item " + std::to_string(index)) item = Ref<GameObject>(&b->gameObject());
        ASSERT_TRUE(item) << "the language list did not open";
        tapObject(item);
        h.stepSeconds(0.7);
        waitFor("Lobby", 2);
    }

    // What the lobby's play button says.
    static std::string actionLabel() {
        auto button = named("ActionButton");
        auto texts = button ? button->getComponentsInChildren<Text>() : std::vector<Ref<Text>>{};
        return texts.empty() ? std::string("<no label>") : texts.front()->text();
    }
};

}  // namespace

// Coins for the world are earned by playing: three gold clears of world 1 pay more than world 2 costs.
TEST_F(WholeGame, ThreePuzzlesTheBonusGameAWorldBoughtAndBothLanguagesThenASecondRun) {
    consentAndTutorial();
    if (HasFatalFailure()) return;

    // 1: tiles dragged onto their cells.
    const int32_t first = startNextArt();
    solveByDragging();
    collectAndLeave();
    EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), 1);

    // 2: line mode, the board's lines dragged. The board is set one column slide from whole,
    // as no drag sequence solves an arbitrary shuffle by lines in a few moves.
    const int32_t second = startNextArt();
    setLineMode(true);
    for (const auto& t : board()->tileDataList) board()->putTile(t->tile_id, t->tile_id);
    for (int y = 0; y < board()->height(); ++y) board()->exchange(1 + y * board()->width(), board()->width() * (y + 1));
    h.dragWorld(cell(1 + board()->width() * 2), cell(board()->width() * 3), 12);
    EXPECT_EQ(data().hand_count, 1);
    collectAndLeave();
    EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), 2);

    // 3: the keyboard's cursor, Space to lift and Return to put down; the third stamp fills
    // the card and the lobby hands over to the bonus game.
    const int32_t third = startNextArt();
    solveFromTheKeyboard();
    collectAndLeave("Bonus");
    EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), 3);
    for (int32_t art : {first, second, third}) EXPECT_EQ(ArtDataLogic::getArtStatus(art), ArtDataLogic::STATUS_CLEARED);

    // The bonus game: the prize list, then a pair turned (a player with a good memory); one
    // visit matches MAX_COUNT cards.
    pressDialog(0);
    auto cards = ConcentrationManager::getInstance();
    const double before_bonus = PlayerCoinDataLogic::getAmount();
    for (int pairs = 0; pairs < ConcentrationManager::MAX_COUNT / 2; ++pairs) {
        int32_t a = -1, b = -1;
        for (auto& c : cards->cardParamList)
            for (auto& d : cards->cardParamList)
                if (a < 0 && c.position_id < d.position_id && c.card_id == d.card_id &&
                    c.cardStatus != BonusDataLogic::CARD_STATUS_PAIRED && d.cardStatus != BonusDataLogic::CARD_STATUS_PAIRED) {
                    a = c.position_id;
                    b = d.position_id;
                }
        ASSERT_GE(a, 0);
        h.tapWorld(ConcentrationManager::toWorldPosition(a));
        h.stepSeconds(0.6);
        h.tapWorld(ConcentrationManager::toWorldPosition(b));
        h.stepSeconds(0.6);
    }
    for (int guard = 0; guard < 6 && dialog(); ++guard) {
        pressDialog(0);
        h.stepSeconds(0.5);
    }
    waitFor("Lobby", 4);
    h.stepSeconds(2);
    EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), 0);
    EXPECT_GE(PlayerCoinDataLogic::getAmount(), before_bonus);

    // World 2 bought from world select with the coins earned.
    const double price = WorldDataLogic::makeWorldPrice(2);
    const double coins = PlayerCoinDataLogic::getAmount();
    ASSERT_GE(coins, price);
    ASSERT_FALSE(WorldDataLogic::hasOpened(2));
    // World 1's last art was among the three: its world clear opens world select by itself.
    EXPECT_TRUE(WorldDataLogic::getWorldData(1)->is_clear);
    if (!WorldSelectCanvas::getInstance()->window->activeSelf()) tapNamed("WorldContainer");
    h.stepSeconds(0.5);
    ASSERT_TRUE(WorldSelectCanvas::getInstance()->window->activeSelf());
    Ref<GameObject> row;
    for (auto& r : WorldSelectCanvas::getInstance()->nodeList) {
        auto title = r->find("TitleLabel");
        if (title && title->getComponent<Text>()->text() == MasterLogic::getWorldMaster(2)->world_name) row = r;
    }
    ASSERT_TRUE(row);
    tapObject(row);
    h.step(2);
    ASSERT_TRUE(dialog());
    pressDialog(0);
    h.stepSeconds(2);
    EXPECT_TRUE(WorldDataLogic::hasOpened(2));
    EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), coins - price);
    h.stepSeconds(2);
    while (dialog()) pressDialog(0);
    if (WorldSelectCanvas::getInstance()->window->activeSelf()) tapNamed("CloseButton");

    // Japanese and back through the settings screen: each choice reloads the lobby.
    const int32_t english = PlayerConfigDataLogic::getLanguage();
    const std::string play_en = actionLabel();
    chooseLanguage(LanguageLogic::SETTING_JAPANESE);
    EXPECT_NE(actionLabel(), play_en);
    EXPECT_EQ(StringManager::Instance()->getLang(), LanguageLogic::JAPANESE);
    EXPECT_EQ(PlayerConfigDataLogic::getLanguage(), LanguageLogic::SETTING_JAPANESE);
    h.saveScreenshot("e2e_lobby_japanese");
    chooseLanguage(english);
    EXPECT_EQ(StringManager::Instance()->getLang(), LanguageLogic::ENGLISH);
    EXPECT_EQ(actionLabel(), play_en);

    // The save file's records, read back from the file.
    const double final_coins = PlayerCoinDataLogic::getAmount();
    World::get().unloadScene();
    ASSERT_TRUE(std::filesystem::exists(h.dataDir() / "SaveFile.kvs"));
    auto db = DatabaseManager::i();
    db->loadAll();
    auto checkRecords = [&] {
        for (int32_t art : {first, second, third}) {
            EXPECT_EQ(ArtDataLogic::getArtStatus(art), ArtDataLogic::STATUS_CLEARED) << art;
            EXPECT_GE(ArtDataLogic::getHighScore(art), 1) << art;
        }
        EXPECT_TRUE(WorldDataLogic::hasOpened(1));
        EXPECT_TRUE(WorldDataLogic::hasOpened(2));
        EXPECT_DOUBLE_EQ(PlayerCoinDataLogic::getAmount(), final_coins);
        EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), 0);
        // One pair matched of the board's eight: the board waits for the next visit.
        auto board = BonusDataLogic::getBonusData(BonusDataLogic::getCurrentBonusId());
        ASSERT_TRUE(board && board->cardStatuses);
        EXPECT_EQ(std::count(board->cardStatuses->begin(), board->cardStatuses->end(), BonusDataLogic::CARD_STATUS_PAIRED),
                  ConcentrationManager::MAX_COUNT);
        EXPECT_EQ(PlayerConfigDataLogic::getLanguage(), english);
        EXPECT_FALSE(DatabaseManager::i()->getPlayerData()->uid.empty()) << "a player who finished the tutorial has an identity";
        EXPECT_TRUE(GDPRCheck::hasAgreement());
        EXPECT_TRUE(QueueDataLogic::getYetIds().empty());
    };
    checkRecords();

    // A second run from the same folder: no consent, no tutorial, the lobby with everything kept.
    World::get().unloadScene();
    ASSERT_TRUE(h.loadScene("Boot"));
    h.step(2);
    EXPECT_FALSE(dialog());
    waitFor("Lobby", 3);
    EXPECT_GT(LobbyMainCanvas::getInstance()->world_id, 0);
    checkRecords();
}
