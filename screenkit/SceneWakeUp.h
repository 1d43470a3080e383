#pragma once

namespace Quillory {

// What the lobby and the game scene do when their objects are created: 30 frames a second
// with vsync off, the save loaded and completed with new-player records, the ad service and
// the statistics started, and the texts in the player's language.
class SceneWakeUp {
public:
    static void run();
};

}  // namespace Quillory
