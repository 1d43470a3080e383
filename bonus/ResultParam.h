#pragma once
#include <cstdint>
#include <vector>

namespace Quillory {

// What one visit of the concentration game ended with.
struct ResultParam {
    std::vector<int32_t> collectedCardIds;
    std::vector<int32_t> cardStatuses;  // in position order
    bool is_clear = false;              // every card is paired
};

}  // namespace Quillory
