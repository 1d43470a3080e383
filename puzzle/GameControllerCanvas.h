#pragma once
#include "engine/core/Component.h"

namespace Quillory {

// The play's control buttons below the board: back to the lobby (after asking) and the line
// mode switch. Built from "Prefabs/GameControllerCanvas".
class GameControllerCanvas : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/GameControllerCanvas";
    static constexpr float OFF_ALPHA = 0.3f;

    static engine::Ref<GameControllerCanvas> getInstance();
    void init();
    void showGameButtons();
    void hideGameButtons();
    void onClickButton(engine::Ref<engine::GameObject> button);

protected:
    void awake() override;

private:
    static inline engine::Ref<GameControllerCanvas> instance_;
};

}  // namespace Quillory
