#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"
#include "data/Difficulty.h"

namespace engine {
class FileChooser;
class Sprite;
}

namespace Quillory {

// The lobby's main screen for one world: the selected art large with its frame, name and
// description, the action button that spends a play ticket and starts the puzzle, and a
// horizontal list of the world's arts with their clear state and best rank. Built from
// "Prefabs/LobbyMainCanvas"; the ticket rules of a puzzle start live here. The world of the
// player's own pictures shows them the same way, with a row that adds one (or a picture file
// dropped onto the window), a button that removes the selected one, and no tickets.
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
    ~LobbyMainCanvas() override;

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
    // The world of the player's own pictures is shown.
    bool showsOwnPictures() const;
    // Opens the desktop's file chooser, or says to drop a file where there is none.
    void chooseOwnPicture();
    // The screen that makes a picture file into one of the player's own; the world of their
    // pictures opens with it once it is added.
    void addOwnPicture(const std::filesystem::path& file);
    // The row id of the "add your picture" row in the list.
    static constexpr int32_t ADD_ROW = -1;

protected:
    void awake() override;
    // The controller's Start opens the settings, as the settings button does while it can be pressed.
    void update() override;

private:
    void openWorldSelect(int32_t page_id, int32_t marked_world_id);
    std::vector<int32_t> listedIds() const;
    void buildAddRow();
    void confirmRemove(int32_t picture_id);
    std::unique_ptr<engine::FileChooser> chooser_;
    float actionTextLeft_ = -1;
    void buildRow(int32_t art_id);
    void resetScroll();
    // The selected art's row scrolled into the list's view.
    void revealSelected();
};

}  // namespace Quillory
