#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace Quillory {

// The first scene's manager: asks for consent to the privacy policy once, then sends a new
// player to the tutorial and everyone else to the lobby.
class BootSceneManager : public engine::Component {
public:
    // The consent dialog, in English, which stays up after a press: the privacy button opens
    // the policy and leaves it there; accepting stores the consent and runs `callback`.
    void showGDPRDialog(std::function<void()> callback);
    // Loads the save and, after 0.2 s, "Lobby" for a known player or "Tutorial".
    void toLobby();

protected:
    void awake() override;
    void start() override;
};

}  // namespace Quillory
