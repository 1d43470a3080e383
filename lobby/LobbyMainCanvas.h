#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"
#include "data/Difficulty.h"

namespace engine {
class Sprite;
}

namespace Quillory {

// The lobby's main screen for one world: the selected art large with its frame, name and
// description, the action button that spends a play ticket and starts the puzzle, and a
// horizontal list of the world's arts with their clear state and best rank. Built from
// "Prefabs/LobbyMainCanvas"; the ticket rules of a puzzle start live here.
class LobbyMainCanvas : public Plover::ScreenSingleton<LobbyMainCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/LobbyMainCanvas";

    struct Node {
        int32_t art_id = 0;
        engine::Ref<engine::GameObject> sceneObject;
    };

    // The root's first child, held from init: callers read it as a field.
    engine::Ref<engine::GameObject> window;
    int32_t world_id = 0;
    int32_t selected_art_id = 0;  // 0: the next render chooses
    std::vector<Node> nodeList;

    void init();

    // A positive world is shown with its first unfinished art; 0 opens world select first.
    void show(int32_t world_id);
    void onClickButton(engine::Ref<engine::GameObject> button);
    void render();
    void renderMainContainer();
    void renderScrollContainer();
    // The action button: starts with an art ticket or a play ticket, else offers the video.
    void enterArt(int32_t art_id);
    void enterArt(int32_t art_id, Difficulty difficulty);
    void ticketEffect(std::function<void()> callback);
    // An interstitial when one is due and ready, then `callback`; otherwise `callback` at once.
    void interstitial(std::function<void()> callback);
    static std::shared_ptr<engine::Sprite> getFrameSprite(int32_t art_id, int32_t rank);
    void selectArt(int32_t art_id);

protected:
    void awake() override;
    // The controller's Start opens the settings, as the settings button does while it can be pressed.
    void update() override;

private:
    void openWorldSelect(int32_t page_id, int32_t marked_world_id);
    void buildRow(int32_t art_id);
    void resetScroll();
};

}  // namespace Quillory
