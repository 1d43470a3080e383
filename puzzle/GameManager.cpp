/*
 * Carries one play from the chosen art to its recorded clear. Starting it builds the board, picks
 * the music, shows the screens and frames the camera; a clock then runs in the play record until
 * the clear. The clear fixes rank and reward, and the rest follows by callbacks: the main canvas
 * plays its sequence, the result dialog opens, and its answer pays the coins and writes the
 * records. A player's own picture takes the same path but skips payment, tickets and reports.
 */
#include "puzzle/GameManager.h"

#include "audio/AudioService.h"
#include "data/ArtDataLogic.h"
#include "data/ArtTicketDataLogic.h"
#include "data/BGMLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/QueueDataLogic.h"
#include "data/QueueTypes.h"
#include "data/UserPictureDataLogic.h"
#include "data/SoundDataLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "foundation/AspectCamera.h"
#include "foundation/Notifications.h"
#include "foundation/Singletons.h"
#include "screenkit/EffectCanvas.h"
#include "screenkit/StatusHeaderCanvas.h"
#include "master/ArtMaster.h"
#include "master/MasterLogic.h"
#include "master/SoundMaster.h"
#include "puzzle/GameBoardBuilder.h"
#include "puzzle/GameBoardManager.h"
#include "puzzle/GameClearCanvas.h"
#include "puzzle/GameControllerCanvas.h"
#include "puzzle/GameData.h"
#include "puzzle/GameMainCanvas.h"
#include "puzzle/ResultDialogCanvas.h"
#include "puzzle/ScoreLogic.h"
#include "services/AnalyticsLogic.h"
#include "services/SlackLogic.h"

ENGINE_REGISTER_COMPONENT(Quillory::GameManager, "GameManager")

