#pragma once
#include <string>
#include <string_view>

namespace Quillory {

// The player's identity (save key "PlayerData").
class PlayerData {
public:
    static constexpr std::string_view TYPE_NAME = "PlayerData";
    // 32 lowercase hexadecimal digits; empty until the player has been set up.
    std::string uid;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("uid", self.uid);
    }
};

}  // namespace Quillory
