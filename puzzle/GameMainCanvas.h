#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
}

namespace Quillory {

// The main game screen: the art's title above the board, the music caption below it, and
// the white veil and timing of the clear sequence. Built from "Prefabs/GameMainCanvas".
class GameMainCanvas : public Plover::ScreenSingleton<GameMainCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/GameMainCanvas";
    static constexpr float VEIL_ALPHA = 0.3f;
    // The top of the board's card in the world, and the title's distance above it.
    static constexpr float BOARD_TOP = 2.45f;
    static constexpr float TITLE_GAP = 20.f;
    static constexpr float HEADER_CLEARANCE = 116.f;
    // The card's half sizes in the world, where the game buttons sit, and the caption's place
    // at the bottom of the screen when it cannot go under the card.
    static constexpr float BOARD_HALF_SHORT = 2.45f;
    static constexpr float BOARD_HALF_LONG = 3.45f;
    static constexpr float BUTTONS_Y = -5.f;
    static constexpr float BUTTON_HALF = 44.f;
    static constexpr float CAPTION_BOTTOM = 10.f;

    void init();
    void show();
    void render();
    // The clear sequence: veil, confetti, the clear screen over the hidden board and the
    // frame fading in; `callback` runs when the frame is in, 3 s after the start.
    void showClear(std::function<void()> callback);
    void hideClears();

protected:
    // The camera may be framed after the screen shows, and the window may change shape.
    void lateUpdate() override;

private:
    void placeTitle();
    void placeCaption();
    // Design units from the bottom of `parent` to a world point, seen by the main camera.
    float fromBottom(engine::RectTransform& parent, engine::Vec2 world) const;
    engine::Routine clearSequence(std::function<void()> callback);
};

}  // namespace Quillory
