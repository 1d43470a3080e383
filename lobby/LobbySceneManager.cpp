/*
 * Runs the lobby scene from its start: brings the player's records up to date, works through
 * queued events one at a time, starts the music and shows the world of the latest change. The
 * order in start() matters, as checkWorldClear() queues events that IRQueue() then reads, and the
 * records are saved before the first event is shown. An event moves the queue on by calling the
 * continuation it was given, often from a dialog's callback long after start() has returned.
 */
#include "lobby/LobbySceneManager.h"

#include "audio/AudioService.h"
#include "audio/MusicFooterCanvas.h"
#include "data/ArtDataLogic.h"
#include "data/UserPictureDataLogic.h"
#include "data/BGMLogic.h"
#include "data/BonusDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/QueueDataLogic.h"
#include "data/QueueTypes.h"
#include "data/SoundDataLogic.h"
#include "data/UnitLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "foundation/Notifications.h"
#include "lobby/BonusStampCanvas.h"
#include "screenkit/DialogManager.h"
#include "screenkit/HandOffNotice.h"
#include "lobby/LobbyMainCanvas.h"
#include "screenkit/SceneNames.h"
#include "screenkit/StatusHeaderCanvas.h"
#include "lobby/TutorialCanvas.h"
#include "lobby/WorldSelectCanvas.h"
#include "master/MasterLogic.h"
#include "master/StringManager.h"
#include "puzzle/GameSceneManager.h"
#include "screenkit/SceneWakeUp.h"
#include "services/AnalyticsLogic.h"
#include "services/AppDefine.h"
#include "engine/platform/Device.h"
#include "services/SlackLogic.h"

ENGINE_REGISTER_COMPONENT(Quillory::LobbySceneManager, "LobbySceneManager")

