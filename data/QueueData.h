#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Quillory {

// One deferred event, run by the lobby (in "QueueDataList").
class QueueData {
public:
    static constexpr std::string_view TYPE_NAME = "QueueData";
    int32_t id = 0;
    std::string type;
    int32_t value = 0;
    // QueueDataLogic::STATUS_YET or STATUS_DONE.
    int32_t status = 0;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("id", self.id);
        f("type", self.type);
        f("value", self.value);
        f("status", self.status);
    }
};

}  // namespace Quillory
