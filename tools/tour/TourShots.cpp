/*
 * Builds the list of scripted visits, each of which brings up one screen or dialog and leaves it
 * standing for the caller's picture. Most scripts first write a save through knownPlayer, then
 * load a scene, step the clock until it has settled, and press buttons or call a canvas directly.
 * The lobby and game helpers wrap that start for their scenes. Save changes have to go in before
 * the scene loads, so extra data travels as a callback that knownPlayer runs just before saving.
 * The boot shot and the mini_ shots write no save and go straight to their scene.
 */
#include "tools/tour/TourShots.h"

#include <cstdio>

#include "bonus/ConcentrationManager.h"
#include "data/ArtDataLogic.h"
#include "data/BonusDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/PlayerTicketDataLogic.h"
#include "data/SoundDataLogic.h"
#include "data/UserPictureDataLogic.h"
#include "data/UserPictureImporter.h"
#include "data/WorldDataLogic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "lobby/ConfigCanvas.h"
#include "screenkit/DialogManager.h"
#include "lobby/LobbyMainCanvas.h"
#include "lobby/PictureAddCanvas.h"
#include "lobby/TutorialCanvas.h"
#include "lobby/WorldSelectCanvas.h"
#include "audio/SoundSelectCanvas.h"
#include "puzzle/GameBoardManager.h"
#include "puzzle/GameSceneManager.h"
#include "services/ADService.h"

using namespace engine;

namespace Quillory {

namespace {

// The save of a player who has agreed and finished the tutorial, in `language`, changed by `more`.
void knownPlayer(int language, const std::function<void()>& more = {}) {
    // The store is loaded and its lists set up before anything below reads or changes them.
    auto db = DatabaseManager::i();
    db->loadAll();
    db->initializeDataList();
    PlayerConfigDataLogic::setLanguage(language);
    // A uid or a world 1 that is already there is kept, so this also works on a save that has
    // them.
    if (db->getPlayerData()->uid.empty()) db->getPlayerData()->uid = DatabaseManager::makeUid();
    if (!WorldDataLogic::getWorldData(1)) WorldDataLogic::addWorldData(1);
    WorldDataLogic::toStatusOpened(1);
    // The extra changes come after the defaults, so they can build on an opened world 1, and
    // before saveAll, so they are saved with the rest.
    if (more) more();
    db->saveAll();
    // Each caller loads its own scene next, so none from before the save stays up.
    World::get().unloadScene();
}

// Presses the first button of that name that is active in the hierarchy, under any root, and runs
// one frame. With no match it reports to stderr and returns false; the shots ignore the result, so
// a renamed button shows up as that message and a picture without the expected dialog.
bool pressNamed(Harness& h, const std::string& name) {
    for (auto* root : World::get().roots())
        for (auto& b : root->getComponentsInChildren<Button>())
            if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) {
                // Returning right after the press keeps the loops from walking on through objects
                // that the press or the frame may have changed.
                b->press();
                h.step();
                return true;
            }
    std::fprintf(stderr, "tour: no button %s in %s\n", name.c_str(), SceneManager::activeSceneName().c_str());
    return false;
}

// The first button of the dialog on screen (OK on a one-button dialog).
void pressFirstDialogButton(Harness& h) {
    // Dialogs are tried in list order, and inactive ones or ones without a scene object are
    // skipped. Only direct children of the Content node count, so a button nested deeper is not
    // found. If there is no button at all, nothing is pressed and nothing is reported.
    for (auto& p : DialogManager::getInsntace()->paramList)
        if (p->active && p->sceneObject)
            for (auto& child : p->sceneObject->find("Window/Frame/Content")->children())
                if (auto b = child->activeSelf() ? child->getComponent<Button>() : Ref<Button>()) {
                    b->press();
                    h.step();
                    return;
                }
}

// Opens the lobby on a save shaped by `more`. The tutorial hint is hidden unless `hint` is true,
// which only lobby_hint passes, so that it does not cover the other shots.
void lobby(Harness& h, int language, const std::function<void()>& more = {}, bool hint = false) {
    knownPlayer(language, more);
    h.loadScene("Lobby");
    h.stepSeconds(2);
    if (!hint) TutorialCanvas::getInstance()->hide();
    h.step(2);
}

// A picture from outside the game as a player would bring one: a shipped artwork's file.
std::filesystem::path playersPhoto() { return Resources::root() / "Sprites/Pictures/palm_beach.png"; }

// Opens the puzzle for one artwork at normal difficulty. The artwork is chosen before the scene
// loads, and after knownPlayer has written the save.
void game(Harness& h, int language, int32_t art_id) {
    knownPlayer(language);
    GameSceneManager::setArtId(art_id, Difficulty::NORMAL);
    h.loadScene("Game");
    h.stepSeconds(1.5);
}

// Every tile home but one pair, then the drag that mends it.
void solve(Harness& h) {
    // Each tile goes to the cell with its own id, and swapping 7 and 8 then leaves just those two
    // wrong. Dragging from cell 7 to cell 8 swaps them back, so the puzzle ends through a real
    // player move and not through a direct call.
    auto board = GameBoardManager::getInstance();
    for (const auto& t : board->tileDataList) board->putTile(t->tile_id, t->tile_id);
    board->exchange(7, 8);
    auto a = board->cellPosition(7), b = board->cellPosition(8);
    h.dragWorld({a.x, a.y, 0}, {b.x, b.y, 0}, 8);
}

}  // namespace

