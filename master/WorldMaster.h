#pragma once
#include <cstdint>
#include <string>

namespace Quillory {

// One world, derived from the world ids of the arts.
class WorldMaster {
public:
    int32_t world_id = 0;
    std::string world_name;  // the id with at least three digits: "001"
    int32_t price_id = 0;    // step of the price and reward formulas, equal to world_id
    int32_t page_id = 0;     // world select page, 12 worlds a page, from 1
};

}  // namespace Quillory
