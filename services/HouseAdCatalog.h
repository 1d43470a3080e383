#pragma once

namespace Quillory {

// The house ads of the desktop build: the game's own features, in the current text language,
// drawn in "Prefabs/HouseAdCanvas".
class HouseAdCatalog {
public:
    static constexpr const char* TEMPLATE = "Prefabs/HouseAdCanvas";
    // Hands the layout and the creatives to the ad network (again after a language change).
    static void registerContent();
};

}  // namespace Quillory
