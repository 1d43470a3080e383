/*
 * Starts the art burst on entry and leaves through finish in its callback; update hands over no
 * successor.
 */
#include "tutorial/WarpState.h"

#include "tutorial/TutorialSceneManager.h"

namespace Quillory {

void WarpState::enter(TutorialSceneManager& manager) {
    manager.artEffect([&manager] { manager.finish(); });
}

std::unique_ptr<IState> WarpState::update(TutorialSceneManager&) { return nullptr; }

}  // namespace Quillory
