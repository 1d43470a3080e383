#pragma once
#include <cstdint>
#include <string_view>

namespace Quillory {

// One world the player has met (in "WorldDataList").
class WorldData {
public:
    static constexpr std::string_view TYPE_NAME = "WorldData";
    int32_t world_id = 0;
    // WorldDataLogic::STATUS_CLOSED or STATUS_OPENED.
    int32_t status = 0;
    // Every art of the world has been cleared.
    bool is_clear = false;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("world_id", self.world_id);
        f("status", self.status);
        f("is_clear", self.is_clear);
    }
};

}  // namespace Quillory
