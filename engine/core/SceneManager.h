#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

// Scenes by name, from "Scenes/NAME" in the resources folder ({ "objects": [ nodes ] }).
// A scene change only ever happens between frames: loadScene asks for it, and the frame loop
// performs it after the frame's destroys, when no component list is being walked. Unloading
// destroys every object not marked to survive, then the scene's objects are built.
class SceneManager {
public:
    // Asks for `name`; the last request of a frame wins.
    static void loadScene(const std::string& name);
    static bool hasPendingLoad();
    static const std::string& activeSceneName();

    // Loads the requested scene now; the frame loop calls it at the end of each frame, start-up
    // and tests before the first frame. Within a frame (an update, a routine, a click, a panel)
    // it refuses with an error and the load stays requested for the frame's end. True when a
    // scene was loaded from a valid file; false when nothing was requested, the call was refused,
    // or the file is missing or invalid (then the old scene is unloaded and the new one empty).
    static bool performPendingLoad();
    // How many loads of this process found their scene missing or invalid (a script's run
    // that met one did not do what it was asked).
    static int failedLoads();

    // The scene builder: fills the world from the scene named, false when it cannot. The
    // resources layer installs it, so the core does not depend on layouts.
    using Builder = std::function<bool(const std::string& name)>;
    static void setBuilder(Builder builder);

    // Runs `listener` after each load, with the scene's name, for as long as `owner` lives
    // (an absent owner adds nothing). The id ends it earlier.
    using ListenerId = int;
    static ListenerId addLoadedListener(std::function<void(const std::string&)> listener, Ref<Object> owner);
    static void removeLoadedListener(ListenerId id);
    static int loadedListenerCount();
};

}  // namespace engine
