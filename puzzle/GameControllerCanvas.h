#pragma once
#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

// The play's control buttons below the board: back to the lobby (after asking) and the line
// mode switch. Built from "Prefabs/GameControllerCanvas".
class GameControllerCanvas : public Plover::ScreenSingleton<GameControllerCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/GameControllerCanvas";
    static constexpr float OFF_ALPHA = 0.3f;

    void init();
    void showGameButtons();
    void hideGameButtons();
    void onClickButton(engine::Ref<engine::GameObject> button);

protected:
    void awake() override;
};

}  // namespace Quillory
