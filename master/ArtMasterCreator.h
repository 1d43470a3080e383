#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "master/ArtMaster.h"

namespace Quillory {

// Distributes arts over worlds, deterministically for a seed: worlds 1, 2 and 3 hold 3, 5 and
// 7 arts, later worlds 5 to 12. Content tools call it; the game reads the world ids as shipped.
class ArtMasterCreator {
public:
    class ArtGroup {
    public:
        int32_t group_id = 0;
        std::string file_name;
    };
    // File name to group id, in insertion order.
    using ArtGroupDic = std::vector<std::pair<std::string, int32_t>>;
    using ArtList = std::vector<std::shared_ptr<ArtMaster>>;

    // The arts named in the dictionary, groups interleaved, with world and group set, ordered
    // by art id; arts the dictionary does not name are removed from `artMasterList`.
    static ArtList createArtMasterList(ArtList& artMasterList, const ArtGroupDic& artGroupDic);
    // A shuffled copy with new world ids, as many worlds as the largest world id of the input.
    static ArtList shuffleArtMasterList(int32_t seed, const ArtList& artMasterList);
    // Arts per world for `art_count` arts, world 1 first.
    static std::vector<int32_t> makeArtCountList(int32_t seed, int32_t art_count);
    // Arts per world by weighted draws: 5 each, the rest leaning 1 : 2 : 3 ... to later worlds.
    static std::vector<int32_t> makeArtCountList(int32_t seed, const ArtList& artMasterList);
    // 10, 20, 30, ...
    static std::vector<float> makeWeightList(int32_t seed, int32_t length);
    static int32_t getSum(const std::vector<int32_t>& counts);
};

}  // namespace Quillory
