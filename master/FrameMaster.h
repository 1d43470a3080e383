#pragma once
#include <cstdint>
#include <string>

namespace Quillory {

// One picture frame of the frame table; both texts come from its "file_name" column.
class FrameMaster {
public:
    int32_t frame_id = 0;
    std::string frame_name;
    std::string file_name;
};

}  // namespace Quillory
