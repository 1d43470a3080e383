#pragma once
#include <memory>
#include <string>

namespace engine {
class Font;
}

namespace Brakken {

// A font of the sketch's data folder and the resources path it was loaded from, which the
// text elements name it by ("Brakken/data/Fonts/NotoSans-Thin").
struct PFont {
    std::shared_ptr<engine::Font> font;
    std::string path;
    explicit operator bool() const { return font != nullptr; }
};

}  // namespace Brakken
