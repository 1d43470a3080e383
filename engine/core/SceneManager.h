#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Scenes by name, from "Scenes/NAME" in the resources folder ({ "objects": [ nodes ] }).
// A load requested during a frame happens at its end: every object not marked to survive is
// destroyed, then the scene's objects are built.
class SceneManager {
public:
    static void loadScene(const std::string& name);
    // Loads at once (start-up, tests); returns false when the scene file is missing or invalid,
    // in which case the old scene has still been unloaded and the new one is empty.
    static bool loadSceneNow(const std::string& name);
    static const std::string& activeSceneName();
    static bool hasPendingLoad();
    // Called by the frame loop at the end of each frame.
    static void performPendingLoad();
    // Runs after each load, with the scene's name (systems and tools listen here).
    static void addLoadedListener(std::function<void(const std::string&)> listener);
};

}  // namespace engine
