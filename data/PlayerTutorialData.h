#pragma once
#include <string_view>

namespace Quillory {

// The tutorial flag (save key "PlayerTutorialData").
class PlayerTutorialData {
public:
    static constexpr std::string_view TYPE_NAME = "PlayerTutorialData";
    bool drag = false;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("drag", self.drag);
    }
};

}  // namespace Quillory
