#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace engine {
class Sprite;
}

namespace Quillory {

// The clear screen: the finished picture where the board was, in the frame of its rank, with
// its title and description, and the share, info and next buttons. Built from
// "Prefabs/GameClearCanvas".
class GameClearCanvas : public Plover::ScreenSingleton<GameClearCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/GameClearCanvas";
    static constexpr float FRAME_FADE = 0.5f;

    void init();
    void render(int32_t art_id);
    void hidebuttons();
    void showButtons();
    void onClickButton(engine::Ref<engine::GameObject> button);
    static std::shared_ptr<engine::Sprite> getFrameSprite(int32_t art_id, int32_t rank);
    // "Sprites/Parts/Game_artFrame_<rank>_port" or "_land".
    static std::string getFramePath(int32_t art_id, int32_t rank);

protected:
    void awake() override;

private:
    engine::Ref<engine::GameObject> wrapper() const;
    // Lays the panel over the board's place on screen, so the picture replaces the pieces.
    void placeOverBoard(const engine::Ref<engine::GameObject>& panel, bool vertical);
};

}  // namespace Quillory
