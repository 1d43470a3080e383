/*
 * Edits the queue list of the current DatabaseManager in place. Records are appended as waiting,
 * found by a front-to-back scan, marked done by id and erased in a separate sweep. The id ties
 * these steps together: a lookup returns it, and getData and updateStatusDone take it.
 */
#include "data/QueueDataLogic.h"

#include <algorithm>

#include "data/DatabaseManager.h"
#include "engine/core/Log.h"

namespace Quillory {

namespace {
std::vector<std::shared_ptr<QueueData>>& queue() { return DatabaseManager::i()->queueDataList; }
}  // namespace

void QueueDataLogic::addQueueData(const std::string& type, int32_t value) {
    int32_t largest = 0;
    // The largest id is searched because the list size stops matching the ids after a removal:
    // with ids 2 and 5 left, the next is 6. Starting from 0 makes the first id 1, which keeps 0
    // free as the "no match" answer.
    for (const auto& q : queue()) largest = std::max(largest, q->id);
    auto q = std::make_shared<QueueData>();
    q->id = largest + 1;
    q->type = type;
    q->value = value;
    q->status = STATUS_YET;
    queue().push_back(q);
}

std::vector<int32_t> QueueDataLogic::getYetIds() {
    std::vector<int32_t> ids;
    for (const auto& q : queue())
        if (q->status == STATUS_YET) ids.push_back(q->id);
    return ids;
}

int32_t QueueDataLogic::getIdYet(const std::string& type) {
    for (const auto& q : queue())
        if (q->status == STATUS_YET && q->type == type) return q->id;
    return 0;
}

int32_t QueueDataLogic::getIdYet(const std::string& type, int32_t value) {
    for (const auto& q : queue())
        if (q->status == STATUS_YET && q->type == type && q->value == value) return q->id;
    return 0;
}

std::shared_ptr<QueueData> QueueDataLogic::getData(int32_t id) {
    for (const auto& q : queue())
        if (q->id == id) return q;
    return nullptr;
}

void QueueDataLogic::updateStatusDone(int32_t id) {
    auto q = getData(id);
    if (!q) {
        Log::warning(Log::format("updateStatusDone: no queue record {0}", {std::to_string(id)}));
        return;
    }
    q->status = STATUS_DONE;
}

void QueueDataLogic::removeListStatusDone() {
    auto& list = queue();
    // remove_if keeps the remaining records in their order, so the waiting ones still run oldest
    // first.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& q) { return q->status == STATUS_DONE; }),
               list.end());
    Log::log("REMOVE QUEUE");
}

}  // namespace Quillory
