#pragma once

namespace Quillory {

// The names the puzzle game's scenes are loaded by (their layouts are resources/Scenes/<name>).
class SceneNames {
public:
    static constexpr const char* BOOT = "Boot";
    static constexpr const char* TUTORIAL = "Tutorial";
    static constexpr const char* LOBBY = "Lobby";
    static constexpr const char* GAME = "Game";
    static constexpr const char* BONUS = "Bonus";
    static constexpr const char* GALLERY = "Gallery";
};

}  // namespace Quillory
