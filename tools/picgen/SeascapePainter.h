#pragma once
#include <string>
#include <vector>

#include "Scenery.h"

namespace Picgen {

// The sea at sunset, by day with sails, at night under a lighthouse, and on tropical beaches.
class SeascapePainter {
public:
    static std::vector<std::string> styles();
    static bool paint(const std::string& style, Scenery& s);

private:
    static void seaSunset(Scenery& s);
    static void sailboats(Scenery& s);
    static void lighthouseNight(Scenery& s);
    static void tropicalBeach(Scenery& s);
    static void cliffCoast(Scenery& s);
};

}  // namespace Picgen
