#pragma once
#include <cstdint>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace Quillory {

// An art paid for with a play ticket and not yet cleared (in "ArtTicketDataList").
class ArtTicketData {
public:
    static constexpr std::string_view TYPE_NAME = "ArtTicketData";
    int32_t art_id = 0;
    // When the ticket was spent.
    engine::DateTime createdAt;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("art_id", self.art_id);
        f("createdAt", self.createdAt);
    }
};

}  // namespace Quillory
