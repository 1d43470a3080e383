#pragma once
#include <string>
#include <vector>

#include "Scenery.h"

namespace Picgen {

// Stylised animals in their places: fox, owl, cat, koi, birds, deer and whale.
class AnimalPainter {
public:
    static std::vector<std::string> styles();
    static bool paint(const std::string& style, Scenery& s);

private:
    static void fox(Scenery& s);
    static void owl(Scenery& s);
    static void cat(Scenery& s);
    static void koi(Scenery& s);
    static void birds(Scenery& s);
    static void deer(Scenery& s);
    static void whale(Scenery& s);
};

}  // namespace Picgen
