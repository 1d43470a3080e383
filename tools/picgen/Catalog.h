#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace Picgen {

// One picture to make: where it goes under the resources folder and how to paint it.
struct Commission {
    std::string path;  // relative, with ".png"
    std::function<Canvas()> paint;
};

// Everything the game and the sketches load as a picture, read from the master tables
// (arts and jackets) plus the fixed pictures that the code names.
class Catalog {
public:
    // False, with a reason, when a table is missing, malformed or names an unsafe file.
    static bool build(const std::string& artTable, const std::string& soundTable,
                      std::vector<Commission>& out, std::string& error);
    // Folders whose pictures all come from the tables, so stale ones can be swept.
    static std::vector<std::string> tableFolders();
};

}  // namespace Picgen
