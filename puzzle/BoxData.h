#pragma once
#include <cstdint>

namespace Quillory {

// One cell of the grid; never changes once made.
class BoxData {
public:
    int32_t box_id = 0;  // 1-based, row by row from the top-left: y * w + x + 1
    int32_t x = 0;       // column, 0 leftmost
    int32_t y = 0;       // row, 0 at the top
};

}  // namespace Quillory
