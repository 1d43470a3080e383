#include "puzzle/GameSceneManager.h"

#include "audio/MusicFooterCanvas.h"
#include "data/DatabaseManager.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/StatsService.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "master/LanguageLogic.h"
#include "master/StringManager.h"
#include "lobby/StatusHeaderCanvas.h"
#include "puzzle/GameManager.h"
#include "services/ADService.h"

ENGINE_REGISTER_COMPONENT(Quillory::GameSceneManager, "GameSceneManager")

namespace Quillory {

void GameSceneManager::setArtId(int32_t art_id, Difficulty difficulty) {
    _cached_art_id_ = art_id;
    _cached_difficulty_ = difficulty;
}

void GameSceneManager::toLobbyScene() { engine::SceneManager::loadScene("Lobby"); }

void GameSceneManager::toLobbySceneNext() { engine::SceneManager::loadScene("Lobby"); }

void GameSceneManager::awake() {
    engine::Time::setTargetFrameRate(30);
    engine::Time::setVSync(false);
    auto database = DatabaseManager::i();
    database->loadAll();
    database->initializeDataList();
    ADService::getInstance()->init(PlayerConfigDataLogic::isDeveloper());
    StatsService::getInstance()->init();
    StringManager::Instance()->setLang(LanguageLogic::getLanguage(PlayerConfigDataLogic::getLanguage()));
}

void GameSceneManager::start() {
    int32_t art_id = _cached_art_id_ == 0 ? FALLBACK_ART_ID : _cached_art_id_;
    Difficulty difficulty = _cached_art_id_ == 0 ? FALLBACK_DIFFICULTY : _cached_difficulty_;
    GameManager::getInstance()->init(art_id, difficulty);
    StatusHeaderCanvas::getInstance()->show();
    MusicFooterCanvas::getInstance()->show();
}

}  // namespace Quillory
