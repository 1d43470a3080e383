#pragma once
#include <string>
#include <vector>

#include "Scenery.h"

namespace Picgen {

// Non-figurative compositions after the early modern masters: floating shapes, grids,
// coloured mosaics, rings in squares and marbled bands.
class AbstractPainter {
public:
    static std::vector<std::string> styles();
    static bool paint(const std::string& style, Scenery& s);

private:
    static void kandinsky(Scenery& s);
    static void mondrian(Scenery& s);
    static void klee(Scenery& s);
    static void concentric(Scenery& s);
    static void marbled(Scenery& s);
};

}  // namespace Picgen
