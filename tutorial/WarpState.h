#pragma once
#include "tutorial/IState.h"

namespace Quillory {

// Throws the artworks out from the grid's centre, then leaves for the lobby.
class WarpState : public IState {
public:
    void enter(TutorialSceneManager& manager) override;
    std::unique_ptr<IState> update(TutorialSceneManager& manager) override;
};

}  // namespace Quillory
