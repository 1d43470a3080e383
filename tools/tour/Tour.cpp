// Writes every screen and dialog of the game, in English and in Japanese, to one folder, and a
// contact sheet of them all (each pair side by side, English first) as contact_sheet.png with
// index.txt naming them in order. Runs the shipped scenes headless through the test harness.
//   tour [output folder]   (default: tour/ beside the build's resources)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bonus/ConcentrationManager.h"
#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/PlayerTicketDataLogic.h"
#include "data/SoundDataLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "lobby/ConfigCanvas.h"
#include "screenkit/DialogManager.h"
#include "lobby/LobbyMainCanvas.h"
#include "lobby/TutorialCanvas.h"
#include "lobby/WorldSelectCanvas.h"
#include "audio/SoundSelectCanvas.h"
#include "puzzle/GameBoardManager.h"
#include "puzzle/GameSceneManager.h"

using namespace engine;
using namespace Quillory;
namespace fs = std::filesystem;

namespace {

constexpr int kSettingEnglish = 1, kSettingJapanese = 2;

struct Shot {
    std::string name;
    std::function<void(Harness&)> play;  // brings the screen up
};

// The save of a player who has agreed and finished the tutorial, in `language`, changed by `more`.
void knownPlayer(int language, const std::function<void()>& more = {}) {
    auto db = DatabaseManager::i();
    db->loadAll();
    db->initializeDataList();
    PlayerConfigDataLogic::setLanguage(language);
    if (db->getPlayerData()->uid.empty()) db->getPlayerData()->uid = DatabaseManager::makeUid();
    if (!WorldDataLogic::getWorldData(1)) WorldDataLogic::addWorldData(1);
    WorldDataLogic::toStatusOpened(1);
    if (more) more();
    db->saveAll();
    World::get().unloadScene();
}

int languageNow = kSettingEnglish;

bool pressNamed(Harness& h, const std::string& name) {
    for (auto* root : World::get().roots())
        for (auto& b : root->getComponentsInChildren<Button>())
            if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) {
                b->press();
                h.step();
                return true;
            }
    std::fprintf(stderr, "tour: no button %s in %s\n", name.c_str(), SceneManager::activeSceneName().c_str());
    return false;
}

// The first button of the dialog on screen (OK on a one-button dialog).
void pressFirstDialogButton(Harness& h) {
    for (auto& p : DialogManager::getInsntace()->paramList)
        if (p->active && p->sceneObject)
            for (auto& child : p->sceneObject->find("Window/Frame/Content")->children())
                if (auto b = child->activeSelf() ? child->getComponent<Button>() : Ref<Button>()) {
                    b->press();
                    h.step();
                    return;
                }
}

void lobby(Harness& h, const std::function<void()>& more = {}, bool hint = false) {
    knownPlayer(languageNow, more);
    h.loadScene("Lobby");
    h.stepSeconds(2);
    if (!hint) TutorialCanvas::getInstance()->hide();
    h.step(2);
}

void game(Harness& h, int32_t art_id) {
    knownPlayer(languageNow);
    GameSceneManager::setArtId(art_id, Difficulty::NORMAL);
    h.loadScene("Game");
    h.stepSeconds(1.5);
}

// Every tile home but one pair, then the drag that mends it.
void solve(Harness& h) {
    auto board = GameBoardManager::getInstance();
    for (const auto& t : board->tileDataList) board->putTile(t->tile_id, t->tile_id);
    board->exchange(7, 8);
    auto a = board->cellPosition(7), b = board->cellPosition(8);
    h.dragWorld({a.x, a.y, 0}, {b.x, b.y, 0}, 8);
}

