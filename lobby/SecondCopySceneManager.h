#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Quillory {

// The scene a copy of the game runs when another copy already owns the data folder: one dialog
// in the player's language saying so, and the program ends with status 1 when it is dismissed
// (or the window is closed). This copy saves nothing, so playing on would lose everything.
class SecondCopySceneManager : public engine::Component {
public:
    static constexpr const char* SCENE = "SecondCopy";
    static constexpr int EXIT_CODE = 1;

    // Sets the text language from the saved setting (read only), or from the desktop's
    // language for a player who has none yet.
    static void useThePlayersLanguage();
    // The notice as one line, for standard error in a run without a window.
    static std::string noticeLine();

protected:
    void awake() override;
    void start() override;
};

}  // namespace Quillory
