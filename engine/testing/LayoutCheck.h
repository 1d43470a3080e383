#pragma once
#include <string>
#include <vector>

namespace engine {

// Looks at what the scene shows and names every text whose laid-out bounds leave the surface
// that holds it (the nearest panel, button or picture above it, or else its canvas), and every
// two texts of one screen that lie on each other. Parts outside a clipping mask (a scroll view's
// rows beyond its edge) are not drawn and do not count; neither do faded-out texts.
class LayoutCheck {
public:
    // One line per fault: the text's path and what is wrong, in design units.
    static std::vector<std::string> faults(float tolerance = 1.f);
};

}  // namespace engine
