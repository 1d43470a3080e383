#pragma once
#include <cstdint>

namespace Quillory {

// The analytics events of the game, each sent once for the current player id; replies are
// ignored.
class AnalyticsLogic {
public:
    static void eventInstall();
    static void eventArtClear(int32_t art_id);
    static void eventWorldClear(int32_t world_id);
};

}  // namespace Quillory
