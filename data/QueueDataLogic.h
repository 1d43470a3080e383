#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/QueueData.h"

namespace Quillory {

// The deferred events that the lobby runs oldest first. Changes stay in memory; callers save.
class QueueDataLogic {
public:
    static constexpr int32_t STATUS_YET = 1;
    static constexpr int32_t STATUS_DONE = 99;

    // Appends a waiting record with the largest id plus 1 (1 for an empty list).
    static void addQueueData(const std::string& type, int32_t value);
    static std::vector<int32_t> getYetIds();
    // 0 when no waiting record matches.
    static int32_t getIdYet(const std::string& type);
    static int32_t getIdYet(const std::string& type, int32_t value);
    static std::shared_ptr<QueueData> getData(int32_t id);
    // Expects the record; without one it logs a warning and changes nothing.
    static void updateStatusDone(int32_t id);
    static void removeListStatusDone();
};

}  // namespace Quillory
