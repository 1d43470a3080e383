#pragma once
#include <string>
#include <vector>

#include "Scenery.h"

namespace Picgen {

// Skylines at dusk and night over a river, a harbour of gabled houses, and old rooftops.
class CityPainter {
public:
    static std::vector<std::string> styles();
    static bool paint(const std::string& style, Scenery& s);

private:
    static void skyline(Scenery& s, bool night);
    static void harbourTown(Scenery& s);
    static void rooftops(Scenery& s);
    static void highWindow(Scenery& s);
};

}  // namespace Picgen
