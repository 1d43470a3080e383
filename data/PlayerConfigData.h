#pragma once
#include <cstdint>
#include <string_view>

namespace Quillory {

// The player's settings (save key "PlayerConfigData").
class PlayerConfigData {
public:
    static constexpr std::string_view TYPE_NAME = "PlayerConfigData";
    float bgm_volume = 0;
    float se_volume = 0;
    // The settings screen's language index; 2 selects Japanese, anything else English.
    int32_t language = 0;
    // Above 0: developer mode.
    int32_t developer_mode = 0;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("bgm_volume", self.bgm_volume);
        f("se_volume", self.se_volume);
        f("language", self.language);
        f("developer_mode", self.developer_mode);
    }
};

}  // namespace Quillory