std::vector<Shot> shots() {
    return {
        {"boot_consent", [](Harness& h) { h.loadScene("Boot"); h.stepSeconds(1); }},
        {"tutorial_message", [](Harness& h) { knownPlayer(languageNow); h.loadScene("Tutorial"); h.stepSeconds(1); }},
        {"tutorial_board", [](Harness& h) {
             knownPlayer(languageNow);
             h.loadScene("Tutorial");
             h.stepSeconds(0.6);
             h.tap({320, 568});
             h.stepSeconds(0.6);
             h.tap({320, 568});
             h.stepSeconds(4.5);
         }},
        {"lobby_hint", [](Harness& h) { lobby(h, {}, true); }},
        {"lobby", [](Harness& h) { lobby(h); }},
        {"lobby_no_ticket", [](Harness& h) {
             lobby(h, [] { PlayerTicketDataLogic::detach(PlayerTicketDataLogic::getAmount()); });
             pressNamed(h, "ActionButton");
             h.stepSeconds(0.5);
         }},
        {"world_select", [](Harness& h) {
             lobby(h, [] { for (int id = 2; id <= 12; ++id) WorldDataLogic::addWorldData(id); });
             WorldSelectCanvas::getInstance()->show(1, 1, [](int32_t) {});
             h.stepSeconds(0.6);
         }},
        {"world_buy", [](Harness& h) {
             lobby(h, [] {
                 WorldDataLogic::addWorldData(2);
                 PlayerCoinDataLogic::attach(WorldDataLogic::makeWorldPrice(2));
             });
             WorldSelectCanvas::getInstance()->show(1, 1, [](int32_t) {});
             h.step(2);
             WorldSelectCanvas::getInstance()->selectWorld(2);
             h.stepSeconds(0.5);
         }},
        {"world_no_coins", [](Harness& h) {
             lobby(h, [] { WorldDataLogic::addWorldData(2); });
             WorldSelectCanvas::getInstance()->show(1, 1, [](int32_t) {});
             h.step(2);
             WorldSelectCanvas::getInstance()->selectWorld(2);
             h.stepSeconds(0.5);
         }},
        {"settings", [](Harness& h) { lobby(h); ConfigCanvas::getInstance()->show(); h.stepSeconds(0.6); }},
        {"settings_reset", [](Harness& h) {
             lobby(h);
             ConfigCanvas::getInstance()->show();
             h.stepSeconds(0.6);
             pressNamed(h, "ResetButton");
             h.stepSeconds(0.5);
         }},
        {"music", [](Harness& h) {
             lobby(h, [] { for (int id = 1; id <= 4; ++id) SoundDataLogic::addSoundData(id); });
             SoundSelectCanvas::getInstance()->show([] {});
             h.stepSeconds(0.6);
         }},
        {"puzzle", [](Harness& h) { game(h, 110); }},
        {"puzzle_portrait", [](Harness& h) { game(h, 103); }},
        {"puzzle_line_mode", [](Harness& h) { game(h, 110); pressNamed(h, "LineButton"); h.step(3); }},
        {"puzzle_result", [](Harness& h) { game(h, 110); solve(h); h.stepSeconds(4); }},
        {"puzzle_clear", [](Harness& h) {
             game(h, 110);
             solve(h);
             h.stepSeconds(4);
             pressNamed(h, "CloseButton");
             h.stepSeconds(3);
         }},
        {"bonus_prizes", [](Harness& h) {
             knownPlayer(languageNow, [] { PlayerBonusTicketDataLogic::attach(3); SoundDataLogic::addSoundData(1); });
             h.loadScene("Bonus");
             h.stepSeconds(1);
         }},
        {"bonus_cards", [](Harness& h) {
             knownPlayer(languageNow, [] { PlayerBonusTicketDataLogic::attach(3); SoundDataLogic::addSoundData(1); });
             h.loadScene("Bonus");
             h.stepSeconds(1);
             pressFirstDialogButton(h);
             h.stepSeconds(0.6);
             ConcentrationManager::getInstance()->tap(0);
             h.stepSeconds(0.6);
         }},
        {"gallery", [](Harness& h) { knownPlayer(languageNow); h.loadScene("Gallery"); h.stepSeconds(1); }},
        {"minigames", [](Harness& h) { knownPlayer(languageNow); h.loadScene("LobbyScene"); h.stepSeconds(1); }},
        {"mini_arts", [](Harness& h) { h.loadScene("ArtsScene"); h.stepSeconds(1); }},
        {"mini_colors", [](Harness& h) { h.loadScene("ColorsScene"); h.stepSeconds(1); }},
        {"mini_fills", [](Harness& h) { h.loadScene("FillsScene"); h.stepSeconds(1); }},
        {"mini_maketen", [](Harness& h) { h.loadScene("MaketenScene"); h.stepSeconds(1); }},
        {"mini_sames", [](Harness& h) { h.loadScene("SamesScene"); h.stepSeconds(1); }},
        {"mini_sums", [](Harness& h) { h.loadScene("SumsScene"); h.stepSeconds(1); }},
    };
}

// A quarter-size copy by averaging 4 x 4 blocks.
void pasteQuarter(const Texture& shot, Texture& sheet, int left, int top) {
    const int w = shot.width() / 4, h = shot.height() / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx) {
                    const Color32& c = shot.data()[(y * 4 + dy) * shot.width() + x * 4 + dx];
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                }
            const int sx = left + x, sy = top + y;
            if (sx < sheet.width() && sy < sheet.height())
                sheet.data()[sy * sheet.width() + sx] =
                    Color32{uint8_t(sum[0] / 16), uint8_t(sum[1] / 16), uint8_t(sum[2] / 16), 255};
        }
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path(QUILLORY_DEFAULT_RESOURCES).parent_path() / "tour";
    fs::create_directories(out);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto list = shots();
    std::vector<std::shared_ptr<Texture>> pictures;
    std::ofstream index(out / "index.txt");
    for (const Shot& shot : list)
        for (int language : {kSettingEnglish, kSettingJapanese}) {
            const char* suffix = language == kSettingJapanese ? "ja" : "en";
            // A fresh install reads the system's language, a known player the saved one.
            SystemLanguage::set(language == kSettingJapanese ? "ja" : "en");
            languageNow = language;
            std::shared_ptr<Texture> picture;
            {
                Harness h;
                shot.play(h);
                picture = h.screenshot();
                World::get().unloadScene();
            }
            const fs::path file = out / (shot.name + "_" + suffix + ".png");
            if (!picture || !picture->savePng(file)) {
                std::fprintf(stderr, "tour: %s was not written\n", file.string().c_str());
                return 1;
            }
            pictures.push_back(picture);
            index << shot.name << "_" << suffix << "\n";
            std::printf("%s\n", file.string().c_str());
        }

    // Eight quarter-size shots a row: four screens, each in English then Japanese.
    constexpr int kColumns = 8, kGap = 8, kCellW = 160, kCellH = 284;
    const int rows = int((pictures.size() + kColumns - 1) / kColumns);
    auto sheet = Texture::create(kColumns * (kCellW + kGap) + kGap, rows * (kCellH + kGap) + kGap);
    for (int i = 0; i < sheet->width() * sheet->height(); ++i) sheet->data()[i] = Color32{60, 60, 60, 255};
    for (size_t i = 0; i < pictures.size(); ++i)
        pasteQuarter(*pictures[i], *sheet, kGap + int(i % kColumns) * (kCellW + kGap), kGap + int(i / kColumns) * (kCellH + kGap));
    const fs::path sheetFile = out / "contact_sheet.png";
    if (!sheet->savePng(sheetFile)) return 1;
    std::printf("%s (%zu shots)\n", sheetFile.string().c_str(), pictures.size());
    return 0;
}
