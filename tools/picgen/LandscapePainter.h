#pragma once
#include <string>
#include <vector>

#include "Scenery.h"

namespace Picgen {

// Mountains, lakes, meadows, forests, villages and deserts at every time of day.
class LandscapePainter {
public:
    static std::vector<std::string> styles();
    static bool paint(const std::string& style, Scenery& s);

private:
    static void mountainLake(Scenery& s, int timeOfDay);
    static void autumnForest(Scenery& s);
    static void winterVillage(Scenery& s);
    static void flowerField(Scenery& s);
    static void desertDunes(Scenery& s);
    static void rollingHills(Scenery& s);
    static void balloons(Scenery& s);
    static void waterfall(Scenery& s);
};

}  // namespace Picgen
