#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace Quillory {

// Play tickets (save key "PlayerTicketData").
class PlayerTicketData {
public:
    static constexpr std::string_view TYPE_NAME = "PlayerTicketData";
    int32_t amount = 0;
    // A shadow text of the amount for an integrity check; written on attach, never read.
    std::optional<std::string> _cheat_;
    // The moment from which the next ticket heals.
    engine::DateTime healedAt;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("amount", self.amount);
        f("_cheat_", self._cheat_);
        f("healedAt", self.healedAt);
    }
};

}  // namespace Quillory
