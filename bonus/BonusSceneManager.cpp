/*
 * Runs one visit to the card board as a chain of callbacks. Start-up loads the stored data, then
 * reuses the current board or deals a new one and hands its cards to ConcentrationManager. The
 * result comes back once through onResult, which updates the board and tickets, then passes
 * through the failure, reward and clear steps to the save and the scene change. Each step must
 * call its continuation exactly once, at once or when its dialog is confirmed, or the visit never
 * ends.
 */
#include "bonus/BonusSceneManager.h"

#include "screenkit/SaveFailureNotice.h"
#include "audio/AudioService.h"
#include "bonus/ConcentrationManager.h"
#include "data/BGMLogic.h"
#include "data/BonusDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/SoundDataLogic.h"
#include "data/UnitLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SceneManager.h"
#include "foundation/Notifications.h"
#include "foundation/PloverUtil.h"
#include "screenkit/DialogManager.h"
#include "screenkit/SceneNames.h"
#include "screenkit/StatusHeaderCanvas.h"
#include "master/LanguageLogic.h"
#include "master/MasterLogic.h"
#include "master/StringManager.h"
#include "services/ADService.h"

ENGINE_REGISTER_COMPONENT(Quillory::BonusSceneManager, "BonusSceneManager")

namespace Quillory {

namespace {

void postCoinChange() { engine::NotificationCenter::defaultCenter().post({}, Notifications::ON_CHANGE_COIN_DATA); }

// Returns at once; onOk runs later, when the dialog calls back, whichever button index it passes.
// An empty onOk is accepted.
void queueDialog(const std::string& body, std::function<void()> onOk) {
    DialogManager::Param param;
    param.body = body;
    param.buttons = {StringManager::get("OK")};
    param.callback = [onOk = std::move(onOk)](int) {
        if (onOk) onOk();
    };
    DialogManager::getInsntace()->add(std::move(param));
}

}  // namespace

// The load comes first because the developer flag and the language are both read from the player's
// config.
void BonusSceneManager::awake() {
    SaveFailureNotice::getInstance();
    auto database = DatabaseManager::i();
    database->loadAll();
    database->initializeDataList();
    ADService::getInstance()->init(PlayerConfigDataLogic::isDeveloper());
    StringManager::Instance()->setLang(LanguageLogic::getLanguage(PlayerConfigDataLogic::getLanguage()));
}

void BonusSceneManager::start() {
    bonus_id = BonusDataLogic::getCurrentBonusId();
    if (bonus_id == 0) {
        // The main prize is the next track to collect; coins when there is none to give, or
        // when the player owns no track yet (the first track comes from the lobby).
        int32_t main = SoundDataLogic::getGettableNextSoundId();
        // A track missing from the master data also becomes coins, so the board never gets a main
        // prize that could not be looked up.
        if (SoundDataLogic::getSoundDataList().empty() || main == 0 || !MasterLogic::getSoundMaster(main))
            main = BonusDataLogic::LARGE_COIN;
        BonusDataLogic::addBonusData(BonusDataLogic::makeCardIds(main, 16), BonusDataLogic::makeCardStatuse(16));
        // Read again because adding the board is what gives it an id; onResult later updates the
        // board by this id.
        bonus_id = BonusDataLogic::getCurrentBonusId();
    }

    auto audio = AudioService::Instance();
    audio->PlayBgmCrossFade("puzzle_jazz");

    auto board = BonusDataLogic::getBonusData(bonus_id);
    std::vector<int32_t> cardIds, cardStatuses;
    // Without a board or its lists the vectors stay empty, and the game is still initialised.
    if (board) {
        if (board->cardIds) cardIds = *board->cardIds;
        if (board->cardStatuses) cardStatuses = *board->cardStatuses;
    }
    ConcentrationManager::getInstance()->init(cardIds, cardStatuses, [this](const ResultParam& r) { onResult(r); });

    audio->setBgmVolume(PlayerConfigDataLogic::getBgmVolume());
    audio->setSeVolume(PlayerConfigDataLogic::getSeVolume());
    // Fallback for when the scene's own track is not playing: a random track from the player's
    // playlist.
    if (!audio->IsPlayingBGM()) {
        auto playlist = SoundDataLogic::getPlayListSoundIds();
        if (!playlist.empty()) {
            const int32_t id = BGMLogic::getRandom(playlist);
            if (auto track = MasterLogic::getSoundMaster(id)) {
                audio->PlayBgmCrossFade(track->file_name);
                // Remembered so that leave() can start the same track again on the way out.
                BGMLogic::_last_sound_id_ = id;
            }
        }
    }
    StatusHeaderCanvas::getInstance()->show();
}

// The three tickets are taken for a mismatch as well as for a pair.
void BonusSceneManager::onResult(const ResultParam& result) {
    BonusDataLogic::updateCardStatuses(bonus_id, result.cardStatuses);
    if (result.is_clear) BonusDataLogic::updateStatusCleared(bonus_id);
    PlayerBonusTicketDataLogic::detach(3);
    // Copied because the continuations can run after this call has returned, when the referenced
    // result may be gone.
    const auto ids = result.collectedCardIds;
    const bool cleared = result.is_clear;
    runFailed(ids, [this, ids, cleared] {
        runReward(ids, 0, [this, cleared] { runCleared(cleared, [this] { leave(); }); });
    });
}

void BonusSceneManager::leave() {
    DatabaseManager::i()->saveAll();
    if (BGMLogic::_last_sound_id_ > 0)
        if (auto track = MasterLogic::getSoundMaster(BGMLogic::_last_sound_id_))
            AudioService::Instance()->PlayBgmCrossFade(track->file_name);
    // The callback captures nothing, so it does not need this component to be alive when the delay
    // ends.
    Plover::PloverUtil::wait(0.2f, [] { engine::SceneManager::loadScene(SceneNames::LOBBY); });
}

void BonusSceneManager::runFailed(const std::vector<int32_t>& collectedCardIds, std::function<void()> next) {
    if (!collectedCardIds.empty()) {
        next();
        return;
    }
    AudioService::Instance()->PlaySe("bad_jingle", 1, 1);
    queueDialog(StringManager::get("BONUS_FAILED"), std::move(next));
}

// List order does not matter: with worlds 1, 4 and 2 opened, world 4 sets the prize. Null entries
// are skipped.
double BonusSceneManager::baseReward() {
    int32_t world_id = 0;
    for (const auto& world : WorldDataLogic::getWorldDataList())
        if (world && world->status == WorldDataLogic::STATUS_OPENED && world->world_id > world_id) world_id = world->world_id;
    return WorldDataLogic::makeWorldReward(world_id > 0 ? world_id : 1, 2);
}

void BonusSceneManager::runReward(const std::vector<int32_t>& collectedCardIds, size_t index, std::function<void()> next) {
    if (index >= collectedCardIds.size()) {
        next();
        return;
    }
    const int32_t id = collectedCardIds.front();
    // Ids from FEW_COIN up are coin prizes; lower ones are tried as tracks.
    if (id >= BonusDataLogic::FEW_COIN) {
        const double base = baseReward();
        // With a base of 100, LARGE_COIN pays 300, LOT_COIN 200 and FEW_COIN 100.
        const double amount = id == BonusDataLogic::LARGE_COIN ? base * 3 : id == BonusDataLogic::LOT_COIN ? base * 2 : base;
        // Written as a negation so that NaN is refused along with zero and negative amounts. Ids
        // above LARGE_COIN would otherwise fall through to the base amount.
        if (!(amount > 0) || id > BonusDataLogic::LARGE_COIN) {
            next();
            return;
        }
        // The coins are added before the dialog opens, but the change is announced only on OK.
        PlayerCoinDataLogic::attach(amount);
        queueDialog(StringManager::get("BONUS_REWARD_COIN", std::vector<std::string>{UnitLogic::toUnit(amount)}),
                    [next = std::move(next)] {
                        postCoinChange();
                        next();
                    });
        AudioService::Instance()->PlaySe("coin", 1, 1);
        return;
    }
    // A card that yields no track is passed over without a dialog, and the chain goes on.
    auto track = BonusDataLogic::isMusicCard(id) ? MasterLogic::getSoundMaster(id) : nullptr;
    if (!track) {
        next();
        return;
    }
    SoundDataLogic::addSoundData(id);
    queueDialog(StringManager::get("BONUS_REWARD_MUSIC", std::vector<std::string>{track->sound_name}), std::move(next));
    AudioService::Instance()->PlaySe("scratch_1", 1, 1);
}

// Paid on top of the pair's own prize: with a base of 100, a last pair of LARGE_COIN brings 300 +
// 300 = 600.
void BonusSceneManager::runCleared(bool is_clear, std::function<void()> next) {
    if (!is_clear) {
        next();
        return;
    }
    const double amount = 3 * baseReward();
    PlayerCoinDataLogic::attach(amount);
    queueDialog(StringManager::get("BONUS_CLEAR", std::vector<std::string>{UnitLogic::toUnit(amount)}), [next = std::move(next)] {
        postCoinChange();
        next();
    });
    AudioService::Instance()->PlaySe("complete_brass", 1, 1);
}

void BonusSceneManager::toLobbyScene() { engine::SceneManager::loadScene(SceneNames::LOBBY); }

}  // namespace Quillory
