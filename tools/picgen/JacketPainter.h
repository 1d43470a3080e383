#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace Picgen {

// Square music jackets; the genre word in the jacket's name picks the design, the whole name
// seeds its details, so every track gets its own cover.
class JacketPainter {
public:
    static constexpr int kSize = 256;
    static std::vector<std::string> genres();
    static Canvas paint(const std::string& jacketName);
};

}  // namespace Picgen
