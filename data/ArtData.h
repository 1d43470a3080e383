#pragma once
#include <cstdint>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace Quillory {

// One art the player can see (in "ArtDataList").
class ArtData {
public:
    static constexpr std::string_view TYPE_NAME = "ArtData";
    int32_t art_id = 0;
    // ArtDataLogic::STATUS_LOCKED, STATUS_OPENED or STATUS_CLEARED.
    int32_t status = 0;
    engine::DateTime createdAt;
    // When a status operation last ran on the record.
    engine::DateTime updatedAt;
    // Best star rank, 1 (bronze) to 3 (gold); 0 while never cleared.
    int32_t high_score = 0;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("art_id", self.art_id);
        f("status", self.status);
        f("createdAt", self.createdAt);
        f("updatedAt", self.updatedAt);
        f("high_score", self.high_score);
    }
};

}  // namespace Quillory