namespace Quillory {

using engine::Ref;

Ref<GameManager> GameManager::getInstance() { return Plover::namedInstance<GameManager>(instance_, "GAME_MANAGER", false); }

void GameManager::update() {
    // Stops at status 1, so the time shown in the result is the one the rank was judged from.
    if (gameData && gameData->status != 1) gameData->t += engine::Time::deltaTime();
}

bool GameManager::init(int32_t art_id, Difficulty difficulty) {
    ownPicture = UserPictureDataLogic::isUserPictureId(art_id);
    // Stays null for a player's picture, so later uses of artMaster must check it.
    artMaster = ownPicture ? nullptr : MasterLogic::getArtMaster(art_id);
    gameData = std::make_shared<GameData>();
    // The record is filled before the checks below, so gameData is set even when init returns
    // false.
    gameData->art_id = artMaster ? artMaster->art_id : art_id;
    gameData->difficulty = difficulty;
    if (ownPicture && !UserPictureDataLogic::find(art_id)) {
        Log::error("GameManager.init: the player has no picture " + std::to_string(art_id) + "; no board");
        return false;
    }
    if (!artMaster && !ownPicture) {
        Log::error("GameManager.init: art " + std::to_string(art_id) + " is not in the art master; no board");
        return false;
    }
    // The last check before anything on screen changes: a failed start shows no board, buttons or
    // title.
    auto board = GameBoardBuilder::build(art_id, difficulty);
    if (!board) {
        Log::error("GameManager.init: art " + std::to_string(art_id) + " has no picture; no board");
        return false;
    }
    bool vertical = board->vertical;
    GameBoardManager::getInstance()->init(board->boxDataList, board->tileDataList);
    GameControllerCanvas::getInstance()->showGameButtons();

    int32_t sound_id = BGMLogic::getRandom(SoundDataLogic::getPlayListSoundIds());
    // An id of 0 or less means no track was drawn: sound_id stays 0, no new music is started and
    // the caption stays empty.
    if (sound_id > 0) {
        BGMLogic::_last_sound_id_ = sound_id;
        gameData->sound_id = sound_id;
        if (auto sound = MasterLogic::getSoundMaster(sound_id)) AudioService::Instance()->PlayBgmCrossFade(sound->file_name);
    }

    // Must follow the choice of music, because showing the canvas writes the track's name into the
    // caption.
    GameMainCanvas::getInstance()->show();

    if (auto camera = engine::Camera::main()) {
        auto aspect = camera->gameObject().getComponent<AspectCamera>();
        float size = vertical ? PORTRAIT_CAMERA_SIZE : LANDSCAPE_CAMERA_SIZE;
        // With an AspectCamera the size goes through it, and it is told to recompute; otherwise
        // the camera's own size is set directly.
        if (aspect) {
            aspect->size = size;
            aspect->updateScreenRate();
        } else {
            camera->orthographicSize = size;
        }
        // An upright board is centred on (-1, -1), so the camera moves there. The title and
        // caption follow, as they are placed again each frame.
        if (vertical) camera->transform().setPosition({-1, -1, -10});
    }
    // Reports are about the game's own arts; the player's pictures stay private.
    if (!ownPicture) SlackLogic::info("PUZZLE_START.art_id=" + std::to_string(gameData->art_id));
    return true;
}

void GameManager::clear() {
    // A second call finds status 1 and returns, so the reward is not worked out twice, nor the
    // ticket queued twice.
    if (!gameData || gameData->status == 1) return;
    gameData->status = 1;
    score = ScoreLogic::judgeScore(gameData->t);
    int32_t world_id = artMaster ? artMaster->world_id : 0;
    // A picture of the player's own pays nothing and stamps nothing, so it cannot be farmed.
    attachCoin = ownPicture ? 0
                            : WorldDataLogic::makeDifficutyReward(WorldDataLogic::makeWorldReward(world_id, score),
                                                                  gameData->difficulty);
    if (!ownPicture) {
        QueueDataLogic::addQueueData(QueueTypes::ATTACH_BONUSTICKET, 1);
        ArtTicketDataLogic::removeTicketData(gameData->art_id);
    }
    AudioService::Instance()->PlaySe("jinglecinema", 1, 1);
    // Hidden before the sequence starts, so the player cannot leave or switch line mode through
    // these buttons while it runs.
    GameControllerCanvas::getInstance()->hideGameButtons();
    GameBoardManager::getInstance()->closeUpTiles();
    // The callback runs seconds later, when the scene and this manager may be gone, so the Ref is
    // tested before use.
    Ref<GameManager> self(this);
    GameMainCanvas::getInstance()->showClear([self] {
        if (self) self->openResultDialog();
    });
    if (!ownPicture) SlackLogic::info("PUZZLE_CLEAR.art_id=" + std::to_string(gameData->art_id));
}

void GameManager::openResultDialog() {
    ResultRequest request;
    request.art_id = gameData->art_id;
    request.score = score;
    request.reward_coin = attachCoin;
    // Tells the dialog that a player's own picture has no reward to offer.
    request.can_reward = !ownPicture;
    request.time = gameData->t;
    request.move = gameData->hand_count;
    Ref<GameManager> self(this);
    request.callback = [self](const ResultResponse& response) {
        if (self) self->onResultClosed(response);
    };
    auto dialog = ResultDialogCanvas::getInsntace();
    if (!dialog) return;
    dialog->show(std::move(request));
    dialog->stars(score);
}

void GameManager::onResultClosed(const ResultResponse& response) {
    // Own pictures keep their rank and time in their own records, then go straight to the clear
    // screen's buttons.
    if (ownPicture) {
        UserPictureDataLogic::recordClear(gameData->art_id, score, gameData->t);
        DatabaseManager::i()->saveAll();
        GameClearCanvas::getInstance()->showButtons();
        return;
    }
    // Pays the amount the dialog answers with, not attachCoin, which was only its starting figure.
    PlayerCoinDataLogic::attach(response.result_coin);
    engine::NotificationCenter::defaultCenter().post(Ref<engine::Object>(this), Notifications::ON_CHANGE_COIN_DATA);
    int32_t art_id = gameData->art_id;
    // Must be read before the status changes on the next line; afterwards it would be true for a
    // first clear too, and the analytics event at the end would not be sent.
    bool clearedBefore = ArtDataLogic::getArtStatus(art_id) == ArtDataLogic::STATUS_CLEARED;
    ArtDataLogic::toStatusCleared(art_id);
    // The stored score only rises: with 2 on record, a 3 replaces it, while a 1 or another 2
    // writes nothing.
    if (ArtDataLogic::getHighScore(art_id) < score) ArtDataLogic::updateHighScore(art_id, score);
    // One save covers coins, status and high score, and comes before the coin effect so that the
    // records do not wait for it.
    DatabaseManager::i()->saveAll();
    // The coins fly to the icon in the status header, so without a header the effect is skipped;
    // the payment is already made.
    if (auto header = StatusHeaderCanvas::getInstance())
        EffectCanvas::getInsntace()->showCoins(response.result_coin, response.used_movie ? 3 : 1,
                                               header->gameObject().find("Window/Header/CoinContainer/Image"));
    GameClearCanvas::getInstance()->showButtons();
    if (!clearedBefore) AnalyticsLogic::eventArtClear(art_id);
}

}  // namespace Quillory