namespace Quillory {

namespace {

int32_t clearedArtCount(int32_t world_id) {
    int32_t cleared = 0;
    for (const auto& art : ArtDataLogic::getArtDataList(world_id))
        if (art && art->status == ArtDataLogic::STATUS_CLEARED) ++cleared;
    return cleared;
}

// A world without a master falls back to page 1, so world select still has a page to open.
int32_t pageOf(int32_t world_id) {
    auto master = MasterLogic::getWorldMaster(world_id);
    return master ? master->page_id : 1;
}

}  // namespace

// Searched anew on each call, not stored. The result is empty when no lobby is loaded, so callers
// have to test it.
engine::Ref<LobbySceneManager> LobbySceneManager::current() {
    for (engine::GameObject* root : engine::World::get().roots())
        if (auto found = root->getComponentInChildren<LobbySceneManager>(false)) return found;
    return {};
}

void LobbySceneManager::awake() { SceneWakeUp::run(); }

void LobbySceneManager::start() {
    if (!booted) {
        booted = true;
        SlackLogic::info("BOOT.");
    }
    checkWorldClear();
    openWorlds();
    ArtDataLogic::initializeWorldArtData();
    addFreeMusic();
    DatabaseManager::i()->saveAll();

    // Runs once no event is left: at once with an empty queue, otherwise after the last dialog is
    // answered. The lines below do not wait for it, so the lobby is drawn behind the first event.
    IRQueue([] {
        QueueDataLogic::removeListStatusDone();
        BonusDataLogic::removeListStatusCleared();
    });

    startMusic();
    render();

    // The hint comes back at each lobby start until one art is cleared. Only ArtDataLogic's
    // records are asked here, not the player's own pictures.
    bool anyCleared = false;
    for (const auto& art : ArtDataLogic::getArtDataList())
        if (art && art->status == ArtDataLogic::STATUS_CLEARED) anyCleared = true;
    if (!anyCleared) {
        TutorialCanvas::Param hint;
        hint.title = StringManager::get("TUTORIAL_TITLE");
        hint.body = StringManager::get("TUTORIAL_BODY");
        TutorialCanvas::getInstance()->show(hint);
    }
}

// The stored flag makes this happen once for a world: after setIsClear() the first check skips it,
// so its reward is not queued again.
void LobbySceneManager::checkWorldClear() {
    for (const auto& world : WorldDataLogic::getWorldDataList()) {
        if (!world || world->is_clear) continue;
        const auto arts = MasterLogic::getArtMasterList(world->world_id);
        // A world with 10 arts passes at 10 cleared, not at 9. The empty check is needed because 0
        // of 0 would otherwise count as clear.
        if (arts.empty() || clearedArtCount(world->world_id) < int32_t(arts.size())) continue;
        WorldDataLogic::setIsClear(world->world_id);
        QueueDataLogic::addQueueData(QueueTypes::WORLD_CLEAR, world->world_id);
        AnalyticsLogic::eventWorldClear(world->world_id);
        // Counted after the flag is set, so the world just cleared is included. The exact
        // comparison queues the review at the third clear world only, not at each one after it.
        int32_t clearWorlds = 0;
        for (const auto& w : WorldDataLogic::getWorldDataList())
            if (w && w->is_clear) ++clearWorlds;
        if (clearWorlds == 3) QueueDataLogic::addQueueData(QueueTypes::REVIEW, 3);
    }
}

// Adds a record for each world of the master list that has none, and passes over worlds already
// open.
void LobbySceneManager::openWorlds() {
    for (const auto& master : MasterLogic::getWorldMasterList()) {
        if (!master) continue;
        auto record = WorldDataLogic::getWorldData(master->world_id);
        if (!record)
            WorldDataLogic::addWorldData(master->world_id);
        else if (record->status == WorldDataLogic::STATUS_OPENED)
            continue;
        // New records reach this line too, so a world with this price is added and opened in the
        // same pass.
        if (master->price_id == 1) WorldDataLogic::toStatusOpened(master->world_id);
    }
}

// Looking for an existing record keeps a track from being added again at each lobby start.
void LobbySceneManager::addFreeMusic() {
    for (const auto& track : MasterLogic::getSoundMasterList())
        if (track && track->world_clear_count <= 0 && !SoundDataLogic::getSoundData(track->sound_id))
            SoundDataLogic::addSoundData(track->sound_id);
}

void LobbySceneManager::startMusic() {
    auto audio = AudioService::Instance();
    audio->setBgmVolume(PlayerConfigDataLogic::getBgmVolume());
    audio->setSeVolume(PlayerConfigDataLogic::getSeVolume());
    // Chosen once a process: every later lobby start comes back to the same track.
    if (BGMLogic::_last_sound_id_ == 0) {
        // Kept only when above 0. With no track to choose, the stored id stays 0 and the next
        // lobby start tries again.
        const int32_t id = BGMLogic::getRandom(SoundDataLogic::getPlayListSoundIds());
        if (id > 0) BGMLogic::_last_sound_id_ = id;
    }
    if (BGMLogic::_last_sound_id_ > 0)
        if (auto track = MasterLogic::getSoundMaster(BGMLogic::_last_sound_id_)) audio->PlayBgmCrossFade(track->file_name);
}

// Follows the latest change: the newest own picture if it was changed after the newest art,
// otherwise the world of the newest art that can be shown.
void LobbySceneManager::render() {
    int32_t world_id = 0;
    const auto updated = ArtDataLogic::getArtDataListUpdated();
    // Back from a picture of the player's own that was the last thing to change: its world.
    std::shared_ptr<UserPictureData> newestOwn;
    for (const auto& picture : UserPictureDataLogic::getList())
        if (!newestOwn || picture->updatedAt > newestOwn->updatedAt) newestOwn = picture;
    // Only the front of the list is compared, which relies on getArtDataListUpdated() putting the
    // newest first. At equal times the world's art wins.
    if (newestOwn && (updated.empty() || !updated.front() || newestOwn->updatedAt > updated.front()->updatedAt)) {
        auto main = LobbyMainCanvas::getInstance();
        main->show(UserPictureDataLogic::WORLD_ID);
        // Has to follow show(), which clears the selection and would otherwise leave the first
        // picture selected.
        main->selectArt(newestOwn->picture_id);
        StatusHeaderCanvas::getInstance()->show();
        MusicFooterCanvas::getInstance()->show();
        return;
    }
    // Stops at the first art whose world has a record and is not closed. If none fits, world_id
    // stays 0 and show() opens world select.
    for (const auto& art : updated) {
        auto master = art ? MasterLogic::getArtMaster(art->art_id) : nullptr;
        auto world = master ? WorldDataLogic::getWorldData(master->world_id) : nullptr;
        if (world && world->status != WorldDataLogic::STATUS_CLOSED) {
            world_id = world->world_id;
            break;
        }
    }
    LobbyMainCanvas::getInstance()->show(world_id);
    StatusHeaderCanvas::getInstance()->show();
    MusicFooterCanvas::getInstance()->show();
}

// Handles the first waiting event and calls itself again from the continuation. The ids are read
// anew each time, so an event has to be marked done before its continuation runs, or it would come
// up again without end.
void LobbySceneManager::IRQueue(std::function<void()> final) {
    const auto ids = QueueDataLogic::getYetIds();
    if (ids.empty()) {
        if (final) final();
        return;
    }
    execQueue(ids.front(), [this, final = std::move(final)] { IRQueue(final); });
}

void LobbySceneManager::execQueue(int32_t queue_id, std::function<void()> next) {
    auto record = QueueDataLogic::getData(queue_id);
    if (!record) {
        Log::warning("Queue record " + std::to_string(queue_id) + " is missing; skipped");
        QueueDataLogic::updateStatusDone(queue_id);
        next();
        return;
    }
    if (record->type == QueueTypes::WORLD_CLEAR) {
        const int32_t world_id = record->value;
        const double reward = WorldDataLogic::makeWorldClearReward(world_id);
        auto master = MasterLogic::getWorldMaster(world_id);
        DialogManager::Param dialog;
        dialog.body = StringManager::get("WORLD_CLEAR_TICKER",
                                         std::vector<std::string>{master ? master->world_name : "", UnitLogic::toUnit(reward)});
        dialog.buttons = {StringManager::get("OK")};
        // The queue goes on only after two steps: the dialog is closed, and then a world is
        // entered in world select.
        dialog.callback = [world_id, next](int) {
            engine::NotificationCenter::defaultCenter().post({}, Notifications::ON_CHANGE_COIN_DATA);
            WorldSelectCanvas::getInstance()->show(pageOf(world_id), world_id, [next](int32_t entered) {
                LobbyMainCanvas::getInstance()->show(entered);
                next();
            });
        };
        DialogManager::getInsntace()->add(std::move(dialog));
        // Paid out, marked done and saved while the dialog is still open, so closing the game at
        // that point neither loses the reward nor pays it twice. The coin display is told only
        // when the dialog is answered.
        PlayerCoinDataLogic::attach(reward);
        QueueDataLogic::updateStatusDone(queue_id);
        DatabaseManager::i()->saveAll();
        AudioService::Instance()->PlaySe("complete_brass", 1, 1);
        return;
    }
    if (record->type == QueueTypes::ATTACH_BONUSTICKET) {
        // Read before the tickets are added, as the stamps run from the old amount to the new: 3
        // with a value of 2 shows 3 to 5.
        const int32_t from = PlayerBonusTicketDataLogic::getAmount();
        PlayerBonusTicketDataLogic::attach(record->value);
        QueueDataLogic::updateStatusDone(queue_id);
        DatabaseManager::i()->saveAll();
        BonusStampCanvas::getInstance()->show(from, from + record->value, [this, next] {
            BonusStampCanvas::getInstance()->hide();
            if (PlayerBonusTicketDataLogic::getAmount() < PlayerBonusTicketDataLogic::getMax())
                next();
            else
                toBonusScene();  // the rest of the queue waits for the next lobby start
        });
        return;
    }
    if (record->type == QueueTypes::REVIEW) {
        DialogManager::Param dialog;
        dialog.title = StringManager::get("REVIEW_DIALOG_TITLE");
        dialog.body = StringManager::get("REVIEW_DIALOG_MESSAGE");
        dialog.buttons = {StringManager::get("REVIEW_DIALOG_STORE"), StringManager::get("REVIEW_DIALOG_NG")};
        // The continuation runs for either button and also when the store page cannot be opened,
        // so the queue does not stall here.
        dialog.callback = [next](int index) {
            if (index == 0 && !engine::Device::openURL(AppDefine::STORE_URL()))
                HandOffNotice::cannotOpen(HandOffNotice::Tool::Browser, AppDefine::STORE_URL());
            next();
        };
        DialogManager::getInsntace()->add(std::move(dialog));
        // Marked done without waiting for the answer, so the question is not repeated if the game
        // is closed while it shows.
        QueueDataLogic::updateStatusDone(queue_id);
        DatabaseManager::i()->saveAll();
        return;
    }
    // No other type is ever written; one from a newer build must not stall the queue.
    Log::warning("Unknown queue event '" + record->type + "'; skipped");
    QueueDataLogic::updateStatusDone(queue_id);
    next();
}

// Loading the scene again runs start() anew, with its checks and whatever is left in the queue.
void LobbySceneManager::reloadLobbyScene() { engine::SceneManager::loadScene(SceneNames::LOBBY); }

// The art and difficulty are handed to GameSceneManager before the load, so that they are in place
// when the game scene starts.
void LobbySceneManager::toGameScene(int32_t art_id, Difficulty difficulty) {
    GameSceneManager::setArtId(art_id, difficulty);
    engine::SceneManager::loadScene(SceneNames::GAME);
}

void LobbySceneManager::toBonusScene() { engine::SceneManager::loadScene(SceneNames::BONUS); }
void LobbySceneManager::toBootScene() { engine::SceneManager::loadScene(SceneNames::BOOT); }
void LobbySceneManager::toGalleryScene() { engine::SceneManager::loadScene(SceneNames::GALLERY); }

}  // namespace Quillory
