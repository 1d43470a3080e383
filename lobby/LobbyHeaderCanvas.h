#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

// A world's information over the lobby: its name, how many of its arts are cleared, and a
// star once the world is clear. Built from "Prefabs/LobbyHeaderCanvas", hidden until a world
// is given.
class LobbyHeaderCanvas : public Plover::ScreenSingleton<LobbyHeaderCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/LobbyHeaderCanvas";

    int32_t world_id = 0;

    void init();

    void show(int32_t world_id);
    // Shows the stored world again, if there is one.
    void show();
    using ScreenSingleton::hide;
};

}  // namespace Quillory
