/*
 * Hands the lobby's choice of art to the play and leads back to the lobby. The choice is held in
 * static fields, so it outlives the scene change between setting it and starting the play.
 */
#include "puzzle/GameSceneManager.h"

#include "audio/MusicFooterCanvas.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "screenkit/SceneNames.h"
#include "screenkit/StatusHeaderCanvas.h"
#include "puzzle/GameManager.h"
#include "screenkit/SceneWakeUp.h"

ENGINE_REGISTER_COMPONENT(Quillory::GameSceneManager, "GameSceneManager")

namespace Quillory {

void GameSceneManager::setArtId(int32_t art_id, Difficulty difficulty) {
    _cached_art_id_ = art_id;
    _cached_difficulty_ = difficulty;
}

void GameSceneManager::toLobbyScene() { engine::SceneManager::loadScene(SceneNames::LOBBY); }

void GameSceneManager::toLobbySceneNext() { engine::SceneManager::loadScene(SceneNames::LOBBY); }

void GameSceneManager::awake() { SceneWakeUp::run(); }

void GameSceneManager::start() {
    int32_t art_id = _cached_art_id_ == 0 ? FALLBACK_ART_ID : _cached_art_id_;
    // The stored id decides both values: at 0, art 110 is played at VERY_EASY, whatever difficulty
    // is stored.
    Difficulty difficulty = _cached_art_id_ == 0 ? FALLBACK_DIFFICULTY : _cached_difficulty_;
    GameManager::getInstance()->init(art_id, difficulty);
    // Header and footer are shown whether or not the board could be built.
    StatusHeaderCanvas::getInstance()->show();
    MusicFooterCanvas::getInstance()->show();
}

}  // namespace Quillory
