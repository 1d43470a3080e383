#pragma once
#include <string>
#include <vector>

#include "Scenery.h"

namespace Picgen {

// Tabletop arrangements lit from the upper left: fruit, flowers, bottles and a tea set.
class StillLifePainter {
public:
    static std::vector<std::string> styles();
    static bool paint(const std::string& style, Scenery& s);

private:
    static void fruitBowl(Scenery& s);
    static void flowerVase(Scenery& s);
    static void bottles(Scenery& s);
    static void teaTable(Scenery& s);
};

}  // namespace Picgen
