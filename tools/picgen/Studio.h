#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

namespace Picgen {

// Every artwork style by name, whatever painter draws it.
class Studio {
public:
    static std::vector<std::string> styles();
    static bool knows(const std::string& style);
    // Paints `style` over the whole canvas; false for a style no painter knows.
    static bool paint(const std::string& style, uint64_t seed, Canvas& canvas);
};

}  // namespace Picgen
