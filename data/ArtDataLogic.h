#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/ArtData.h"

namespace Quillory {

// The rules over the player's art records. Changes stay in memory; callers save.
class ArtDataLogic {
public:
    static constexpr int32_t STATUS_LOCKED = 0;
    static constexpr int32_t STATUS_OPENED = 1;
    static constexpr int32_t STATUS_CLEARED = 2;
    // Never stored: the status of an art without a record (its world is not open).
    static constexpr int32_t STATUS_CLOSED = 99;

    // The player's record of that art, shared with every other holder; null when there is none.
    static std::shared_ptr<ArtData> getArtData(int32_t art_id);
    static std::vector<std::shared_ptr<ArtData>> getArtDataList();
    // The records whose art belongs to the world; records of arts gone from the table are left out.
    static std::vector<std::shared_ptr<ArtData>> getArtDataList(int32_t world_id);
    // Newest `updatedAt` first; equal times keep stored order.
    static std::vector<std::shared_ptr<ArtData>> getArtDataListUpdated();
    static std::vector<std::shared_ptr<ArtData>> getArtDataListUpdated(int32_t world_id);
    // Opened records first, then the rest, each group in its given order.
    static std::vector<std::shared_ptr<ArtData>> sortNonClearedList(std::vector<std::shared_ptr<ArtData>> list);
    static int32_t getArtStatus(int32_t art_id);
    static int32_t getHighScore(int32_t art_id);
    // Set the status and `updatedAt` = now; nothing happens without a record.
    static void toStatusLocked(int32_t art_id);
    static void toStatusOpened(int32_t art_id);
    static void toStatusCleared(int32_t art_id);
    // No comparison: the caller decides whether the score is better.
    static void updateHighScore(int32_t art_id, int32_t score);
    // Appends a locked record created now. No duplicate check.
    static void addArtData(int32_t art_id);
    // Adds, opened, every missing art record of every world that is not closed.
    static void initializeWorldArtData();
    // Up to `count` ids of the world's arts without a record, in table order.
    static std::vector<int32_t> makeNewArtIds(int32_t world_id, int32_t count);

private:
    static void setStatus(int32_t art_id, int32_t status);
};

}  // namespace Quillory
