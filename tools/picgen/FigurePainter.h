#pragma once
#include <string>
#include <vector>

#include "Scenery.h"

namespace Picgen {

// People in the open air: a walker with a parasol on a windy hill, and a kite flyer.
class FigurePainter {
public:
    static std::vector<std::string> styles();
    static bool paint(const std::string& style, Scenery& s);

private:
    static void parasolWalk(Scenery& s);
    static void kiteFlyer(Scenery& s);
};

}  // namespace Picgen
