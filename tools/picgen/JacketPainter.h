#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace Picgen {

// Square music jackets: each track of the music table has a cover drawn for its title; a jacket
// not in that list takes its genre's design, and the whole name seeds the details.
class JacketPainter {
public:
    static constexpr int kSize = 256;
    static std::vector<std::string> genres();
    static Canvas paint(const std::string& jacketName);
};

}  // namespace Picgen
