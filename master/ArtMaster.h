#pragma once
#include <cstdint>
#include <string>

namespace Quillory {

// One artwork of the art table.
class ArtMaster {
public:
    int32_t art_id = 0;
    int32_t world_id = 0;
    std::string art_name;     // Japanese title
    std::string art_name_en;  // English title
    std::string file_name;    // picture name under "Sprites/Pictures/" or "Sprites/Pictures_portrait/"
    std::string description;
    std::string description_en;
    int32_t _group_id_ = 0;  // only the line-up generator writes it
};

}  // namespace Quillory
