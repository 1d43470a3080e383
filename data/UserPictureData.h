#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace Quillory {

// One picture of the player's own, made into a puzzle (in "UserPictureDataList"). Kept apart
// from the art records so that the game's own keys and master data never see it.
class UserPictureData {
public:
    static constexpr std::string_view TYPE_NAME = "UserPictureData";
    // From UserPictureDataLogic's own range, which no master art id can reach.
    int32_t picture_id = 0;
    // Shown where an art shows its title; the file's name without extension unless edited.
    std::string name;
    // The stored picture inside the data folder's picture folder.
    std::string file_name;
    // ArtDataLogic::STATUS_OPENED or STATUS_CLEARED.
    int32_t status = 0;
    // Best star rank, 1 (bronze) to 3 (gold); 0 while never cleared.
    int32_t high_score = 0;
    // Shortest clear in seconds of play; 0 while never cleared.
    float best_time = 0;
    engine::DateTime createdAt;
    engine::DateTime updatedAt;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("picture_id", self.picture_id);
        f("name", self.name);
        f("file_name", self.file_name);
        f("status", self.status);
        f("high_score", self.high_score);
        f("best_time", self.best_time);
        f("createdAt", self.createdAt);
        f("updatedAt", self.updatedAt);
    }
};

}  // namespace Quillory
