#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Quillory {

// Coins (save key "PlayerCoinData"); always a whole number.
class PlayerCoinData {
public:
    static constexpr std::string_view TYPE_NAME = "PlayerCoinData";
    double amount = 0;
    // A shadow text of the amount for an integrity check; written on attach, never read.
    std::optional<std::string> _cheat_;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("amount", self.amount);
        f("_cheat_", self._cheat_);
    }
};

}  // namespace Quillory
