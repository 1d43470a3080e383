#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Canvas.h"
#include "ContactSheet.h"
#include "Studio.h"
#include "TileFairness.h"

using namespace Picgen;

int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "--preview") {
        int w = 600, h = 400;
        std::sscanf(argv[4], "%dx%d", &w, &h);
        Canvas c(w, h);
        if (!Studio::paint(argv[2], std::strtoull(argv[3], nullptr, 10), c)) return 2;
        return c.savePng(argv[5]) ? 0 : 1;
    }
    if (argc >= 3 && std::string(argv[1]) == "--check") {
        for (int i = 2; i < argc; ++i)
            if (auto c = Canvas::loadPng(argv[i])) {
                const TileFairness f(*c);
                std::printf("%-40s flattest %5.1f (tile %2d)  closest %5.1f (tiles %2d,%2d)\n", argv[i],
                            f.flattestTile(), f.flattestIndex(), f.closestPair(), f.closestA(), f.closestB());
            }
        return 0;
    }
    if (argc >= 5 && std::string(argv[1]) == "--sheet") {
        ContactSheet sheet(std::atoi(argv[3]), std::atoi(argv[4]));
        for (int i = 5; i < argc; ++i)
            if (auto c = Canvas::loadPng(argv[i])) sheet.add(*c);
        return sheet.render().savePng(argv[2]) ? 0 : 1;
    }
    return 2;
}
