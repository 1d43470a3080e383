#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "master/ArtMaster.h"
#include "master/FrameMaster.h"
#include "master/SoundMaster.h"
#include "master/WorldMaster.h"

namespace Quillory {

// Lookups over the master tables of the current scene. Every list handed out is a fresh list
// holding the shared records; lookups of an unknown id give nullptr.
class MasterLogic {
public:
    static std::vector<std::shared_ptr<WorldMaster>> getWorldMasterList();
    static std::shared_ptr<WorldMaster> getWorldMaster(int32_t world_id);
    static std::vector<std::shared_ptr<ArtMaster>> getArtMasterList();
    static std::vector<std::shared_ptr<ArtMaster>> getArtMasterList(int32_t world_id);
    static std::shared_ptr<ArtMaster> getArtMaster(int32_t art_id);
    // The title and description in the string table's language (Japanese, else English);
    // empty for an unknown art.
    static std::string getArtName(int32_t art_id);
    static std::string getArtDescription(int32_t art_id);
    // Ordered by `sort`; equal sorts keep table order.
    static std::vector<std::shared_ptr<SoundMaster>> getSoundMasterList();
    static std::shared_ptr<SoundMaster> getSoundMaster(int32_t sound_id);
    static std::vector<std::shared_ptr<FrameMaster>> getFrameMasterList();
    static std::shared_ptr<FrameMaster> getFrameMaster(int32_t frame_id);
};

}  // namespace Quillory
