#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "data/ArtTicketData.h"

namespace Quillory {

// Arts paid for with a play ticket, until their clear. Changes stay in memory; callers save.
class ArtTicketDataLogic {
public:
    // Seconds (99 hours); art tickets do not expire at present.
    static constexpr int32_t EXPIRE_TIME = 356400;

    static std::vector<std::shared_ptr<ArtTicketData>> getTicketDataList();
    static std::shared_ptr<ArtTicketData> getTicketData(int32_t art_id);
    // Appends a ticket created now. No duplicate check.
    static void addTicketData(int32_t art_id);
    // Removes every ticket of the art.
    static void removeTicketData(int32_t art_id);
    static double getRestSeconds(int32_t art_id);
    static bool isExpired(int32_t art_id);
};

}  // namespace Quillory
