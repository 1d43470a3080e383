#pragma once
#include <string>

namespace Brakken {

// A font of the sketch's data folder, by its resources path ("Brakken/data/Fonts/NotoSans-Thin").
struct PFont {
    std::string font;
    explicit operator bool() const { return !font.empty(); }
};

}  // namespace Brakken
