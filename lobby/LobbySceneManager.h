#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "data/Difficulty.h"

namespace Quillory {

// The manager of the "Lobby" scene, the hub every other scene returns to. Its start brings
// progress up to date (worlds cleared and opened, arts opened, free music), shows the lobby's
// screens and works through the deferred event queue one event at a time: stamps, world-clear
// rewards and the review request. It owns the scene changes that leave the lobby.
class LobbySceneManager : public engine::Component {
public:
    // Set on the first lobby start of the process, never reset.
    static inline bool booted = false;

    // The one manager of the loaded lobby scene, or absent.
    static engine::Ref<LobbySceneManager> current();

    void reloadLobbyScene();
    // Hands the art and difficulty to the game scene and loads it.
    void toGameScene(int32_t art_id, Difficulty difficulty);
    void toBonusScene();
    void toBootScene();
    void toGalleryScene();
    // Runs every waiting event in stored order, each after the previous one finished, then
    // `final`. An event that never finishes leaves the rest for the next lobby start.
    void IRQueue(std::function<void()> final);
    void execQueue(int32_t queue_id, std::function<void()> next);
    void render();

protected:
    void awake() override;
    void start() override;

private:
    void checkWorldClear();
    void openWorlds();
    void addFreeMusic();
    void startMusic();
};

}  // namespace Quillory
