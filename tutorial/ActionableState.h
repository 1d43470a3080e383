#pragma once
#include "tutorial/IState.h"

namespace Quillory {

// The player drags one of the two swapped tiles home; then the screen whites out.
class ActionableState : public IState {
public:
    enum Faze { ACTION = 0, WHITEOUT = 1 };
    Faze faze = ACTION;
    float t = 0;

    void enter(TutorialSceneManager& manager) override;
    std::unique_ptr<IState> update(TutorialSceneManager& manager) override;
};

}  // namespace Quillory
