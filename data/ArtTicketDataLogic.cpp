/*
 * Keeps the art tickets in a list held by the database manager. Lookup returns the first ticket of
 * an art, while removal drops all of them, so duplicates disappear together. The rest time and the
 * expiry answer are constants that ignore the art id, so an art without a ticket gets the same
 * answers.
 */
#include "data/ArtTicketDataLogic.h"

#include <algorithm>

#include "data/DatabaseManager.h"
#include "data/DatetimeLogic.h"

namespace Quillory {

namespace {
std::vector<std::shared_ptr<ArtTicketData>>& tickets() { return DatabaseManager::i()->artTicketDataList; }
}  // namespace

std::vector<std::shared_ptr<ArtTicketData>> ArtTicketDataLogic::getTicketDataList() { return tickets(); }

std::shared_ptr<ArtTicketData> ArtTicketDataLogic::getTicketData(int32_t art_id) {
    for (const auto& t : tickets())
        if (t->art_id == art_id) return t;
    return nullptr;
}

void ArtTicketDataLogic::addTicketData(int32_t art_id) {
    auto t = std::make_shared<ArtTicketData>();
    t->art_id = art_id;
    t->createdAt = DatetimeLogic::getNow();
    tickets().push_back(t);
}

void ArtTicketDataLogic::removeTicketData(int32_t art_id) {
    auto& list = tickets();
    // std::remove_if moves the kept tickets forward in their order and erase cuts off the tail;
    // without a match that tail is empty.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& t) { return t->art_id == art_id; }), list.end());
}

double ArtTicketDataLogic::getRestSeconds(int32_t) { return double(EXPIRE_TIME); }

bool ArtTicketDataLogic::isExpired(int32_t) { return false; }

}  // namespace Quillory
