#pragma once
#include <string>
#include <vector>

#include "Scenery.h"

namespace Picgen {

// Storybook places: floating islands, a fairy-tale castle, glowing mushrooms, a crystal
// cave and a dragon over the peaks.
class FantasyPainter {
public:
    static std::vector<std::string> styles();
    static bool paint(const std::string& style, Scenery& s);

private:
    static void floatingIslands(Scenery& s);
    static void fairyCastle(Scenery& s);
    static void storybookNight(Scenery& s);
    static void mushroomForest(Scenery& s);
    static void crystalCave(Scenery& s);
    static void dragonSky(Scenery& s);
};

}  // namespace Picgen
