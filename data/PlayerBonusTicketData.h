#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quillory {

// Stamps on the bonus stamp card (save key "PlayerBonusTicketData").
class PlayerBonusTicketData {
public:
    static constexpr std::string_view TYPE_NAME = "PlayerBonusTicketData";
    int32_t amount = 0;
    // Part of the file format; never written.
    std::optional<std::string> _cheat_;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("amount", self.amount);
        f("_cheat_", self._cheat_);
    }
};

}  // namespace Quillory