// The order here is the order of the contact sheet. The tour tool builds file names from the shot
// names, so "lobby" becomes lobby_en.png and lobby_ja.png; names must be unique, or a later shot
// overwrites an earlier one.
std::vector<TourShot> tourShots() {
    return {
        {"boot_consent", [](Harness& h, int language) { h.loadScene("Boot"); h.stepSeconds(1); }},
        {"tutorial_message", [](Harness& h, int language) { knownPlayer(language); h.loadScene("Tutorial"); h.stepSeconds(1); }},
        {"tutorial_board", [](Harness& h, int language) {
             // StartState ignores taps until a message has been up for more than 0.5 seconds,
             // hence 0.6 before each tap. The first tap brings the second message, the second
             // starts the board assembling, and 4.5 seconds give that time to play. The tap point
             // is the middle of the default 640x1136 window.
             knownPlayer(language);
             h.loadScene("Tutorial");
             h.stepSeconds(0.6);
             h.tap({320, 568});
             h.stepSeconds(0.6);
             h.tap({320, 568});
             h.stepSeconds(4.5);
         }},
        {"lobby_hint", [](Harness& h, int language) { lobby(h, language, {}, true); }},
        {"lobby", [](Harness& h, int language) { lobby(h, language); }},
        {"lobby_cleared", [](Harness& h, int language) {
             // Cleared arts show their names and descriptions on the cards and the panel.
             lobby(h, language, [] {
                 // The art records are set up first, so that the two changed below exist.
                 ArtDataLogic::initializeWorldArtData();
                 // The score falls as the id rises: 101 gets 4 - 1 = 3 and 102 gets 4 - 2 = 2, so
                 // the cards show two different results.
                 for (int32_t id : {101, 102}) {
                     ArtDataLogic::toStatusCleared(id);
                     ArtDataLogic::updateHighScore(id, 4 - (id - 100));
                 }
             });
             // The art is selected first, so InfoButton opens the panel for a cleared one.
             LobbyMainCanvas::getInstance()->selectArt(101);
             h.step();
             pressNamed(h, "InfoButton");
             h.stepSeconds(0.5);
         }},
        {"lobby_no_ticket", [](Harness& h, int language) {
             // Detaching the whole amount leaves zero tickets, whatever a new save starts with.
             lobby(h, language, [] { PlayerTicketDataLogic::detach(PlayerTicketDataLogic::getAmount()); });
             pressNamed(h, "ActionButton");
             h.stepSeconds(0.5);
         }},
        {"world_select", [](Harness& h, int language) {
             // With world 1 from knownPlayer this makes twelve worlds, of which only world 1 is
             // set to opened here.
             lobby(h, language, [] { for (int id = 2; id <= 12; ++id) WorldDataLogic::addWorldData(id); });
             WorldSelectCanvas::getInstance()->show(1, 1, [](int32_t) {});
             h.stepSeconds(0.6);
         }},
        {"world_buy", [](Harness& h, int language) {
             // World 2 is added but not opened, and the coins given equal its price, so the
             // purchase is affordable even if prices change.
             lobby(h, language, [] {
                 WorldDataLogic::addWorldData(2);
                 PlayerCoinDataLogic::attach(WorldDataLogic::makeWorldPrice(2));
             });
             WorldSelectCanvas::getInstance()->show(1, 1, [](int32_t) {});
             h.step(2);
             WorldSelectCanvas::getInstance()->selectWorld(2);
             h.stepSeconds(0.5);
         }},
        {"world_no_coins", [](Harness& h, int language) {
             // The same steps as world_buy without the coins, so this relies on a new save holding
             // less than the price of world 2.
             lobby(h, language, [] { WorldDataLogic::addWorldData(2); });
             WorldSelectCanvas::getInstance()->show(1, 1, [](int32_t) {});
             h.step(2);
             WorldSelectCanvas::getInstance()->selectWorld(2);
             h.stepSeconds(0.5);
         }},
        {"settings", [](Harness& h, int language) { lobby(h, language); ConfigCanvas::getInstance()->show(); h.stepSeconds(0.6); }},
        {"settings_reset", [](Harness& h, int language) {
             lobby(h, language);
             ConfigCanvas::getInstance()->show();
             h.stepSeconds(0.6);
             pressNamed(h, "ResetButton");
             h.stepSeconds(0.5);
         }},
        {"settings_no_browser", [](Harness& h, int language) {
             // The browser cannot be started: the player is told, with the address.
             Settings::set("app.privacy_url", "https://quillory.example/privacy");
             // No program has this name, so the attempt to open the address fails on any machine.
             Settings::set("desktop.open_tool", "quillory-no-such-browser");
             lobby(h, language);
             ConfigCanvas::getInstance()->show();
             h.stepSeconds(0.6);
             pressNamed(h, "PrivacyButton");
             h.stepSeconds(0.5);
             // Both overrides are dropped once the dialog is up, so they do not reach the shots
             // that follow.
             Settings::reset();
         }},
        {"settings_developer", [](Harness& h, int language) {
             lobby(h, language);
             ConfigCanvas::getInstance()->show();
             h.stepSeconds(0.6);
             // The count comes from ConfigCanvas, so the shot still unlocks the developer part if
             // the number of presses changes.
             for (int press = 0; press < ConfigCanvas::DEBUG_UNLOCK_COUNT; ++press) pressNamed(h, "Label");
             h.stepSeconds(0.5);
         }},
        {"music", [](Harness& h, int language) {
             lobby(h, language, [] { for (int id = 1; id <= 4; ++id) SoundDataLogic::addSoundData(id); });
             SoundSelectCanvas::getInstance()->show([] {});
             h.stepSeconds(1.2);  // the discs have slid into place
         }},
        {"my_picture_add", [](Harness& h, int language) {
             lobby(h, language);
             PictureAddCanvas::getInstance()->show(playersPhoto(), {});
             h.stepSeconds(0.5);
         }},
        {"my_pictures", [](Harness& h, int language) {
             lobby(h, language, [] {
                 // The first letter picks the value passed with the picture: "Summer holiday" gets
                 // -1 and "Grandma's garden" gets 1. A new name starting with S would get -1 too.
                 for (const char* name : {"Summer holiday", "Grandma's garden"})
                     UserPictureImporter::add(playersPhoto(), name[0] == 'S' ? -1.f : 1.f, name, nullptr);
                 // Only the first picture gets a clear, so the list shows one cleared and one not.
                 // It must follow the imports that create the record.
                 UserPictureDataLogic::recordClear(UserPictureDataLogic::FIRST_ID, 3, 48.2f);
             });
             // The lobby has to switch to the world of the player's pictures before one of them
             // can be selected.
             LobbyMainCanvas::getInstance()->show(UserPictureDataLogic::WORLD_ID);
             LobbyMainCanvas::getInstance()->selectArt(UserPictureDataLogic::FIRST_ID);
             h.stepSeconds(0.5);
         }},
        {"puzzle", [](Harness& h, int language) { game(h, language, 110); }},
        {"puzzle_portrait", [](Harness& h, int language) { game(h, language, 103); }},
        {"puzzle_line_mode", [](Harness& h, int language) { game(h, language, 110); pressNamed(h, "LineButton"); h.step(3); }},
        {"puzzle_result", [](Harness& h, int language) { game(h, language, 110); solve(h); h.stepSeconds(4); }},
        {"puzzle_clear_portrait", [](Harness& h, int language) {
             game(h, language, 103);
             solve(h);
             // The same wait as in puzzle_result, so the result is up by the time its CloseButton
             // is pressed.
             h.stepSeconds(4);
             pressNamed(h, "CloseButton");
             h.stepSeconds(3);
         }},
        {"puzzle_clear", [](Harness& h, int language) {
             game(h, language, 110);
             solve(h);
             h.stepSeconds(4);
             pressNamed(h, "CloseButton");
             h.stepSeconds(3);
         }},
        {"bonus_prizes", [](Harness& h, int language) {
             knownPlayer(language, [] { PlayerBonusTicketDataLogic::attach(3); SoundDataLogic::addSoundData(1); });
             h.loadScene("Bonus");
             h.stepSeconds(1);
         }},
        {"bonus_cards", [](Harness& h, int language) {
             knownPlayer(language, [] { PlayerBonusTicketDataLogic::attach(3); SoundDataLogic::addSoundData(1); });
             h.loadScene("Bonus");
             h.stepSeconds(1);
             // Dismisses the dialog that bonus_prizes shows, so that the cards can be tapped.
             pressFirstDialogButton(h);
             h.stepSeconds(0.6);
             ConcentrationManager::getInstance()->tap(0);
             h.stepSeconds(0.6);
         }},
        {"bonus_seen_pair", [](Harness& h, int language) {
             // A board on a later visit: half the cards seen (their prizes faint on the backs),
             // and one pair of each coin prize turned up this time.
             knownPlayer(language, [] {
                 PlayerBonusTicketDataLogic::attach(3);
                 SoundDataLogic::addSoundData(1);
                 // Statuses and taps below refer to positions in this list, so they must change
                 // together. Positions 0 and 5 are both 1002, 1 and 4 are both 1001, and 10 and 13
                 // hold the other two 1001 cards. Every prize appears an even number of times.
                 std::vector<int32_t> ids = {1002, 1001, 1000, 1000, 1001, 1002, 1000, 1000,
                                             1000, 1000, 1001, 1000, 1000, 1001, 1000, 1000};
                 // One status per card: the 16 must match the length of ids.
                 auto statuses = BonusDataLogic::makeCardStatuse(16);
                 for (int i : {2, 3, 6, 7, 8, 9}) (*statuses)[size_t(i)] = BonusDataLogic::CARD_STATUS_PRECLOSED;
                 for (int i : {0, 5, 1, 4}) (*statuses)[size_t(i)] = BonusDataLogic::CARD_STATUS_PAIRED;
                 BonusDataLogic::addBonusData(ids, statuses);
             });
             h.loadScene("Bonus");
             h.stepSeconds(1);
             pressFirstDialogButton(h);
             h.stepSeconds(0.6);
             // Cards 10 and 13 are both 1001 and neither was given a status above, so the two taps
             // turn up a matching pair.
             ConcentrationManager::getInstance()->tap(10);
             h.stepSeconds(0.6);
             ConcentrationManager::getInstance()->tap(13);
             h.stepSeconds(0.6);
         }},
        {"house_ad", [](Harness& h, int language) {
             // The desktop's interstitial over the puzzle, half-way through its countdown.
             game(h, language, 110);
             ADService::getInstance()->init(false);
             h.stepSeconds(1.5);
             ADService::getInstance()->t = 200;
             ADService::getInstance()->showInterstitial([] {});
             // The picture is taken when the script returns, so this wait decides which moment of
             // the countdown it shows.
             h.stepSeconds(1.5);
         }},
        {"gallery", [](Harness& h, int language) { knownPlayer(language); h.loadScene("Gallery"); h.stepSeconds(1); }},
        {"minigames", [](Harness& h, int language) { knownPlayer(language); h.loadScene("LobbyScene"); h.stepSeconds(1); }},
        {"mini_arts", [](Harness& h, int language) { h.loadScene("ArtsScene"); h.stepSeconds(1); }},
        {"mini_colors", [](Harness& h, int language) { h.loadScene("ColorsScene"); h.stepSeconds(1); }},
        {"mini_fills", [](Harness& h, int language) { h.loadScene("FillsScene"); h.stepSeconds(1); }},
        {"mini_maketen", [](Harness& h, int language) { h.loadScene("MaketenScene"); h.stepSeconds(1); }},
        {"mini_sames", [](Harness& h, int language) { h.loadScene("SamesScene"); h.stepSeconds(1); }},
        {"mini_sums", [](Harness& h, int language) { h.loadScene("SumsScene"); h.stepSeconds(1); }},
    };
}

}  // namespace Quillory
