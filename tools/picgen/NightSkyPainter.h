#pragma once
#include <string>
#include <vector>

#include "Scenery.h"

namespace Picgen {

// Skies after dark: the Milky Way, auroras, a rising moon, meteors and a swirling starry night.
class NightSkyPainter {
public:
    static std::vector<std::string> styles();
    static bool paint(const std::string& style, Scenery& s);

private:
    static void milkyWay(Scenery& s);
    static void starRiver(Scenery& s);
    static void aurora(Scenery& s);
    static void moonrise(Scenery& s);
    static void meteorShower(Scenery& s);
    static void starrySwirls(Scenery& s);
};

}  // namespace Picgen
