#pragma once
#include "tutorial/IState.h"

namespace Quillory {

// The two opening messages, then the board assembling itself but for two tiles.
class StartState : public IState {
public:
    enum Faze { START = 0, START02 = 1, AUTO = 2, NEXT = 3 };
    Faze faze = START;
    float t = 0;

    void enter(TutorialSceneManager& manager) override;
    std::unique_ptr<IState> update(TutorialSceneManager& manager) override;
};

}  // namespace Quillory
