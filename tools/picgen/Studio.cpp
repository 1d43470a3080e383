/*
 * Routes a style name to the painter that draws it, through one table pairing a function that
 * lists names with one that tries to paint. Listing and lookup collect names from the table;
 * painting offers the style to each row until one accepts. No state survives a call.
 */
#include "Studio.h"

#include <algorithm>

#include "AbstractPainter.h"
#include "AnimalPainter.h"
#include "CityPainter.h"
#include "FantasyPainter.h"
#include "FigurePainter.h"
#include "LandscapePainter.h"
#include "NightSkyPainter.h"
#include "Scenery.h"
#include "SeascapePainter.h"
#include "StillLifePainter.h"

namespace Picgen {

namespace {

using StyleList = std::vector<std::string> (*)();
using PaintFn = bool (*)(const std::string&, Scenery&);

struct Painter {
    StyleList styles;
    PaintFn paint;
};

// Row order fixes the order of the listed names and which painter is asked first. A painter
// without a row is neither listed nor tried.
const Painter kPainters[] = {
    {&LandscapePainter::styles, &LandscapePainter::paint},
    {&SeascapePainter::styles, &SeascapePainter::paint},
    {&CityPainter::styles, &CityPainter::paint},
    {&NightSkyPainter::styles, &NightSkyPainter::paint},
    {&StillLifePainter::styles, &StillLifePainter::paint},
    {&AbstractPainter::styles, &AbstractPainter::paint},
    {&AnimalPainter::styles, &AnimalPainter::paint},
    {&FantasyPainter::styles, &FantasyPainter::paint},
    {&FigurePainter::styles, &FigurePainter::paint},
};

}  // namespace

std::vector<std::string> Studio::styles() {
    std::vector<std::string> all;
    for (const Painter& p : kPainters) {
        const auto names = p.styles();
        all.insert(all.end(), names.begin(), names.end());
    }
    return all;
}

// The match is exact, including case, against a list rebuilt on each call.
bool Studio::knows(const std::string& style) {
    const auto all = styles();
    return std::find(all.begin(), all.end(), style) != all.end();
}

bool Studio::paint(const std::string& style, uint64_t seed, Canvas& canvas) {
    // The style joins the seed so two styles with one seed still differ in every detail.
    Rng rng(seed ^ Rng::hash(style));
    // One scenery and generator serve every attempt, so a painter that refuses a style should
    // leave both untouched.
    Scenery scenery(canvas, rng);
    for (const Painter& p : kPainters)
        if (p.paint(style, scenery)) return true;
    return false;
}

}  // namespace Picgen
