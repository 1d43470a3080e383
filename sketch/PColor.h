#pragma once

namespace Brakken {

// A sketch colour: red, green, blue and alpha in 0..255, as sketches write them.
struct PColor {
    float r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const PColor&) const = default;
};

}  // namespace Brakken
